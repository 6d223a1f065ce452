/*
 * Runs the rename, remove and add steps of the category setup against a store that another
 * computer changes while the dialog or its question is up. Each test starts a store, opens the
 * setup dialog, applies the case's change straight to the store folder, takes a snapshot and only
 * then lets this computer finish. expectStore compares the result with the titles of the case and,
 * after a refusal, with the snapshot. Taken any later, the snapshot could include this computer's
 * own write and would no longer show that a refused change left the store alone.
 */
#include "categories_fixture.h"

#include "categories/category_dialog.h"
#include "categories/category_rename_dialog.h"
#include "categories/new_category_dialog.h"
#include "platform/text_box.h"
#include "support/other_computer.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <utility>

using namespace test_support;

using test_support::StoreImage;

namespace {

// Another computer changes the categories while a dialog of this one has them
// read: what it changed in the category being worked on, or in the number of
// categories, stays and the user is told; any other change stays beside this
// one's.
struct ElsewhereCase {
    const char* name;
    std::function<void(StoreImage&)> change;
    // True when this computer's change is still expected to go through. False means that the store
    // must equal the snapshot and that a box must have told the user.
    bool written;
    // The category titles the store holds afterwards, 1 up to the count.
    QList<QByteArray> titles;
};

class CategoriesElsewhereTest : public CategoriesTest,
                                public ::testing::WithParamInterface<ElsewhereCase> {
protected:
    void changeElsewhere() { changeAsOtherComputer(m_folder.path(), GetParam().change); }
    // The store after the dialog: the other computer's alone when nothing was
    // written, with the categories as the case says either way.
    void expectStore(const StoreImage& otherComputers, const QString& told) {
        const ElsewhereCase& c = GetParam();
        const StoreImage store = stored();
        QList<QByteArray> titles;
        for (int k = 1; k <= store.categoryCount(); ++k)
            titles << store.categoryTitle(k);
        EXPECT_EQ(titles, c.titles);
        if (c.written) {
            EXPECT_EQ(m_boxes.count(), 0);
            return;
        }
        // The titles alone would miss a note the other computer wrote, so the whole image has to
        // match.
        EXPECT_EQ(store, otherComputers);
        // At least one and not exactly one, as a removal shows its question first. It also keeps
        // last() off an empty list.
        ASSERT_GE(m_boxes.count(), 1);
        EXPECT_EQ(m_boxes.last().text, told);
        EXPECT_EQ(m_boxes.last().title, "Dederuv");
    }
};

// Gives GoogleTest the last part of the test name, as in
// OtherComputer/RenameElsewhereTest.RenamesOnlyTheTitleItRead/ItsTitleChanged. It takes only
// letters, digits and underscores there, and no name twice in a suite.
std::string caseName(const ::testing::TestParamInfo<ElsewhereCase>& param) {
    return param.param.name;
}

// What another computer's removal of an empty category leaves: the later
// titles one down, the last one empty, one category less.
void removeEmptyCategory(StoreImage& store, int category) {
    const int count = store.categoryCount();
    // Runs upwards so that a title is read before it is overwritten. With Category 1, Work and
    // Home and category 1 removed, Work goes to 1 and Home to 2, then title 3 is emptied and the
    // count becomes 2. For the last category the loop does not run. Notes are not moved.
    for (int k = category; k < count; ++k)
        store.setCategoryTitle(k, store.categoryTitle(k + 1));
    store.setCategoryTitle(count, "");
    store.setCategoryCount(count - 1);
}

// A class of its own for this dialog, because GoogleTest runs every test of a suite with every
// value given to that suite, and the cases differ between the dialogs.
class RenameElsewhereTest : public CategoriesElsewhereTest {};

TEST_P(RenameElsewhereTest, RenamesOnlyTheTitleItRead) {
    start(StoreImage().addCategory("Work").addCategory("Home"));
    CategoryDialog* setup = openSetup();
    // The list counts from 0 and the store from 1, so entry 1 is category 2, Work.
    setup->selectEntry(1);
    StoreImage otherComputers;
    whileModal<CategoryRenameDialog>([setup] { setup->renameButton->click(); },
                                     [&](CategoryRenameDialog* dialog) {
                                         changeElsewhere();
                                         otherComputers = stored();
                                         dialog->titleBox->setText("Office");
                                         dialog->finishButton->click();
                                         EXPECT_FALSE(dialog->isVisible());
                                     });
    expectStore(otherComputers, "The category \"Work\" was changed on another computer "
                                "meanwhile, so it stays as the other computer left it.");
    if (!GetParam().written) {
        // After a refusal the tabs still show the titles from the start, not those of the store:
        // in ItsTitleChanged the store has Job while the tab says Work.
        EXPECT_EQ(tabs(), (QStringList{"Category 1", "Work", "Home"}));
    }
}

// What counts is the title under number 2. The first case leaves Job there and the second Home, so
// Office is not written. In the third it is still Work, and Office is stored beside House.
INSTANTIATE_TEST_SUITE_P(
    OtherComputer, RenameElsewhereTest,
    ::testing::Values(ElsewhereCase{"ItsTitleChanged",
                                    [](StoreImage& s) { s.setCategoryTitle(2, "Job"); },
                                    false,
                                    {"Category 1", "Job", "Home"}},
                      // Home moves into Work's number.
                      ElsewhereCase{"ACategoryBeforeItRemoved",
                                    [](StoreImage& s) { removeEmptyCategory(s, 1); },
                                    false,
                                    {"Work", "Home"}},
                      ElsewhereCase{"AnotherRenamed",
                                    [](StoreImage& s) { s.setCategoryTitle(3, "House"); },
                                    true,
                                    {"Category 1", "Office", "House"}}),
    caseName);

class RemoveElsewhereTest : public CategoriesElsewhereTest {};

TEST_P(RemoveElsewhereTest, RemovesOnlyTheEmptyCategoryItRead) {
    start(StoreImage().addCategory("Work"));
    CategoryDialog* setup = openSetup();
    setup->selectEntry(1);
    StoreImage otherComputers;
    // While the question is up; a box that tells comes after.
    m_boxes.whileShown([&, asked = false]() mutable {
        // exchange returns the old value, false on the first run and true afterwards. The change
        // is thus made once, during the question, and not again when the box that tells comes up.
        if (!std::exchange(asked, true)) {
            changeElsewhere();
            otherComputers = stored();
        }
    });
    m_boxes.answerNext(platform::Answer::Ok);
    setup->removeButton->click();
    settle();
    // The callback refers to otherComputers, a local of this test, so it is taken out before the
    // test ends.
    m_boxes.whileShown({});
    // The question is no change of the store: the count left is the boxes' own.
    if (GetParam().written)
        m_boxes.clear();
    expectStore(otherComputers, "The category \"Work\" was changed on another computer "
                                "meanwhile, so it stays as the other computer left it.");
    const QStringList tabsAfter =
        GetParam().written ? QStringList{"Category 1"} : QStringList{"Category 1", "Work"};
    EXPECT_EQ(tabs(), tabsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    OtherComputer, RemoveElsewhereTest,
    ::testing::Values(ElsewhereCase{"ANoteWrittenInIt",
                                    [](StoreImage& s) { s.addNote(2, {.title = "w0"}); },
                                    false,
                                    {"Category 1", "Work"}},
                      ElsewhereCase{"ItsTitleChanged",
                                    [](StoreImage& s) { s.setCategoryTitle(2, "Job"); },
                                    false,
                                    {"Category 1", "Job"}},
                      // Removing Work would have moved Home down and stored one category.
                      ElsewhereCase{"ACategoryAdded",
                                    [](StoreImage& s) { s.addCategory("Home"); },
                                    false,
                                    {"Category 1", "Work", "Home"}},
                      ElsewhereCase{"ANoteWrittenInAnother",
                                    [](StoreImage& s) { s.addNote(1, {.title = "n0"}); },
                                    true,
                                    {"Category 1"}}),
    caseName);

class AddElsewhereTest : public CategoriesElsewhereTest {};

TEST_P(AddElsewhereTest, AddsOnlyWhileTheCategoryCountIsTheOneRead) {
    start(StoreImage().addCategory("Work"));
    CategoryDialog* setup = openSetup();
    StoreImage otherComputers;
    whileModal<NewCategoryDialog>([setup] { setup->addButton->click(); },
                                  [&](NewCategoryDialog* dialog) {
                                      changeElsewhere();
                                      otherComputers = stored();
                                      QTest::keyClicks(dialog->titleBox, "Home");
                                      dialog->applyButton->click();
                                      EXPECT_FALSE(dialog->isVisible())
                                          << "a third category or a change elsewhere closes it";
                                  });
    expectStore(otherComputers, "The categories were changed on another computer meanwhile, "
                                "so the category \"Home\" was not added.");
    // In ACategoryRenamed the new tab Home appears while the second tab goes on saying Work,
    // although the store already has Job: adding leaves the other tabs as they were.
    const QStringList tabsAfter = GetParam().written ? QStringList{"Category 1", "Work", "Home"}
                                                     : QStringList{"Category 1", "Work"};
    EXPECT_EQ(tabs(), tabsAfter);
}

// Two categories were read. Adding Garden makes three and removing Work leaves one, so both stop
// the addition. Renaming Work to Job keeps the count at two, and Home becomes category 3.
INSTANTIATE_TEST_SUITE_P(
    OtherComputer, AddElsewhereTest,
    ::testing::Values(ElsewhereCase{"ACategoryAdded",
                                    [](StoreImage& s) { s.addCategory("Garden"); },
                                    false,
                                    {"Category 1", "Work", "Garden"}},
                      ElsewhereCase{"ACategoryRemoved",
                                    [](StoreImage& s) { removeEmptyCategory(s, 2); },
                                    false,
                                    {"Category 1"}},
                      ElsewhereCase{"ACategoryRenamed",
                                    [](StoreImage& s) { s.setCategoryTitle(2, "Job"); },
                                    true,
                                    {"Category 1", "Job", "Home"}}),
    caseName);

} // namespace

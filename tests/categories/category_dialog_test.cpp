/*
 * Tests the category dialog together with the store, the Control Center's tabs and list, and open
 * note windows. A test starts from a store image, opens the dialog on the selected tab's category,
 * works its controls and compares what is stored with what is shown. Much of it is about removal:
 * the categories after the removed one move down by one number, and a removal that is refused or
 * fails must leave things as they were. Categories and tabs count from 1, while the dialog's
 * entries and the notes within a category count from 0.
 */
#include "categories_fixture.h"

#include "categories/category_dialog.h"
#include "control_center/control_center_window.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "support/control_center_controls.h"
#include "support/other_computer.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

using namespace test_support;

namespace NoteRecord = store::NoteRecord;
using test_support::StoredNote;
using test_support::StoreImage;

namespace {

// The text follows from the title, so a test can tell which note a file holds after renumbering:
// the note "w1" has the text "w1 text".
StoredNote note(const QByteArray& title) {
    return {.title = title, .text = title + " text"};
}

// Category 1 empty, Work with two notes, Home with one.
StoreImage emptyFirstOfThree() {
    // A new image already has category 1, so the first addCategory makes number 2 and the second
    // number 3. The numbers passed to addNote depend on that order.
    return StoreImage()
        .setCategoryTitle(1, "Empty")
        .addCategory("Work")
        .addCategory("Home")
        .addNote(2, note("w0"))
        .addNote(2, note("w1"))
        .addNote(3, note("h0"));
}

class CategorySetupTest : public CategoriesTest {
protected:
    // Reads the note list from the screen rather than from the store, so that a list left stale
    // after a change shows up as a difference.
    QStringList listed() const {
        QStringList items;
        for (int k = 0; k < noteList(m_cc)->count(); ++k)
            items << noteList(m_cc)->item(k)->text();
        return items;
    }
};

TEST_F(CategorySetupTest, OpensOnceOnTheSelectedTabsCategoryWithItsNoteCount) {
    start(emptyFirstOfThree());
    categoryTabs(m_cc)->selectTab(2);
    CategoryDialog* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->windowTitle(), "Cateory Setup");
    EXPECT_FALSE(setup->isModal());
    EXPECT_EQ(entries(setup), (QStringList{"Empty", "Work", "Home"}));
    // Tab 2 is entry 1, as entries count from 0.
    EXPECT_EQ(setup->selectedEntry(), 1);
    EXPECT_EQ(setup->titleBox->text(), "Work");
    EXPECT_EQ(setup->noteCountBox->text(), "There are 2 out of 5.");
    EXPECT_FALSE(setup->titleBox->isEnabled());
    EXPECT_EQ(setup->renameButton->text(), "R&ename");

    // A click on another entry selects its tab in the Control Center.
    const QRect home = setup->categoryList->visualItemRect(setup->categoryList->item(2));
    // visualItemRect answers in the viewport's coordinates, so the click has to go to the viewport
    // and not to the list widget around it.
    QTest::mouseClick(setup->categoryList->viewport(), Qt::LeftButton, {}, home.center());
    EXPECT_EQ(setup->noteCountBox->text(), "There are 1 out of 5.");
    EXPECT_EQ(m_cc->CurrentCategory(), 3);
    EXPECT_EQ(listed(), (QStringList{"h0"}));
    // A note written meanwhile shows at the next click on the entry.
    changeStore([](StoreImage& store) { store.addNote(3, note("h1")); });
    QTest::mouseClick(setup->categoryList->viewport(), Qt::LeftButton, {}, home.center());
    EXPECT_EQ(setup->noteCountBox->text(), "There are 2 out of 5.");

    // Running the command again while the dialog is loaded must yield the same window, not a
    // second one.
    EXPECT_EQ(openSetup(), setup);
    EXPECT_EQ(platform::loadedWindowsOf<CategoryDialog>().size(), 1);
}

// The relative luminance of a colour, as the contrast of text is judged.
double luminance(QColor color) {
    // Undoes the gamma curve of one channel, given from 0 to 1; very dark values lie on the
    // curve's straight part and are just divided.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white comes out as 1 and black as 0.
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

double contrast(QColor a, QColor b) {
    // The lighter colour goes on top whichever argument it is, so the result is at least 1. The
    // 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21, and a colour
    // on itself gives 1.
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The contrast of a box's text against its background as drawn: the background
// is the colour most of the box shows, the text the pixel that stands out most.
double drawnContrast(platform::MultiLineTextBox* box) {
    // Grabbing the viewport leaves the box's frame out, whose pixels could otherwise pass for text
    // that stands out.
    const QImage drawn = box->viewport()->grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            ++counts[drawn.pixel(x, y)];
    }
    // Compares how often the colours occur, not the colours themselves. Of two equally frequent
    // ones the lower pixel value wins, as the map is ordered by it and max_element keeps the
    // first. The box must have at least one pixel.
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    // Starts at the contrast of a colour with itself, so a box drawn in a single colour yields 1
    // and fails the 4.5 check.
    double most = 1;
    for (const auto& [pixel, count] : counts)
        most = std::max(most, contrast(QColor(pixel), QColor(background)));
    return most;
}

// The title and status boxes are display only, and stay out of the keyboard's
// way, but their text reads as well as any: at least the 4.5 to 1 of plain text.
TEST_F(CategorySetupTest, TheTitleAndStatusBoxesReadWellAndTakeNoKeys) {
    start(emptyFirstOfThree());
    categoryTabs(m_cc)->selectTab(2);
    CategoryDialog* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    settle();
    // An empty box would have no text pixels to measure, so its text is made sure of before its
    // contrast.
    ASSERT_EQ(setup->noteCountBox->text(), "There are 2 out of 5.");
    for (platform::MultiLineTextBox* box : {setup->titleBox, setup->noteCountBox}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_FALSE(box->isEnabled());
        // The contrast is checked twice: here on the pixels as painted, and below on the palette's
        // Disabled colours, the group a box that is not enabled draws with.
        EXPECT_GE(drawnContrast(box), 4.5);
        EXPECT_GE(contrast(box->palette().color(QPalette::Disabled, QPalette::Text),
                           box->palette().color(QPalette::Disabled, QPalette::Base)),
                  4.5);
    }
    // Tab goes round the list and the buttons only; typing reaches neither box.
    for (int k = 0; k < 8; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), setup->titleBox);
        EXPECT_NE(QApplication::focusWidget(), setup->noteCountBox);
        // The keys go straight to the status box, whatever has the focus, so the box itself has to
        // refuse them.
        QTest::keyClicks(setup->noteCountBox, "x");
    }
    EXPECT_EQ(setup->titleBox->text(), "Work");
    EXPECT_EQ(setup->noteCountBox->text(), "There are 2 out of 5.");
}

TEST_F(CategorySetupTest, RenameButtonSaysAddWithNeitherTitleNorSelection) {
    start(emptyFirstOfThree());
    CategoryDialog* setup = openSetup();
    // Selection and title are both taken away, because the caption turns to Add when neither is
    // there. Typing a title then enables the button, and selecting an entry turns it back to
    // Rename.
    setup->categoryList->clearSelection();
    setup->titleBox->setText(QString());
    EXPECT_EQ(setup->renameButton->text(), "&Add");
    EXPECT_FALSE(setup->renameButton->isEnabled());
    setup->titleBox->setText("x");
    EXPECT_TRUE(setup->renameButton->isEnabled());
    setup->selectEntry(0);
    EXPECT_EQ(setup->renameButton->text(), "R&ename");
}

TEST_F(CategorySetupTest, RemovingTheEmptyFirstOfThreeMovesTheOthersDown) {
    start(emptyFirstOfThree());
    CategoryDialog* setup = openSetup();
    // start leaves tab 1 selected, so the dialog opens on the empty category, the one to be
    // removed.
    ASSERT_EQ(setup->selectedEntry(), 0);
    setup->removeButton->click();
    settle();

    // One box means that the confirmation was followed by neither a refusal nor an error.
    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_EQ(m_boxes.last().title, "Are you sure?");
    EXPECT_EQ(m_boxes.last().text, "Are you sure you want to remove this category?\r"
                                   "Clicking ok will remove this category permanently.");
    EXPECT_EQ(m_boxes.last().buttons, platform::Buttons::OkCancel);

    const StoreImage store = stored();
    EXPECT_EQ(store.categoryCount(), 2);
    EXPECT_EQ(store.categoryTitle(1), "Work");
    EXPECT_EQ(store.categoryTitle(2), "Home");
    EXPECT_EQ(store.categoryTitle(3), "");
    EXPECT_EQ(store.noteCount(1), 2);
    EXPECT_EQ(store.noteCount(2), 1);
    EXPECT_EQ(store.noteTitles(1), (QList<QByteArray>{"w0", "w1"}));
    EXPECT_EQ(store.noteTitles(2), (QList<QByteArray>{"h0"}));
    // A note's files carry its category's number and its own index: Work's 2.0 and 2.1 have become
    // 1.0 and 1.1, and Home's 3.0 has become 2.0, each with its Pad file.
    EXPECT_EQ(store.noteFileNames(),
              (QStringList{"1.0", "1.1", "2.0", "Pad1.0", "Pad1.1", "Pad2.0"}));
    EXPECT_EQ(store.noteText({1, 1}), "w1 text");
    EXPECT_EQ(store.noteAttribute({2, 0}, NoteRecord::PadCaption), "h0");
    // Neither the file of the number given up, 3, nor Category.jnl may be left once the removal is
    // complete.
    EXPECT_FALSE(store.hasFile("Category.3"));
    EXPECT_FALSE(store.hasFile("Category.jnl"));

    EXPECT_EQ(tabs(), (QStringList{"Work", "Home"}));
    EXPECT_EQ(m_cc->CurrentCategory(), 1);
    EXPECT_EQ(listed(), (QStringList{"w0", "w1"}));
    EXPECT_EQ(entries(setup), (QStringList{"Work", "Home"}));
    EXPECT_EQ(setup->selectedEntry(), 0);
    EXPECT_EQ(setup->titleBox->text(), "Work");
    EXPECT_EQ(setup->noteCountBox->text(), "There are 2 out of 5.");
}

// The titles of the categories and notes that move down keep their bytes, and
// the tabs, the list and the dialog show them as they read.
TEST_F(CategorySetupTest, RemovingACategoryMovesTitlesInAnyScript) {
    const QByteArray mark = "\xEF\xBB\xBF";
    const QByteArray work = mark + "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4";
    const QByteArray home = mark + "\xCE\x9F\xCE\xAF\xCE\xBA\xCE\xBF\xCF\x82";
    const QByteArray note0 = mark + "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9";
    start(StoreImage()
              .setCategoryTitle(1, "Empty")
              .addCategory(work)
              .addCategory(home)
              .addNote(2, note(note0))
              .addNote(3, note("h0")));
    CategoryDialog* setup = openSetup();
    ASSERT_EQ(setup->selectedEntry(), 0);
    setup->removeButton->click();
    settle();

    const StoreImage store = stored();
    // The stored titles are compared whole, with the mark, since a removal must move their bytes
    // without converting them.
    EXPECT_EQ(store.categoryTitle(1), work);
    EXPECT_EQ(store.categoryTitle(2), home);
    EXPECT_EQ(store.noteTitles(1), (QList<QByteArray>{note0}));
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadCaption), note0);
    // The mark is three bytes long and is not shown, so mid(3) leaves the title as it reads on
    // screen.
    EXPECT_EQ(tabs(),
              (QStringList{QString::fromUtf8(work.mid(3)), QString::fromUtf8(home.mid(3))}));
    EXPECT_EQ(listed(), (QStringList{QString::fromUtf8(note0.mid(3))}));
    EXPECT_EQ(entries(setup),
              (QStringList{QString::fromUtf8(work.mid(3)), QString::fromUtf8(home.mid(3))}));
}

TEST_F(CategorySetupTest, RemovingTheLastCategoryMovesNothing) {
    // Category 1 is there from the start, so Work is number 2 and Spare, the one removed, is
    // number 3 and entry 2.
    start(StoreImage()
              .addCategory("Work")
              .addCategory("Spare")
              .addNote(1, note("n0"))
              .addNote(2, note("w0")));
    // An old note title file of the last category stays on disk.
    changeStore([](StoreImage& store) { store.setNoteTitle({3, 0}, "old"); });
    // Taken after the old title is written, so that the comparison below covers Category.3 as
    // well.
    const StoreImage before = stored();
    CategoryDialog* setup = openSetup();
    setup->selectEntry(2);
    setup->removeButton->click();
    settle();

    const StoreImage after = stored();
    // No category follows the removed one, so no file is renamed or deleted and Category.3 keeps
    // its bytes; what changes is the stored title and the count.
    EXPECT_EQ(after.fileNames(), before.fileNames());
    EXPECT_EQ(after.file("Category.3"), before.file("Category.3"));
    EXPECT_EQ(after.categoryTitle(3), "");
    EXPECT_EQ(after.categoryCount(), 2);
    EXPECT_EQ(after.noteTitles(2), (QList<QByteArray>{"w0"}));
    EXPECT_EQ(tabs(), (QStringList{"Category 1", "Work"}));
    EXPECT_EQ(m_cc->CurrentCategory(), 1);
}

TEST_F(CategorySetupTest, OpenNoteOfALaterCategorySavesUnderItsNewNumber) {
    // Empty is category 2 and Home category 3. Removing entry 1 therefore moves the open note from
    // {3, 0} to {2, 0} while its window is up.
    start(StoreImage().addCategory("Empty").addCategory("Home").addNote(3, note("h0")));
    OpenNote({3, 0});
    settle();
    // value(0) yields null when no note window is loaded, where indexing would run past the end;
    // the assertion then stops the test.
    NoteWindow* pad = platform::loadedWindowsOf<NoteWindow>().value(0);
    ASSERT_NE(pad, nullptr);
    CategoryDialog* setup = openSetup();
    setup->selectEntry(1);
    setup->removeButton->click();
    settle();

    EXPECT_EQ(pad->categoryLabel->text(), "2");
    EXPECT_EQ(pad->windowTitle(), "h0");
    EXPECT_EQ(pad->textBox->text(), "h0 text");
    // Changing the text and closing the window makes it save, which shows the number it really
    // uses and not just the one on its label.
    pad->textBox->setText("h0 typed after the removal");
    pad->close();
    settle();
    const StoreImage store = stored();
    EXPECT_EQ(store.noteText({2, 0}), "h0 typed after the removal");
    // A save under the old number would have brought back 3.0 and Pad3.0.
    EXPECT_EQ(store.noteFileNames(), (QStringList{"2.0", "Pad2.0"}));
}

// One removal that must change nothing: the store it starts from, the entry to remove, the answer
// to the confirmation and the boxes expected, in order.
struct RefusalCase {
    const char* name;
    StoreImage store;
    int entry;
    platform::Answer confirmation;
    // The boxes shown, each as its title and text.
    QStringList boxes;
};

class RefusalTest : public CategorySetupTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, LeavesTheStoreTheTabsAndTheListAsTheyWere) {
    const RefusalCase& c = GetParam();
    start(c.store);
    CategoryDialog* setup = openSetup();
    setup->selectEntry(c.entry);
    // The state is noted after the entry is selected, so that a difference can come from the
    // removal alone.
    const StoreImage before = stored();
    const QStringList tabsBefore = tabs();
    const QStringList entriesBefore = entries(setup);
    // The answer is queued before the click, because the confirmation is asked while click() is
    // still running.
    m_boxes.answerNext(c.confirmation);
    setup->removeButton->click();
    settle();

    QStringList boxes;
    // Title and text are joined into one string per box and the whole list is compared, so an
    // extra, missing or misplaced box fails too.
    for (const platform::MessageBoxRequest& box : m_boxes.shown())
        boxes << box.title + ": " + box.text;
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(tabs(), tabsBefore);
    EXPECT_EQ(entries(setup), entriesBefore);
}

// Joined as the test joins a box's title and text, so that it can stand in a case's list as it is.
const QString kConfirmation = "Are you sure?: Are you sure you want to remove this category?\r"
                              "Clicking ok will remove this category permanently.";

// The sole category is refused without a question. A category with notes is refused after the user
// has confirmed, with one wording for a single note and another for several.
INSTANTIATE_TEST_SUITE_P(
    Removals, RefusalTest,
    ::testing::Values(
        RefusalCase{"OnlyCategory",
                    StoreImage(),
                    0,
                    platform::Answer::Ok,
                    {"Can not remove this category: Unable to remove category because there must "
                     "be at least 1 category."}},
        RefusalCase{"Cancelled", StoreImage().addCategory("Empty"), 1, platform::Answer::Cancel,
                    QStringList{kConfirmation}},
        RefusalCase{"OneNote",
                    StoreImage().addCategory("Work").addNote(2, note("w0")),
                    1,
                    platform::Answer::Ok,
                    {kConfirmation, "Can not remove this category: Unable to remove category "
                                    "because there is 1 Jotlet in this category."}},
        RefusalCase{"ThreeNotes",
                    StoreImage().addCategory("Work").addNotes(2, {"w0", "w1", "w2"}),
                    1,
                    platform::Answer::Ok,
                    {kConfirmation, "Can not remove this category: Unable to remove category "
                                    "because there are 3 Dederuv in this category."}}),
    [](const ::testing::TestParamInfo<RefusalCase>& param) {
        // GoogleTest builds the test's name from this, so a case's name must be unique and hold
        // nothing but letters, digits and underscores.
        return std::string(param.param.name);
    });

TEST_F(CategorySetupTest, RemovalThatCannotMoveAFileChangesNothing) {
    start(emptyFirstOfThree());
    OpenNote({3, 0});
    settle();
    // A folder with something in it where Work's second note would go.
    std::filesystem::create_directories((path("1.1") + "/keep").toStdString());
    // Work's 2.1 would become 1.1, where the folder now stands. The image is taken with that
    // obstacle in place, and a file moved before it was met must be back under its old name
    // afterwards.
    const StoreImage before = stored();
    CategoryDialog* setup = openSetup();
    setup->selectEntry(0);
    setup->removeButton->click();
    settle();

    // The confirmation comes first, then the message that the removal failed.
    ASSERT_EQ(m_boxes.count(), 2);
    EXPECT_EQ(m_boxes.last().text,
              "The files of the categories after \"Empty\" could not be renumbered in Dederuv's "
              "folder, so the category was not removed.");
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(tabs(), (QStringList{"Empty", "Work", "Home"}));
    EXPECT_EQ(entries(setup), (QStringList{"Empty", "Work", "Home"}));
    // The open note's window must still carry 3, since its category kept that number.
    EXPECT_EQ(platform::loadedWindowsOf<NoteWindow>().value(0)->categoryLabel->text(), "3");
}

// Another computer wrote a note into the empty category after the dialog
// counted it: the removal is taken back before anything moves, the note is
// listed in its category and the user is told.
TEST_F(CategorySetupTest, RemovalOfACategoryANoteArrivedInIsTakenBack) {
    start(emptyFirstOfThree());
    CategoryDialog* setup = openSetup();
    setup->selectEntry(0);
    changeAsOtherComputer(m_folder.path(), [](StoreImage& store) {
        // The note is added to a copy and just its two files are taken over, so whatever else
        // addNote changes in an image stays out of the store.
        StoreImage withNote = store;
        withNote.addNote(1, {.title = "Arrived", .text = "from the laptop"});
        for (const char* name : {"1.0", "Pad1.0"})
            store.setFile(name, withNote.file(name));
    });
    setup->removeButton->click();
    settle();

    ASSERT_EQ(m_boxes.count(), 2);
    EXPECT_EQ(m_boxes.last().text,
              "The category \"Empty\" was not removed: another computer has written a note into "
              "it. Its notes are listed in the category.");
    EXPECT_EQ(tabs(), (QStringList{"Empty", "Work", "Home"}));
    EXPECT_EQ(entries(setup), (QStringList{"Empty", "Work", "Home"}));
    // The arrived note must be found as the first of category 1, with the title and text the other
    // computer gave it.
    EXPECT_EQ(storedNoteCount(1), 1);
    EXPECT_EQ(storedNoteText({1, 0}), "from the laptop");
    EXPECT_EQ(storedNoteTitle({1, 0}), "Arrived");
}

TEST_F(CategorySetupTest, AddWithThreeCategoriesDoesNothing) {
    start(emptyFirstOfThree());
    CategoryDialog* setup = openSetup();
    const StoreImage before = stored();
    // A dialog that showed would hold the click until it closed: it is closed
    // and counted.
    bool dialogShown = false;
    QTimer guard;
    // click() would not return while a modal dialog was up, but the dialog's own event loop still
    // delivers timeouts, so the timer can close it from within. With no modal dialog the cast
    // yields null and the tick does nothing.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialogShown = true;
            modal->reject();
        }
    });
    guard.start(5);
    setup->addButton->click();
    settle();
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(m_boxes.count(), 0);
    // Three categories are the case in which Add must do nothing: no dialog, no message box and no
    // change to the store or the tabs.
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(tabs().size(), 3);
}

TEST_F(CategorySetupTest, EscapeInTheListClosesTheDialog) {
    start(emptyFirstOfThree());
    // QPointer turns null when the dialog is deleted, so the last check tells a dialog that is
    // destroyed from one that is merely hidden, and no dangling pointer is read.
    QPointer<CategoryDialog> setup = openSetup();
    QTest::keyClick(setup->categoryList, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(setup.isNull());
}

} // namespace

/*
 * Types, pastes and clicks through the dialogs that add and rename a category, and compares the
 * outcome in the store, the tabs, the setup dialog's list and an open New Note window. The
 * fixture's add and rename press the button in the setup dialog and run the given steps while the
 * modal dialog is up, so checks on that dialog belong inside the lambda and checks on the store
 * after the call. Categories and tabs count from 1, list entries from 0: the second category is
 * number 2 and entry 1.
 */
#include "categories_fixture.h"

#include "categories/category_dialog.h"
#include "categories/category_rename_dialog.h"
#include "categories/new_category_dialog.h"
#include "commands/command_map.h"
#include "control_center/control_center_window.h"
#include "notes/new_note_dialog.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "support/control_center_controls.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace test_support;

using test_support::StoreImage;

namespace {

class NewCategoryTest : public CategoriesTest {
protected:
    void add(CategoryDialog* setup, const std::function<void(NewCategoryDialog*)>& act) {
        whileModal<NewCategoryDialog>([setup] { setup->addButton->click(); }, act);
    }
    void rename(CategoryDialog* setup, const std::function<void(CategoryRenameDialog*)>& act) {
        whileModal<CategoryRenameDialog>([setup] { setup->renameButton->click(); }, act);
    }
    static QStringList items(const QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
};

// An empty store image still starts with Category 1, so two additions reach three, the number at
// which the dialog closes itself. Below that, Return stores the title and clears the box for the
// next one.
TEST_F(NewCategoryTest, EnterTwiceAddsTwoCategoriesAndTheThirdClosesTheDialog) {
    start(StoreImage());
    CategoryDialog* setup = openSetup();
    add(setup, [](NewCategoryDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Creating a new category...");
        EXPECT_EQ(dialog->promptLabel->text(), "Enter a name for this new category.");
        QTest::keyClicks(dialog->titleBox, "Work");
        QTest::keyClick(dialog->titleBox, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible()) << "the dialog asks for the next";
        EXPECT_EQ(dialog->titleBox->text(), "");
        EXPECT_TRUE(dialog->titleBox->hasFocus());
        QTest::keyClicks(dialog->titleBox, "Home");
        QTest::keyClick(dialog->titleBox, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible()) << "three categories close it";
    });

    const StoreImage store = stored();
    EXPECT_EQ(store.categoryCount(), 3);
    EXPECT_EQ(store.categoryTitle(2), "Work");
    EXPECT_EQ(store.categoryTitle(3), "Home");
    for (const int c : {2, 3}) {
        EXPECT_EQ(store.noteCount(c), 0);
        // A note title file whose first record is an empty title.
        EXPECT_EQ(store.file(test_support::noteTitleFileName(c)), QByteArray(100, '\0'));
    }
    EXPECT_EQ(tabs(), (QStringList{"Category 1", "Work", "Home"}));
    EXPECT_EQ(m_cc->CurrentCategory(), 1) << "the selected tab stays";
    EXPECT_EQ(entries(setup), (QStringList{"Category 1", "Work", "Home"}));
    // Adding does not move the selection: entry 0 here and tab 1 above are both Category 1.
    EXPECT_EQ(setup->selectedEntry(), 0);
}

TEST_F(NewCategoryTest, FinishWithoutATitleAddsNothingAndWithOneAddsIt) {
    start(StoreImage().addCategory("Work"));
    CategoryDialog* setup = openSetup();
    // The whole store is kept, so that the comparison catches other writes as well as a new title.
    const StoreImage before = stored();
    add(setup, [](NewCategoryDialog* dialog) {
        // With an empty box Finish simply closes this dialog, whereas the rename dialog stays open
        // and waits for a title.
        dialog->finishButton->click();
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(tabs().size(), 2);

    add(setup, [](NewCategoryDialog* dialog) {
        QTest::keyClicks(dialog->titleBox, "Home");
        dialog->finishButton->click();
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(stored().categoryTitle(3), "Home");
    EXPECT_EQ(tabs(), (QStringList{"Category 1", "Work", "Home"}));
}

TEST_F(NewCategoryTest, EscapeInTheTitleAddsNothing) {
    start(StoreImage());
    CategoryDialog* setup = openSetup();
    const StoreImage before = stored();
    add(setup, [](NewCategoryDialog* dialog) {
        QTest::keyClicks(dialog->titleBox, "Work");
        // The box holds Work at this point, so the test shows that closing by Escape drops a typed
        // title instead of storing it.
        QTest::keyClick(dialog->titleBox, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(entries(setup), (QStringList{"Category 1"}));
}

TEST_F(NewCategoryTest, TitleBoxesTakeFortyFiveCharacters) {
    start(StoreImage());
    CategoryDialog* setup = openSetup();
    const QString long45(45, 'c');
    add(setup, [&](NewCategoryDialog* dialog) {
        QTest::keyClicks(dialog->titleBox, long45 + "d");
        EXPECT_EQ(dialog->titleBox->text(), long45);
        dialog->finishButton->click();
    });
    // Plain ASCII is stored without the mark that the next test expects, so the 45 bytes are the
    // title itself.
    EXPECT_EQ(stored().categoryTitle(2), long45.toLatin1());
    setup->selectEntry(1);
    rename(setup, [&](CategoryRenameDialog* dialog) {
        EXPECT_EQ(dialog->titleBox->text(), long45);
        // End puts the cursor behind the title, so that Backspace removes the last c. That leaves
        // 44 characters: e fills the one free place and f finds none.
        QTest::keyClick(dialog->titleBox, Qt::Key_End);
        QTest::keyClick(dialog->titleBox, Qt::Key_Backspace);
        QTest::keyClicks(dialog->titleBox, "ef");
        EXPECT_EQ(dialog->titleBox->text(), QString(44, 'c') + "e");
    });
}

// A title Windows-1252 cannot hold takes 45 bytes of UTF-8 at most, as the
// record holds it after its mark: fifteen Korean syllables of three bytes, typed;
// a paste goes in as far as whole characters fit. The tab, the dialog's list and
// the record show what was taken.
TEST_F(NewCategoryTest, TitleBoxesTakeAnyScriptAsFarAsTheRecordHoldsIt) {
    start(StoreImage());
    CategoryDialog* setup = openSetup();
    const QString syllable = QString::fromUtf8("\xED\x95\x9C");
    add(setup, [&](NewCategoryDialog* dialog) {
        // Sixteen are sent and fifteen fit: 15 times 3 is 45 bytes, and one more would make 48.
        for (int i = 0; i < 16; ++i) {
            // The event carries the syllable as its text under Qt::Key_unknown, as no key code
            // stands for it.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, syllable);
            QApplication::sendEvent(dialog->titleBox, &press);
        }
        EXPECT_EQ(dialog->titleBox->text(), syllable.repeated(15));
        dialog->finishButton->click();
    });
    // Three bytes of mark and 45 of title, 48 in all: the mark does not count against the limit.
    EXPECT_EQ(stored().categoryTitle(2), "\xEF\xBB\xBF" + syllable.repeated(15).toUtf8());
    EXPECT_EQ(tabs().at(1), syllable.repeated(15));

    // 19 bytes, then 26 left: eight syllables of the thirty pasted.
    const QString polish = QString::fromUtf8("Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 "
                                             "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
    setup->selectEntry(1);
    rename(setup, [&](CategoryRenameDialog* dialog) {
        // The old title fills the box with its 45 bytes, so the paste has to replace it to find
        // room.
        dialog->titleBox->selectAll();
        QApplication::clipboard()->setText(polish);
        dialog->titleBox->paste();
        QApplication::clipboard()->setText(syllable.repeated(30));
        dialog->titleBox->paste();
        // Eight syllables take 24 of the 26 bytes left. The ninth needs three and is left out
        // whole, not cut, so the title ends at 43 bytes.
        EXPECT_EQ(dialog->titleBox->text(), polish + syllable.repeated(8));
        dialog->finishButton->click();
    });
    EXPECT_EQ(stored().categoryTitle(2), "\xEF\xBB\xBF" + (polish + syllable.repeated(8)).toUtf8());
    EXPECT_EQ(tabs().at(1), polish + syllable.repeated(8));
    EXPECT_EQ(entries(setup).at(1), polish + syllable.repeated(8));
}

TEST_F(NewCategoryTest, RenamingTheSelectedTabsCategoryKeepsItSelected) {
    start(StoreImage().addCategory("Work").addCategory("Home"));
    categoryTabs(m_cc)->selectTab(2);
    CategoryDialog* setup = openSetup();
    // Tab 2 is Work, and the setup dialog opens on the category of the selected tab, which is
    // entry 1.
    ASSERT_EQ(setup->selectedEntry(), 1);
    rename(setup, [](CategoryRenameDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Renaming Category...");
        EXPECT_EQ(dialog->promptLabel->text(), "Enter the new name for this category");
        EXPECT_EQ(dialog->titleBox->text(), "Work");
        // The box opens with the old title in it, so it is emptied first; otherwise the typed
        // letters could be mixed with Work.
        dialog->titleBox->setText(QString());
        QTest::keyClicks(dialog->titleBox, "Office");
        QTest::keyClick(dialog->titleBox, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(stored().categoryTitle(2), "Office");
    EXPECT_EQ(tabs(), (QStringList{"Category 1", "Office", "Home"}));
    EXPECT_EQ(m_cc->CurrentCategory(), 2);
    EXPECT_EQ(entries(setup), (QStringList{"Category 1", "Office", "Home"}));
    // The setup dialog shows the title in a box of its own beside the list, and both have to
    // follow the rename.
    EXPECT_EQ(setup->titleBox->text(), "Office");
}

TEST_F(NewCategoryTest, RenameWithAnEmptyTitleChangesNothing) {
    start(StoreImage().addCategory("Work"));
    CategoryDialog* setup = openSetup();
    setup->selectEntry(1);
    const StoreImage before = stored();
    rename(setup, [](CategoryRenameDialog* dialog) {
        dialog->titleBox->setText(QString());
        dialog->finishButton->click();
        // An empty title is not taken: the dialog stays up with the focus in the box, and neither
        // the store nor the tabs change.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->titleBox->hasFocus());
    });
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(tabs(), (QStringList{"Category 1", "Work"}));
}

TEST_F(NewCategoryTest, OpenNewNoteDialogsListFollowsEveryChange) {
    start(StoreImage().addCategory("Work"));
    // The window is opened before the changes are made, so its list has to be updated while it is
    // up and cannot be right merely from being filled late.
    runCommand(Command::New);
    settle();
    auto* writing = platform::findLoadedWindow<NewNoteDialog>("Writing Jotlet...");
    ASSERT_NE(writing, nullptr);
    CategoryDialog* setup = openSetup();

    add(setup, [](NewCategoryDialog* dialog) {
        QTest::keyClicks(dialog->titleBox, "Spare");
        dialog->finishButton->click();
    });
    EXPECT_EQ(items(writing->categoryBox), (QStringList{"Category 1", "Work", "Spare"}));

    setup->selectEntry(1);
    rename(setup, [](CategoryRenameDialog* dialog) {
        dialog->titleBox->setText("Office");
        dialog->finishButton->click();
    });
    EXPECT_EQ(items(writing->categoryBox), (QStringList{"Category 1", "Office", "Spare"}));
    EXPECT_EQ(writing->categoryBox->currentText(), "Office") << "it shows the selected tab";

    setup->selectEntry(1);
    setup->removeButton->click();
    settle();
    EXPECT_EQ(items(writing->categoryBox), (QStringList{"Category 1", "Spare"}));
    // With Office gone, Spare moves up from number 3 to number 2. The box stood on the removed
    // category and falls back to the first.
    EXPECT_EQ(writing->categoryBox->currentText(), "Category 1");
}

} // namespace

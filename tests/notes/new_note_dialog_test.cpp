/*
 * Drives the new-note dialog with simulated keys and button clicks, then checks what came of it in
 * the stored files, the Control Center's list, the open note windows and the message boxes. The
 * dialog is reached through the New command and works on the category whose tab is selected, so a
 * test fills categories and selects a tab before it opens the dialog. After an action the tests
 * call settle() before they look at the results. Notes and categories are addressed as {category,
 * index}, with categories counted from 1 and notes from 0.
 */
#include "notes_fixture.h"

#include "commands/command_map.h"
#include "control_center/control_center_window.h"
#include "notes/create_note.h"
#include "notes/new_note_dialog.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/loaded_windows.h"
#include "platform/status_bar.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "store/note_files.h"
#include "store/settings.h"
#include "support/control_center_controls.h"
#include "support/read_only_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstring>

using namespace test_support;

namespace NoteRecord = store::NoteRecord;

class NewJotletTest : public NotesTest {
protected:
    // Runs the command itself, not its key, and then looks the window up by its caption. The
    // result is null when New opened no dialog, which the full-category tests rely on.
    NewNoteDialog* openDialog() {
        runCommand(Command::New);
        settle();
        return platform::findLoadedWindow<NewNoteDialog>("Writing Jotlet...");
    }
    // Titles run from "Note 0" to "Note count-1". Category c is left selected, so a dialog opened
    // next writes there unless the test selects another tab.
    void fillNotes(int c, int count) {
        for (int n = 0; n < count; ++n)
            addNote(c, {.title = "Note " + QByteArray::number(n)});
        categoryTabs(m_cc)->selectTab(c);
    }
};

TEST_F(NewJotletTest, ApplyStoresTheNoteAndOpensItsWindow) {
    // The clock is set before the dialog opens, so the creation text in the store and in the
    // status bar is known: March 7 1997 gives "3/7/97".
    platform::setClockForTest(QDateTime(QDate(1997, 3, 7), QTime(10, 30)));
    NewNoteDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->titleBox, "Groceries");
    dialog->textBox->setText("milk\r\neggs");
    dialog->applyButton->click();
    settle();

    const test_support::StoreImage store = stored();
    EXPECT_EQ(store.noteTitle({1, 0}), "Groceries");
    EXPECT_EQ(store.noteCount(1), 1);
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadTop), 0);
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadLeft), 0);
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadWidth), 3700);
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadHeight), 3700);
    // Flags are stored as numbers, -1 for yes and 0 for no: the bold flag below is -1 as well, and
    // the opened window then reports fontBold() as true.
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadOpen), -1);
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadBackColor), 0x00C0FFFFu);
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadWindowState), 0);
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadFontBold), -1);
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadFontItalic), 0);
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadForeColor), 0x00FF0000u);
    // 9.75 has an exact binary form, so the float can be compared for equality.
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadFontSize), 9.75f);
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadCaption), "Groceries");
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadFontName), "DejaVu Sans");
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadStatusText), "Created on 3/7/97");
    EXPECT_EQ(store.noteText({1, 0}), "milk\r\neggs");

    ASSERT_EQ(pads().size(), 1);
    NoteWindow* pad = pads().first();
    EXPECT_EQ(pad->windowTitle(), "Groceries");
    // The window is measured in twips, the unit of the stored position and size, so the same 0 and
    // 3700 must come back whatever the screen's resolution.
    EXPECT_EQ(platform::windowLeftTwips(pad), 0);
    EXPECT_EQ(platform::windowTopTwips(pad), 0);
    EXPECT_EQ(platform::windowWidthTwips(pad), 3700);
    EXPECT_EQ(platform::windowHeightTwips(pad), 3700);
    EXPECT_EQ(pad->statusBar->panelText(2), "Created on 3/7/97");
    EXPECT_EQ(platform::foreColor(pad->textBox), 0x00FF0000u);
    EXPECT_TRUE(pad->fontBold());
    EXPECT_EQ(noteList(m_cc)->count(), 1);
    // The dialog stays, emptied, ready for the next note.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->titleBox->text().isEmpty());
    EXPECT_TRUE(dialog->textBox->text().isEmpty());
    // Apply must be the default button again, or Enter in the title would not store the next note.
    EXPECT_TRUE(dialog->applyButton->isDefault());
}

TEST_F(NewJotletTest, ANoteThatCannotBeWrittenIsToldAndStaysInTheBoxes) {
    NewNoteDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->titleBox, "Groceries");
    dialog->textBox->setText("milk");
    // Taken before the failed attempt and compared whole afterwards, so a file half written or a
    // count already raised would show as a difference.
    const test_support::StoreImage before = stored();
    {
        // The folder refuses writes only while this guard lives. The block ends before the checks,
        // so the second click on Apply further down meets a writable folder.
        const test_support::ReadOnlyFolder readOnly(m_folder.path());
        dialog->applyButton->click();
        settle();
    }
    ASSERT_EQ(m_boxes.count(), 1);
    // The reason in the message is the system's own text for EACCES, so the expected string is
    // built with strerror rather than spelled out.
    EXPECT_EQ(m_boxes.last().text,
              QString("The note \"Groceries\" could not be stored in Dederuv's folder: %1.")
                  .arg(std::strerror(EACCES)));
    EXPECT_EQ(m_boxes.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(noteList(m_cc)->count(), 0);
    EXPECT_TRUE(pads().isEmpty());
    EXPECT_EQ(dialog->titleBox->text(), "Groceries");
    EXPECT_EQ(dialog->textBox->text(), "milk");

    // The same entry goes in once the folder takes it.
    dialog->applyButton->click();
    settle();
    EXPECT_EQ(storedNoteTitle({1, 0}), "Groceries");
    EXPECT_EQ(storedNoteText({1, 0}), "milk");
    // Still the one message from the failed attempt: the successful one adds none.
    EXPECT_EQ(m_boxes.count(), 1);
}

TEST_F(NewJotletTest, CreationTextHasNoLeadingZerosAndATwoDigitYear) {
    // Month and day lose their leading zero but the year keeps its own: 2001-01-05 gives "1/5/01",
    // while 12/25/09 shows that two-digit parts stay whole.
    EXPECT_EQ(creationText(QDate(2001, 1, 5)), "Created on 1/5/01");
    EXPECT_EQ(creationText(QDate(2009, 12, 25)), "Created on 12/25/09");
    EXPECT_EQ(creationText(QDate(1998, 3, 7)), "Created on 3/7/98");
}

TEST_F(NewJotletTest, ApplyOnTheFifthNoteClosesTheDialog) {
    fillNotes(1, 3);
    // A QPointer turns null when the dialog is destroyed, so isNull() tells a closed dialog from a
    // hidden one. A plain pointer would dangle after the fifth note.
    QPointer<NewNoteDialog> dialog = openDialog();
    ASSERT_FALSE(dialog.isNull());
    QTest::keyClicks(dialog->titleBox, "Fourth");
    dialog->applyButton->click();
    settle();
    // Three notes and this one make four, so there is still room and the dialog must stay. The
    // next Apply brings the category to five, its limit, and closes it.
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClicks(dialog->titleBox, "Fifth");
    dialog->applyButton->click();
    settle();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(storedNoteCount(1), 5);
    EXPECT_EQ(storedNoteTitle({1, 4}), "Fifth");
}

// New is silent here: neither a dialog nor a message. The message belongs to the case where a full
// category is chosen inside an open dialog.
TEST_F(NewJotletTest, FullCategoryOffersNoDialog) {
    fillNotes(1, 5);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(m_boxes.count(), 0);
}

// A category chosen in the box that is already full: Done and Apply say so and
// keep the dialog with the entry; a category with room then takes it.
TEST_F(NewJotletTest, AFullCategoryIsToldAndTheEntryKept) {
    fillNotes(2, 5);
    // fillNotes left the full category 2 selected, where New opens nothing, so the empty category
    // 1 is selected first.
    categoryTabs(m_cc)->selectTab(1);
    QPointer<NewNoteDialog> dialog = openDialog();
    ASSERT_FALSE(dialog.isNull());
    QTest::keyClicks(dialog->titleBox, "Sixth");
    dialog->textBox->setText("kept text");
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test
    // emits it by hand. The box counts from 0: index 1 is category 2.
    emit dialog->categoryBox->activated(1);
    ASSERT_EQ(m_cc->CurrentCategory(), 2);
    for (QPushButton* button : {dialog->doneButton, dialog->applyButton}) {
        SCOPED_TRACE(button->text().toStdString());
        // Cleared in each round, so the count of 1 below belongs to this button alone.
        m_boxes.clear();
        button->click();
        settle();
        ASSERT_FALSE(dialog.isNull()) << "the dialog stays open";
        EXPECT_EQ(dialog->titleBox->text(), "Sixth");
        EXPECT_EQ(dialog->textBox->text(), "kept text");
        ASSERT_EQ(m_boxes.count(), 1);
        EXPECT_EQ(m_boxes.last().text,
                  "The category \"Home\" already holds 5 notes, as many as a category can "
                  "hold.\r\nChoose another category for this note, or make room in this one, "
                  "then press Apply or Done again.");
        EXPECT_EQ(m_boxes.last().title, "Dederuv");
        EXPECT_EQ(m_boxes.last().icon, platform::Icon::Exclamation);
        EXPECT_EQ(storedNoteCount(2), 5);
        EXPECT_EQ(noteList(m_cc)->count(), 5);
        EXPECT_TRUE(pads().isEmpty());
    }

    // Category 1 is still empty, so the kept entry becomes its note 0, and category 2 stays at
    // five.
    emit dialog->categoryBox->activated(0);
    ASSERT_EQ(m_cc->CurrentCategory(), 1);
    m_boxes.clear();
    dialog->doneButton->click();
    settle();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(m_boxes.count(), 0);
    EXPECT_EQ(storedNoteTitle({1, 0}), "Sixth");
    EXPECT_EQ(storedNoteText({1, 0}), "kept text");
    EXPECT_EQ(storedNoteCount(2), 5);
}

TEST_F(NewJotletTest, DoneFollowsWhatWasTyped) {
    // Nothing typed: closes and writes nothing.
    QPointer<NewNoteDialog> dialog = openDialog();
    dialog->doneButton->click();
    settle();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(storedNoteCount(1), 0);

    // A reminder without a title: stays open, caret in the title.
    dialog = openDialog();
    // A widget has keyboard focus only in the active window; without this the hasFocus() check
    // below could fail even with the caret in the title.
    dialog->activateWindow();
    dialog->textBox->setText("no title yet");
    dialog->doneButton->click();
    settle();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->titleBox->hasFocus());

    // With a title: writes the note and closes.
    QTest::keyClicks(dialog->titleBox, "Titled");
    dialog->doneButton->click();
    settle();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(storedNoteTitle({1, 0}), "Titled");
    EXPECT_EQ(storedNoteText({1, 0}), "no title yet");
}

TEST_F(NewJotletTest, EmptyTitleStopsApply) {
    NewNoteDialog* dialog = openDialog();
    dialog->textBox->setText("text only");
    dialog->applyButton->click();
    settle();
    EXPECT_FALSE(stored().hasFile("1.0"));
    EXPECT_EQ(noteList(m_cc)->count(), 0);
}

TEST_F(NewJotletTest, EscapeInTheTitleClosesWithoutWriting) {
    QPointer<NewNoteDialog> dialog = openDialog();
    QTest::keyClicks(dialog->titleBox, "Never stored");
    QTest::keyClick(dialog->titleBox, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(dialog.isNull());
    const test_support::StoreImage store = stored();
    // Category.1 may be absent or present but empty; only a file with content would mean that
    // something was written.
    EXPECT_FALSE(store.hasFile("Category.1") && !store.file("Category.1").isEmpty());
    EXPECT_EQ(store.noteFileNames(), QStringList());
    EXPECT_EQ(store.noteCount(1), 0);
}

TEST_F(NewJotletTest, EnterPressesApplyUntilTheReminderChanges) {
    NewNoteDialog* dialog = openDialog();
    QTest::keyClicks(dialog->titleBox, "By Enter");
    QTest::keyClick(dialog->titleBox, Qt::Key_Return);
    settle();
    EXPECT_EQ(noteList(m_cc)->count(), 1);

    QTest::keyClicks(dialog->titleBox, "Second");
    QTest::keyClicks(dialog->textBox, "line one");
    // Typing in the reminder takes the default away from Apply. Return then breaks the line, read
    // back as "\r\n", and the list stays at one note because "Second" was not stored.
    EXPECT_FALSE(dialog->applyButton->isDefault());
    QTest::keyClick(dialog->textBox, Qt::Key_Return);
    QTest::keyClicks(dialog->textBox, "line two");
    EXPECT_EQ(dialog->textBox->text(), "line one\r\nline two");
    EXPECT_EQ(noteList(m_cc)->count(), 1);
}

TEST_F(NewJotletTest, TitleTakesNinetyFiveCharacters) {
    NewNoteDialog* dialog = openDialog();
    // One character more than the title holds: the 96th is dropped and the first 95 stay.
    QTest::keyClicks(dialog->titleBox, QString(96, 'x'));
    EXPECT_EQ(dialog->titleBox->text(), QString(95, 'x'));
    EXPECT_EQ(dialog->textBox->maxLength(), 30000);
}

TEST_F(NewJotletTest, CategoryBoxSwitchesTheControlCenterTab) {
    NewNoteDialog* dialog = openDialog();
    ASSERT_EQ(dialog->categoryBox->count(), 2);
    EXPECT_EQ(dialog->categoryBox->currentIndex(), 0);
    emit dialog->categoryBox->activated(1);
    EXPECT_EQ(m_cc->CurrentCategory(), 2);
    QTest::keyClicks(dialog->titleBox, "At home");
    dialog->applyButton->click();
    settle();
    EXPECT_EQ(storedNoteTitle({2, 0}), "At home");
    EXPECT_EQ(storedNoteCount(2), 1);

    // Typed text cannot choose a category.
    QTest::keyClicks(dialog->categoryBox->lineEdit(), "Cat");
    // Emitting activated(1) does not itself move the box, so index 1 shows that the dialog
    // followed the choice and that the typing did not change it.
    EXPECT_EQ(dialog->categoryBox->currentIndex(), 1);
}

TEST_F(NewJotletTest, CtrlNInANoteOpensTheDialogOnlyWithRoom) {
    fillNotes(1, 4);
    OpenNote({1, 0});
    settle();
    NoteWindow* pad = pads().first();
    // Control gets its own press and release around the letter, as on a real keyboard. Returns the
    // dialog, or null if none is loaded.
    const auto pressCtrlN = [pad] {
        QTest::keyPress(pad->textBox, Qt::Key_Control);
        QTest::keyClick(pad->textBox, Qt::Key_N, Qt::ControlModifier);
        QTest::keyRelease(pad->textBox, Qt::Key_Control);
        settle();
        return platform::findLoadedWindow<NewNoteDialog>("Writing Jotlet...");
    };
    // Ctrl pressed and let go before the letter runs no command.
    QTest::keyPress(pad->textBox, Qt::Key_Control);
    QTest::keyRelease(pad->textBox, Qt::Key_Control);
    QTest::keyClick(pad->textBox, Qt::Key_N);
    settle();
    EXPECT_EQ(platform::findLoadedWindow<NewNoteDialog>("Writing Jotlet..."), nullptr);

    NewNoteDialog* dialog = pressCtrlN();
    ASSERT_NE(dialog, nullptr) << "four notes leave room for a fifth";
    // Closed before the next attempt, since the lookup finds any loaded dialog and would otherwise
    // return this one when the category is full.
    dialog->close();
    settle();

    addNote(1, {.title = "Fifth"});
    categoryTabs(m_cc)->selectTab(1);
    EXPECT_EQ(pressCtrlN(), nullptr) << "five notes fill the category";

    // N without Ctrl is just a letter.
    pad->textBox->moveCursor(QTextCursor::End);
    // Read only now, with the caret at the end, because the plain N pressed earlier also went to
    // this box.
    const QString before = pad->textBox->text();
    QTest::keyClicks(pad->textBox, "n");
    EXPECT_EQ(pad->textBox->text(), before + "n");
}

// Tab and Shift+Tab go round every control, also after typing; in the reminder
// Ctrl+Tab types a tab.
TEST_F(NewJotletTest, TabMovesBetweenTheControlsAndCtrlTabTypesATab) {
    NewNoteDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->activateWindow();
    settle();
    ASSERT_TRUE(dialog->titleBox->hasFocus());
    const auto focused = [] {
        QWidget* focus = QApplication::focusWidget();
        // The category box's text part stands for the box.
        if (focus && qobject_cast<QComboBox*>(focus->parentWidget()))
            focus = focus->parentWidget();
        return focus ? focus->objectName() : QString();
    };
    // Keys go to whichever control has the focus, so each step starts where the last one really
    // ended.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        settle();
    };

    QTest::keyClicks(dialog->titleBox, "Title");
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "Reminder");
    QTest::keyClicks(dialog->textBox, "a");
    press(Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClicks(dialog->textBox, "b");
    EXPECT_EQ(dialog->textBox->text(), "a\tb");
    EXPECT_EQ(focused(), "Reminder");

    const QStringList forward{"CategoryList", "Command1", "Command3", "STitle", "Reminder"};
    for (const QString& next : forward) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), next);
    }
    // Reversing gives Reminder, STitle, Command3, Command1, CategoryList. The focus is already on
    // Reminder, so it moves from the front to the end, and the way back starts at STitle and
    // closes the circle.
    QStringList backward = forward;
    std::reverse(backward.begin(), backward.end());
    backward.removeFirst();
    backward.append("Reminder");
    for (const QString& previous : backward) {
        // Qt reports Shift+Tab as a key of its own, Backtab, with Shift held.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), previous);
    }
    // Neither round may leave a tab in the boxes; the one in the reminder is from Ctrl+Tab.
    EXPECT_EQ(dialog->textBox->text(), "a\tb");
    EXPECT_EQ(dialog->titleBox->text(), "Title");
}

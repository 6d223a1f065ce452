/*
 * Plays a user at the import wizard with simulated clicks and key presses, then checks the
 * wizard's controls, the stored notes and the message boxes. A typical test writes its files into
 * the fixture's folder tree, opens the wizard, picks a file, goes on with Next, types a title and
 * presses Done. The files come before the wizard where its first listing must show them. Notes are
 * addressed as {category, note}, with categories counted from 1 and notes from 0. Steps that
 * depend on file permissions run inside an UnprivilegedFiles scope, and m_boxes holds the message
 * boxes shown so far.
 */
#include "transfer_fixture.h"

#include "commands/command_map.h"
#include "control_center/control_center_window.h"
#include "notes/note_window.h"
#include "platform/drive_list.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "store/text_form.h"
#include "support/control_center_controls.h"
#include "support/unprivileged_files.h"
#include "transfer/exported_text.h"
#include "transfer/import_wizard.h"
#include "transfer/transfer_texts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace test_support;

namespace NoteRecord = store::NoteRecord;
using test_support::StoredNote;
using test_support::UnprivilegedFiles;

namespace {

// Which frame shows and which of Back, Next and Done can be pressed.
struct WizardState {
    // 1 while the file frame shows, 2 while the note frame does.
    int step;
    bool back;
    bool next;
    bool done;
    // Lets EXPECT_EQ compare frame and buttons in one go, so a button enabled by mistake fails a
    // test that is mainly about another one.
    bool operator==(const WizardState&) const = default;
};

// GoogleTest prints a failed comparison through this operator: {2, true, false, true} reads "step
// 2 back done". Disabled buttons are left out.
std::ostream& operator<<(std::ostream& out, const WizardState& s) {
    return out << "step " << s.step << (s.back ? " back" : "") << (s.next ? " next" : "")
               << (s.done ? " done" : "");
}

class FileOpenTest : public TransferTest {
protected:
    // Returns whatever wizard is loaded once the command has run, which is the one already open if
    // there was one, or null if none came up.
    ImportWizard* openWizard() {
        runCommand(Command::Open);
        settle();
        return wizard();
    }
    // Looks the window up afresh at each call, so a null result after Done or Escape is how the
    // tests see that the wizard has closed.
    static ImportWizard* wizard() {
        return platform::findLoadedWindow<ImportWizard>(kImportCaption);
    }
    // The step is read from the file frame alone, so the expectation first makes sure that exactly
    // one of the two frames is visible. Without it, a wizard showing neither frame would pass for
    // step 2.
    static WizardState state(const ImportWizard* w) {
        EXPECT_NE(w->fileStep->isVisible(), w->noteStep->isVisible()) << "one frame at a time";
        return {w->fileStep->isVisible() ? 1 : 2, w->backButton->isEnabled(),
                w->nextButton->isEnabled(), w->doneButton->isEnabled()};
    }
    // Types at the cursor and doesn't clear the box, so a caller that wants exactly this title
    // must start from an empty one.
    static void typeTitle(ImportWizard* w, const QString& title) {
        QTest::keyClicks(w->titleBox, title);
        settle();
    }
    // Clicks the file, Next, types the title and clicks Done.
    void importFile(ImportWizard* w, const QString& file, const QString& title) {
        // Clicking the file loads it again, so edits made to the preview before this call would be
        // lost. Tests that edit the preview go through the steps themselves.
        clickRow(w->fileList, file);
        QTest::mouseClick(w->nextButton, Qt::LeftButton);
        typeTitle(w, title);
        QTest::mouseClick(w->doneButton, Qt::LeftButton);
        // A Done that succeeds destroys the wizard, so after this the caller must not use w again
        // but ask wizard() or open a new one.
        settle();
    }
    // Titles shown for the control center's current category, which need not be the category a
    // note was stored in.
    QStringList listed() const { return rows(noteList(m_cc)); }
};

// Walks forward, back and forward again through one wizard, since the state left by one step is
// what the next one checks: Back empties the title but keeps the text and the enabled Next.
TEST_F(FileOpenTest, StatusTextAndButtonsFollowEachStep) {
    writeFile("disk/home/ann/letter.txt", "Dear Ann,\r\nsee you.");
    writeFile("disk/home/ann/.profile", "hidden");
    // Lies in a subfolder, so it must be missing from the first listing and appear once "old" is
    // opened.
    writeFile("disk/home/ann/old/list.txt", "old list");
    ImportWizard* w = openWizard();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Opening text file...");
    EXPECT_EQ(w->folderList->path(), home()) << "the wizard opens in the home folder";
    EXPECT_EQ(w->driveList->drive(), disk());
    EXPECT_EQ(rows(w->fileList), (QStringList{".profile", "letter.txt"})) << "hidden files too";
    EXPECT_EQ(w->fileTextBox->text(), "No file selected");
    EXPECT_EQ(state(w), (WizardState{1, false, false, false}));

    clickRow(w->fileList, "letter.txt");
    EXPECT_EQ(w->fileTextBox->text(), "Filename:letter.txt\r\nFile verified");
    EXPECT_EQ(w->textBox->text(), "Dear Ann,\r\nsee you.");
    EXPECT_EQ(state(w), (WizardState{1, false, true, false}));

    QTest::mouseClick(w->nextButton, Qt::LeftButton);
    EXPECT_EQ(state(w), (WizardState{2, true, false, false}));
    EXPECT_EQ(w->focusWidget(), w->titleBox) << "the title is asked for";
    typeTitle(w, "Letter");
    EXPECT_EQ(state(w), (WizardState{2, true, false, true}));
    // Ctrl+Backspace deletes the word before the cursor. "Letter" is a single word, so the box
    // ends up empty and Done must be disabled again.
    QTest::keyClick(w->titleBox, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(state(w), (WizardState{2, true, false, false})) << "an empty title is no title";
    typeTitle(w, "Letter");

    QTest::mouseClick(w->backButton, Qt::LeftButton);
    EXPECT_EQ(state(w), (WizardState{1, false, true, false}));
    EXPECT_EQ(w->titleBox->text(), "");
    EXPECT_EQ(w->textBox->text(), "Dear Ann,\r\nsee you.") << "Back keeps the loaded text";
    QTest::mouseClick(w->nextButton, Qt::LeftButton);
    EXPECT_EQ(state(w), (WizardState{2, true, false, false}));
    EXPECT_EQ(w->focusWidget(), w->titleBox) << "the title is asked for again";
    EXPECT_EQ(w->textBox->text(), "Dear Ann,\r\nsee you.");
    QTest::mouseClick(w->backButton, Qt::LeftButton);

    // Changing the folder drops the selection, and the status then ends in a full stop. The click
    // below the rows afterwards brings the text without one, as at the start, so the two strings
    // are meant to differ here.
    doubleClickRow(w->folderList, "old");
    EXPECT_EQ(w->folderList->path(), home() + "/old");
    EXPECT_EQ(rows(w->fileList), QStringList{"list.txt"});
    EXPECT_EQ(w->fileList->fileName(), "");
    EXPECT_EQ(w->fileTextBox->text(), "No file selected.");
    clickBelowRows(w->fileList);
    EXPECT_EQ(w->fileTextBox->text(), "No file selected");
    EXPECT_EQ(w->textBox->text(), "") << "a click clears the text loaded before";
    EXPECT_EQ(m_boxes.count(), 0);
}

// The limit is inclusive: 30000 bytes pass and 30001 are refused. An empty file passes as well, so
// a text length of 0 alone doesn't tell a refusal from a success; the status and Next do.
TEST_F(FileOpenTest, FilesUpTo30000BytesAreTakenLargerOnesRefused) {
    struct Case {
        const char* name;
        int bytes;
        const char* status;
        bool next;
    };
    const Case cases[] = {
        {"exact.txt", 30000, "Filename:exact.txt\r\nFile verified", true},
        {"over.txt", 30001, "This file is to large", false},
        {"empty.txt", 0, "Filename:empty.txt\r\nFile verified", true},
        {"far-over.txt", 200000, "This file is to large", false},
    };
    for (const Case& c : cases)
        writeFile(QString("disk/home/ann/") + c.name, QByteArray(c.bytes, 'x'));
    ImportWizard* w = openWizard();
    // One wizard serves all cases in order, so each refused file comes right after an accepted
    // one. With "over.txt" after "exact.txt", the expected length 0 also proves that the 30000
    // characters loaded before are gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clickRow(w->fileList, c.name);
        EXPECT_EQ(w->fileTextBox->text(), c.status);
        EXPECT_EQ(w->nextButton->isEnabled(), c.next);
        EXPECT_EQ(w->textBox->textLength(), c.next ? c.bytes : 0);
    }
}

TEST_F(FileOpenTest, FileThatCannotBeReadSaysSoAndKeepsNextDisabled) {
    writeFile("disk/home/ann/readable.txt", "fine");
    writeFile("disk/home/ann/secret.txt", "private");
    test_support::setMode(inTree("disk/home/ann/secret.txt"), 0);
    ImportWizard* w = openWizard();
    // A readable file goes first to enable Next. Otherwise the later check that Next is disabled
    // would hold even if the failed read left the button alone.
    clickRow(w->fileList, "readable.txt");
    ASSERT_TRUE(w->nextButton->isEnabled());
    {
        // Mode 0 does not stop a process running as root, so the click that reads the file has to
        // happen while this object lives.
        const UnprivilegedFiles asUser;
        clickRow(w->fileList, "secret.txt");
    }
    EXPECT_EQ(w->fileTextBox->text(), "Can not open file:\r\nsecret.txt");
    EXPECT_FALSE(w->nextButton->isEnabled());
    EXPECT_EQ(w->textBox->text(), "");
    EXPECT_EQ(m_boxes.count(), 0);
}

// The third case is the same text in Windows-1252, where 0x80 is the euro sign. Its bytes are not
// valid UTF-8, as 0xE9 is followed by a space, which is what lets a reader tell the encodings
// apart. The mark in front of the second case must not show up in the text.
TEST_F(FileOpenTest, Utf8AndWindows1252FilesReadAsTheSameCharacters) {
    const QString expected =
        QString::fromUtf8("Caf\u00e9 cr\u00e8me \u00e0 5 \u20ac\r\n\u00c5ngstr\u00f6m");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"utf8.txt", expected.toUtf8()},
        {"utf8-bom.txt", "\xEF\xBB\xBF" + expected.toUtf8()},
        {"ansi.txt", "Caf\xE9 cr\xE8me \xE0 5 \x80\r\n\xC5ngstr\xF6m"},
    };
    for (const Case& c : cases)
        writeFile(QString("disk/home/ann/") + c.name, c.bytes);
    // Each round adds one note to category 1, so the rounds find theirs at {1, 0}, {1, 1} and {1,
    // 2}.
    int note = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Done closed the wizard of the round before, so each round needs a new one.
        ImportWizard* w = openWizard();
        clickRow(w->fileList, c.name);
        EXPECT_EQ(w->textBox->text(), expected);
        importFile(w, c.name, c.name);
        // Stored as any note is: one byte per character in Windows-1252.
        EXPECT_EQ(storedNoteText({1, note++}), "Caf\xE9 cr\xE8me \xE0 5 \x80\r\n\xC5ngstr\xF6m");
    }
}

// UTF-8 text that Windows-1252 cannot hold reaches the note whole, stored as
// UTF-8 after its mark; a file of 30000 bytes of it is taken, as its 10000
// characters fit the note.
TEST_F(FileOpenTest, Utf8TextOfAnyScriptIsStoredWhole) {
    // One character of three bytes, repeated 10000 times, makes exactly the 30000 bytes that are
    // still accepted.
    QByteArray cjk;
    for (int i = 0; i < 10000; ++i)
        cjk += "\xE4\xB8\xAD";
    struct Case {
        const char* name;
        QByteArray text;
        // Whether the file starts with the UTF-8 mark. The stored note starts with it in either
        // case, and it must appear there once, not twice.
        bool marked;
    };
    const Case cases[] = {
        {"polish.txt", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85", false},
        {"japanese-bom.txt",
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", true},
        {"cjk-30000.txt", cjk, false},
    };
    int note = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QString("disk/home/ann/") + c.name, c.marked ? "\xEF\xBB\xBF" + c.text : c.text);
        ImportWizard* w = openWizard();
        clickRow(w->fileList, c.name);
        // The Japanese case ends in two characters beyond the 16-bit range, which QString keeps as
        // two units each, so a conversion that splits such pairs would fail here.
        EXPECT_EQ(w->textBox->text(), QString::fromUtf8(c.text));
        importFile(w, c.name, c.name);
        EXPECT_EQ(storedNoteText({1, note++}), "\xEF\xBB\xBF" + c.text);
    }
}

// What the export writes of a note the import reads back as the same note:
// Windows-1252 and UTF-8 files alike, and a text whose Windows-1252 bytes would
// pass for UTF-8.
TEST_F(FileOpenTest, AnExportedNoteImportsAsItWas) {
    // The last text is the two characters U+00C3 and U+00A9. In Windows-1252 they are the bytes C3
    // A9, which are also the UTF-8 form of the single character U+00E9, so a file of those bare
    // bytes could come back as a different note.
    const QString texts[] = {
        QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC 5\r\nline two"),
        QString::fromUtf8("Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\r\n"
                          "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9 \xE6\x97\xA5"),
        QString::fromUtf8("\xC3\x83\xC2\xA9"),
    };
    int note = 0;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QString name = QString("exported-%1.txt").arg(note);
        writeFile("disk/home/ann/" + name, exportedBytes(text));
        ImportWizard* w = openWizard();
        clickRow(w->fileList, name);
        // The export's CR LF at the end is a line break of the text.
        EXPECT_EQ(w->textBox->text(), text + "\r\n");
        importFile(w, name, name);
        // The expected bytes come from the store's own conversion, because the texts differ in
        // form: the first fits Windows-1252 and the second does not.
        EXPECT_EQ(storedNoteText({1, note++}),
                  QByteArray::fromStdString(store::storedForm((text + "\r\n").toStdString())));
    }
}

// Here the folder is the drive's own mount point, with no folder below it to join, so the path of
// the file must still come out as the mount point, one slash and the name.
TEST_F(FileOpenTest, FileInTheRootOfAVolumeIsFoundWithOneSeparator) {
    writeFile("usb/root.txt", "on the stick");
    ImportWizard* w = openWizard();
    // The stick is the second drive: one key down in the drive list.
    QTest::keyClick(w->driveList, Qt::Key_Down);
    settle();
    EXPECT_EQ(w->driveList->drive(), usb());
    EXPECT_EQ(w->folderList->path(), usb());
    EXPECT_EQ(rows(w->folderList), QStringList{usb()}) << "the drive shows as its mount point";
    clickRow(w->fileList, "root.txt");
    EXPECT_EQ(w->fileList->filePath(), usb() + "/root.txt");
    EXPECT_EQ(w->textBox->text(), "on the stick");
}

// Three blanks are a title although an empty box is not. They are stored and listed untrimmed.
TEST_F(FileOpenTest, TitleOfBlanksIsTaken) {
    writeFile("disk/home/ann/a.txt", "text");
    ImportWizard* w = openWizard();
    importFile(w, "a.txt", "   ");
    EXPECT_EQ(wizard(), nullptr) << "Done closes the wizard";
    EXPECT_EQ(storedNoteCount(1), 1);
    EXPECT_EQ(storedNoteTitle({1, 0}), "   ");
    EXPECT_EQ(listed(), QStringList{"   "});
}

TEST_F(FileOpenTest, CategoryBoxMovesTheControlCenterAndTheNoteGoesThere) {
    // Gives the second category a note beforehand, so the imported one must land at {2, 1}, and an
    // import that overwrote or went to the front would be noticed.
    addNote(2, {.title = "Shopping", .text = "milk"});
    writeFile("disk/home/ann/recipe.txt", "flour\r\neggs");
    ImportWizard* w = openWizard();
    QStringList entries;
    for (int i = 0; i < w->categoryBox->count(); ++i)
        entries << w->categoryBox->itemText(i);
    EXPECT_EQ(entries, (QStringList{"Category 1", "Home"}));
    // Box entries count from 0 and categories from 1, so index 0 stands for category 1.
    EXPECT_EQ(w->categoryBox->currentIndex(), 0);

    clickRow(w->fileList, "recipe.txt");
    QTest::mouseClick(w->nextButton, Qt::LeftButton);
    // Edited in the preview first.
    w->textBox->setSelStart(0);
    QTest::keyClicks(w->textBox, "Rye ");
    typeTitle(w, "Recipe");
    // The second entry, picked with the keys.
    QTest::keyClick(w->categoryBox, Qt::Key_Down);
    settle();
    // The choice in the box takes effect at once, before Done: the control center already shows
    // the other category and its list.
    EXPECT_EQ(m_cc->CurrentCategory(), 2);
    EXPECT_EQ(listed(), QStringList{"Shopping"});
    EXPECT_EQ(w->categoryBox->currentText(), "Home");
    QTest::mouseClick(w->doneButton, Qt::LeftButton);
    settle();

    EXPECT_EQ(listed(), (QStringList{"Shopping", "Recipe"})) << "added at the end of the list";
    EXPECT_EQ(storedNoteCount(2), 2);
    EXPECT_EQ(storedNoteTitle({2, 1}), "Recipe");
    EXPECT_EQ(storedNoteText({2, 1}), "Rye flour\r\neggs");
    EXPECT_EQ(storedNoteCount(1), 0) << "nothing in the first category";
    // Done also opens a window on the new note.
    ASSERT_EQ(pads().size(), 1);
    NoteWindow* pad = pads().front();
    EXPECT_EQ(pad->windowTitle(), "Recipe");
    EXPECT_EQ(pad->noteId().category, 2);
    EXPECT_EQ(pad->noteId().note, 1);
    EXPECT_TRUE(pad->isVisible());
    // The window holds the text as stored, the preview's edits no longer to undo,
    // and its own typing is saved.
    EXPECT_EQ(pad->textBox->text(), "Rye flour\r\neggs");
    pad->textBox->undo();
    EXPECT_EQ(pad->textBox->text(), "Rye flour\r\neggs");
    pad->textBox->setSelStart(pad->textBox->textLength());
    QTest::keyClicks(pad->textBox, "!");
    // Closing the window is what makes its typing reach the store, so the stored text is read
    // after it.
    pad->close();
    settle();
    EXPECT_EQ(storedNoteText({2, 1}), "Rye flour\r\neggs!");
}

// The link between the box and the tabs works both ways: the test before this one moves the tab
// from the box, and this one moves the box from the tab.
TEST_F(FileOpenTest, CategoryBoxFollowsTheControlCentersTabAndIgnoresTyping) {
    ImportWizard* w = openWizard();
    categoryTabs(m_cc)->selectTab(2);
    settle();
    EXPECT_EQ(w->categoryBox->currentText(), "Home");
    categoryTabs(m_cc)->selectTab(1);
    settle();
    EXPECT_EQ(w->categoryBox->currentText(), "Category 1");
    // The key goes to the box's editable part, where a free text could be left that names no
    // category. Neither the index nor the control center's category may change.
    QTest::keyClicks(w->categoryBox->lineEdit(), "x");
    EXPECT_EQ(w->categoryBox->currentIndex(), 0);
    EXPECT_EQ(m_cc->CurrentCategory(), 1) << "typed text chooses no category";
}

TEST_F(FileOpenTest, DoneOnAFullCategoryKeepsTheWizardWithTheEditedText) {
    // A category holds five notes, so the first is full and the second has room for exactly one.
    // The single import into the second later fills it too.
    for (const char* title : {"A", "B", "C", "D", "E"})
        addNote(1, {.title = title});
    for (const char* title : {"F", "G", "H", "I"})
        addNote(2, {.title = title});
    // The full category has to be the current one, as the toolbar button and the first Done are
    // both tried against it.
    categoryTabs(m_cc)->selectTab(1);
    writeFile("disk/home/ann/a.txt", "text");
    pressToolbarButton(m_cc, "Open");
    settle();
    EXPECT_EQ(wizard(), nullptr) << "the toolbar's Open wants room";
    // Presses Done and checks that nothing was lost or stored. The ASSERTs inside leave just this
    // lambda, so after a failure the test itself goes on.
    const auto expectRefusedAsFull = [&](ImportWizard* w, const QString& category, int notes) {
        // Boxes from earlier steps would spoil the count of one below.
        m_boxes.clear();
        QTest::mouseClick(w->doneButton, Qt::LeftButton);
        settle();
        ASSERT_EQ(wizard(), w) << "the wizard stays open";
        EXPECT_TRUE(w->noteStep->isVisible());
        EXPECT_EQ(w->titleBox->text(), "Sixth");
        EXPECT_EQ(w->textBox->text(), "edited text");
        ASSERT_EQ(m_boxes.count(), 1);
        EXPECT_EQ(m_boxes.last().text,
                  "The category \"" + category +
                      "\" already holds 5 notes, as many as a category can hold.\r\n"
                      "Choose another category for this note, or make room in this one, then "
                      "press Done again.");
        EXPECT_EQ(m_boxes.last().title, "Dederuv");
        EXPECT_EQ(m_boxes.last().icon, platform::Icon::Exclamation);
        EXPECT_EQ(storedNoteCount(m_cc->CurrentCategory()), 5);
        EXPECT_EQ(listed().size(), notes);
    };

    // Opened from the menu on the full category.
    menuItem(m_cc, "mnuFOpen")->trigger();
    settle();
    ImportWizard* w = wizard();
    ASSERT_TRUE(w) << "the menu's Open shows the wizard all the same";
    clickRow(w->fileList, "a.txt");
    QTest::mouseClick(w->nextButton, Qt::LeftButton);
    w->textBox->setSelStart(0);
    QTest::keyClicks(w->textBox, "edited ");
    typeTitle(w, "Sixth");
    expectRefusedAsFull(w, "Category 1", 5);
    EXPECT_TRUE(pads().isEmpty());

    // The category with room takes the note, as edited.
    QTest::keyClick(w->categoryBox, Qt::Key_Down);
    settle();
    // Guards the Done that follows: had the key not moved the category, the note would be refused
    // again for a reason that has nothing to do with this step.
    ASSERT_EQ(m_cc->CurrentCategory(), 2);
    QTest::mouseClick(w->doneButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(wizard(), nullptr);
    EXPECT_EQ(storedNoteCount(2), 5);
    EXPECT_EQ(storedNoteTitle({2, 4}), "Sixth");
    EXPECT_EQ(storedNoteText({2, 4}), "edited text");
    EXPECT_EQ(storedNoteCount(1), 5);

    // A full category chosen in the box.
    menuItem(m_cc, "mnuFOpen")->trigger();
    settle();
    w = wizard();
    ASSERT_TRUE(w);
    clickRow(w->fileList, "a.txt");
    QTest::mouseClick(w->nextButton, Qt::LeftButton);
    w->textBox->setSelStart(0);
    QTest::keyClicks(w->textBox, "edited ");
    typeTitle(w, "Sixth");
    // The import before left category 2 current, so the new wizard starts on the second entry, and
    // one key up leads to the full first category.
    QTest::keyClick(w->categoryBox, Qt::Key_Up);
    settle();
    ASSERT_EQ(m_cc->CurrentCategory(), 1);
    expectRefusedAsFull(w, "Category 1", 5);
    EXPECT_EQ(pads().size(), 1) << "only the note written before";
}

// Enter goes on: Next from the first step, Done from the preview once the note has
// a title. Tab and Shift+Tab leave the text box as they leave every other control;
// Ctrl+Tab types a tab.
TEST_F(FileOpenTest, EnterGoesOnAndTabLeavesTheTextBox) {
    writeFile("disk/home/ann/a.txt", "line");
    // A QPointer turns null when its object is destroyed, so the test can ask at the end whether
    // Done removed the wizard, without touching a dangling pointer.
    QPointer<ImportWizard> w = openWizard();
    ASSERT_FALSE(w.isNull());
    // hasFocus() is true just for a widget in the active window, so the wizard must be activated
    // before focus is checked.
    w->activateWindow();
    settle();
    clickRow(w->fileList, "a.txt");
    w->fileList->setFocus();
    QTest::keyClick(w->fileList, Qt::Key_Return);
    settle();
    EXPECT_EQ(state(w), (WizardState{2, true, false, false}));
    EXPECT_TRUE(w->titleBox->hasFocus());
    // No title yet: Enter does nothing.
    QTest::keyClick(w->titleBox, Qt::Key_Return);
    settle();
    EXPECT_EQ(state(w), (WizardState{2, true, false, false}));

    // Names the focused control by its object name, or gives an empty string if nothing has the
    // focus, so a wrong target shows up by name in the failure.
    const auto focused = [] {
        QWidget* focus = QApplication::focusWidget();
        // The category box's text part stands for the box.
        if (focus && qobject_cast<QComboBox*>(focus->parentWidget()))
            focus = focus->parentWidget();
        return focus ? focus->objectName() : QString();
    };
    w->textBox->setFocus();
    w->textBox->setSelStart(0);
    QTest::keyClick(w->textBox, Qt::Key_Tab);
    EXPECT_EQ(focused(), w->categoryBox->objectName());
    w->textBox->setFocus();
    QTest::keyClick(w->textBox, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "STitle");
    // Neither Tab nor Shift+Tab may have typed anything on the way out. The Ctrl+Tab that follows
    // types at the cursor, which is still at position 0, hence the tab in front of "line".
    EXPECT_EQ(w->textBox->text(), "line");
    QTest::keyClick(w->textBox, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w->textBox->text(), "\tline");

    // With a title in the box, the same Enter that did nothing before now acts as Done.
    typeTitle(w, "Imported");
    QTest::keyClick(w->titleBox, Qt::Key_Return);
    settle();
    EXPECT_TRUE(w.isNull()) << "Done took the note";
    EXPECT_EQ(storedNoteTitle({1, 0}), "Imported");
    EXPECT_EQ(storedNoteText({1, 0}), "\tline");
}

TEST_F(FileOpenTest, LineBreaksCountAsTheNoteHoldsThem) {
    // Each break the note holds as CR LF, two characters: LF and CR files grow.
    const auto lines = [](int count, const QByteArray& line, const QByteArray& lineBreak) {
        QByteArray bytes;
        // A break follows the last line too, so the size is count times the line plus its break:
        // 3000 lines of 8 characters with LF are 27000 bytes.
        for (int k = 0; k < count; ++k)
            bytes += line + lineBreak;
        return bytes;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        int held; // 0: refused
    };
    // The limit of 30000 applies again to the text with CR LF breaks. In "lf-30000.txt", 3000
    // lines of 9 characters grow from 30000 to 33000 and are refused; in "lf-27000.txt", 3000
    // lines of 8 grow from 27000 to exactly 30000 and pass. "lf-one-over.txt" has one break, which
    // takes it from 30000 to 30001.
    const Case cases[] = {
        {"crlf-30000.txt", lines(3000, "12345678", "\r\n"), 30000},
        {"lf-30000.txt", lines(3000, "123456789", "\n"), 0},
        {"cr-30000.txt", lines(3000, "123456789", "\r"), 0},
        {"lf-27000.txt", lines(3000, "12345678", "\n"), 30000},
        {"cr-27000.txt", lines(3000, "12345678", "\r"), 30000},
        {"lf-27001.txt", "x" + lines(3000, "12345678", "\n"), 0},
        {"mixed.txt",
         lines(1000, "1234567", "\r\n") + lines(1000, "1234567", "\n") +
             lines(1000, "123456789", "\r"),
         9000 + 9000 + 11000},
        {"lf-one-over.txt", QByteArray(29999, 'x') + "\n", 0},
    };
    for (const Case& c : cases)
        writeFile(QString("disk/home/ann/") + c.name, c.bytes);
    ImportWizard* w = openWizard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the cases honest: a file over the byte limit would be refused for its size, and
        // the test would say nothing about line breaks.
        ASSERT_LE(c.bytes.size(), 30000) << "within the limit in bytes";
        clickRow(w->fileList, c.name);
        if (c.held) {
            EXPECT_EQ(w->fileTextBox->text(), QString("Filename:") + c.name + "\r\nFile verified");
            EXPECT_TRUE(w->nextButton->isEnabled());
            EXPECT_EQ(w->textBox->textLength(), c.held);
        } else {
            EXPECT_EQ(w->fileTextBox->text(), "This file is to large");
            EXPECT_FALSE(w->nextButton->isEnabled());
            EXPECT_EQ(w->textBox->textLength(), 0);
        }
    }
    // The LF file that just fits becomes a note of 30000 characters.
    importFile(w, "lf-27000.txt", "Long");
    EXPECT_EQ(wizard(), nullptr);
    // The file had bare LF breaks, yet the stored note has CR LF.
    EXPECT_EQ(storedNoteText({1, 0}), lines(3000, "12345678", "\r\n"));
}

TEST_F(FileOpenTest, NoteTheStoreRefusesKeepsTheWizardOpenWithItsText) {
    writeFile("disk/home/ann/a.txt", "text");
    ImportWizard* w = openWizard();
    clickRow(w->fileList, "a.txt");
    QTest::mouseClick(w->nextButton, Qt::LeftButton);
    typeTitle(w, "Refused");
    // The program folder can be read but not written by the user.
    test_support::setMode(m_folder.path(), 0755);
    {
        // Covers the settle as well as the click, so work that Done leaves to the event loop also
        // runs without write access.
        const UnprivilegedFiles asUser;
        QTest::mouseClick(w->doneButton, Qt::LeftButton);
        settle();
    }
    // Compares with the old pointer, so a wizard that closed and was opened anew would not pass.
    ASSERT_EQ(wizard(), w);
    EXPECT_EQ(w->textBox->text(), "text");
    ASSERT_EQ(m_boxes.count(), 1);
    // The message names the note and gives the system's reason.
    EXPECT_TRUE(m_boxes.last().text.startsWith(
        "The note \"Refused\" could not be stored in Dederuv's folder: "))
        << m_boxes.last().text.toStdString();
    EXPECT_TRUE(listed().isEmpty()) << "no title for a note that is not stored";
    EXPECT_TRUE(pads().isEmpty());
}

TEST_F(FileOpenTest, OpenBringsTheOpenWizardForward) {
    ImportWizard* first = openWizard();
    ImportWizard* second = openWizard();
    EXPECT_EQ(first, second);
    // Equal pointers alone would not rule out a second window, since the lookup returns a single
    // one. The count does.
    EXPECT_EQ(platform::loadedWindowsOf<ImportWizard>().size(), 1);
}

TEST_F(FileOpenTest, EscapeInAnyControlClosesTheWizardWithoutANote) {
    writeFile("disk/home/ann/a.txt", "text");
    // Functions instead of widgets, because Escape closes the wizard in each round and the control
    // has to be fetched from the new one.
    const std::function<QWidget*(ImportWizard*)> controls[] = {
        [](ImportWizard* w) { return w->folderList; },
        [](ImportWizard* w) { return w->fileList; },
        [](ImportWizard* w) { return w->driveList; },
        [](ImportWizard* w) { return w->fileTextBox; },
        [](ImportWizard* w) { return w->nextButton; },
        [](ImportWizard* w) { return w->backButton; },
        [](ImportWizard* w) { return w->doneButton; },
        [](ImportWizard* w) { return w->titleBox; },
        [](ImportWizard* w) { return w->textBox; },
        [](ImportWizard* w) { return w->categoryBox; },
        [](ImportWizard* w) { return w->categoryBox->lineEdit(); },
    };
    for (const auto& control : controls) {
        ImportWizard* w = openWizard();
        clickRow(w->fileList, "a.txt");
        QTest::mouseClick(w->nextButton, Qt::LeftButton);
        typeTitle(w, "Title");
        QWidget* target = control(w);
        SCOPED_TRACE(target->objectName().toStdString());
        // The wizard is on its second step here, so the controls of the first step get the key
        // while their frame is hidden.
        QTest::keyClick(target, Qt::Key_Escape);
        settle();
        EXPECT_EQ(wizard(), nullptr);
    }
    EXPECT_EQ(storedNoteCount(1), 0);
    EXPECT_TRUE(pads().isEmpty());
}

TEST_F(FileOpenTest, DriveThatCannotBeReadSaysSoAndTheRememberedDriveComesBack) {
    makeFolder("gone");
    makeFolder("locked");
    test_support::setMode(inTree("locked"), 0);
    // Must come before the wizard opens, so that its drive list offers the two bad drives.
    setDrives({disk(), usb(), inTree("gone"), inTree("locked")});
    ImportWizard* w = openWizard();
    // Removed after the wizard has listed it, so the entry can still be chosen but leads nowhere.
    // The other drive exists but its mode keeps the user out; both must give the same message.
    ASSERT_TRUE(QDir(inTree("gone")).removeRecursively()) << "unmounted while the wizard is open";
    for (const QString& drive : {inTree("gone"), inTree("locked")}) {
        SCOPED_TRACE(drive.toStdString());
        m_boxes.clear();
        {
            const UnprivilegedFiles asUser;
            w->driveList->setCurrentIndex(w->driveList->findText(drive));
            settle();
        }
        ASSERT_EQ(m_boxes.count(), 1);
        EXPECT_EQ(m_boxes.last().title, "Device not ready or present");
        EXPECT_EQ(m_boxes.last().text,
                  "Drive " + drive + " not ready... Please insert disk and try again.");
        EXPECT_EQ(m_boxes.last().icon, platform::Icon::Critical);
        // Being back on the first drive also sets the start for the second round.
        EXPECT_EQ(w->driveList->drive(), disk());
        EXPECT_EQ(w->folderList->path(), home()) << "the folder shown before stays";
    }
}

// Unlike a failed drive, a failed folder shows no message. The wizard returns to the first drive
// although the stick was in use, and to that drive's root, not to the home folder.
TEST_F(FileOpenTest, FolderThatCannotBeListedGoesBackToTheRememberedDriveSilently) {
    writeFile("usb/photos/locked/a.jpg", "x");
    // Locked after the file is written, since writeFile sets the mode of the folders on its path
    // to 0755.
    test_support::setMode(inTree("usb/photos/locked"), 0);
    ImportWizard* w = openWizard();
    QTest::keyClick(w->driveList, Qt::Key_Down);
    settle();
    doubleClickRow(w->folderList, "photos");
    ASSERT_EQ(w->folderList->path(), usb() + "/photos");
    {
        const UnprivilegedFiles asUser;
        doubleClickRow(w->folderList, "locked");
    }
    EXPECT_EQ(m_boxes.count(), 0);
    EXPECT_EQ(w->driveList->drive(), disk());
    EXPECT_EQ(w->folderList->path(), disk());
}

} // namespace

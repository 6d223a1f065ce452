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
#include "support/control_center_controls.h"
#include "support/unprivileged_files.h"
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
    int step;
    bool back;
    bool next;
    bool done;
    bool operator==(const WizardState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WizardState& s) {
    return out << "step " << s.step << (s.back ? " back" : "") << (s.next ? " next" : "")
               << (s.done ? " done" : "");
}

class FileOpenTest : public TransferTest {
protected:
    ImportWizard* openWizard() {
        runCommand(Command::Open);
        settle();
        return wizard();
    }
    static ImportWizard* wizard() {
        return platform::findLoadedWindow<ImportWizard>(kImportCaption);
    }
    static WizardState state(const ImportWizard* w) {
        EXPECT_NE(w->Step1->isVisible(), w->Step2->isVisible()) << "one frame at a time";
        return {w->Step1->isVisible() ? 1 : 2, w->cmdBack->isEnabled(), w->cmdNext->isEnabled(),
                w->cmdDone->isEnabled()};
    }
    static void typeTitle(ImportWizard* w, const QString& title) {
        QTest::keyClicks(w->STitle, title);
        settle();
    }
    // Clicks the file, Next, types the title and clicks Done.
    void importFile(ImportWizard* w, const QString& file, const QString& title) {
        clickRow(w->File1, file);
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        typeTitle(w, title);
        QTest::mouseClick(w->cmdDone, Qt::LeftButton);
        settle();
    }
    QStringList listed() const { return rows(noteList(m_cc)); }
};

TEST_F(FileOpenTest, StatusTextAndButtonsFollowEachStep) {
    writeFile("disk/home/ann/letter.txt", "Dear Ann,\r\nsee you.");
    writeFile("disk/home/ann/.profile", "hidden");
    writeFile("disk/home/ann/old/list.txt", "old list");
    ImportWizard* w = openWizard();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Opening text file...");
    EXPECT_EQ(w->Dir1->path(), home()) << "the wizard opens in the home folder";
    EXPECT_EQ(w->Drive1->drive(), disk());
    EXPECT_EQ(rows(w->File1), (QStringList{".profile", "letter.txt"})) << "hidden files too";
    EXPECT_EQ(w->Text2->text(), "No file selected");
    EXPECT_EQ(state(w), (WizardState{1, false, false, false}));

    clickRow(w->File1, "letter.txt");
    EXPECT_EQ(w->Text2->text(), "Filename:letter.txt\r\nFile verified");
    EXPECT_EQ(w->STextBox->text(), "Dear Ann,\r\nsee you.");
    EXPECT_EQ(state(w), (WizardState{1, false, true, false}));

    QTest::mouseClick(w->cmdNext, Qt::LeftButton);
    EXPECT_EQ(state(w), (WizardState{2, true, false, false}));
    EXPECT_EQ(w->focusWidget(), w->STitle) << "the title is asked for";
    typeTitle(w, "Letter");
    EXPECT_EQ(state(w), (WizardState{2, true, false, true}));
    QTest::keyClick(w->STitle, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(state(w), (WizardState{2, true, false, false})) << "an empty title is no title";
    typeTitle(w, "Letter");

    QTest::mouseClick(w->cmdBack, Qt::LeftButton);
    EXPECT_EQ(state(w), (WizardState{1, false, true, false}));
    EXPECT_EQ(w->STitle->text(), "");
    EXPECT_EQ(w->STextBox->text(), "Dear Ann,\r\nsee you.") << "Back keeps the loaded text";
    QTest::mouseClick(w->cmdNext, Qt::LeftButton);
    EXPECT_EQ(state(w), (WizardState{2, true, false, false}));
    EXPECT_EQ(w->focusWidget(), w->STitle) << "the title is asked for again";
    EXPECT_EQ(w->STextBox->text(), "Dear Ann,\r\nsee you.");
    QTest::mouseClick(w->cmdBack, Qt::LeftButton);

    doubleClickRow(w->Dir1, "old");
    EXPECT_EQ(w->Dir1->path(), home() + "/old");
    EXPECT_EQ(rows(w->File1), QStringList{"list.txt"});
    EXPECT_EQ(w->File1->fileName(), "");
    EXPECT_EQ(w->Text2->text(), "No file selected.");
    clickBelowRows(w->File1);
    EXPECT_EQ(w->Text2->text(), "No file selected");
    EXPECT_EQ(w->STextBox->text(), "") << "a click clears the text loaded before";
    EXPECT_EQ(m_boxes.count(), 0);
}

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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clickRow(w->File1, c.name);
        EXPECT_EQ(w->Text2->text(), c.status);
        EXPECT_EQ(w->cmdNext->isEnabled(), c.next);
        EXPECT_EQ(w->STextBox->textLength(), c.next ? c.bytes : 0);
    }
}

TEST_F(FileOpenTest, FileThatCannotBeReadSaysSoAndKeepsNextDisabled) {
    writeFile("disk/home/ann/readable.txt", "fine");
    writeFile("disk/home/ann/secret.txt", "private");
    test_support::setMode(inTree("disk/home/ann/secret.txt"), 0);
    ImportWizard* w = openWizard();
    clickRow(w->File1, "readable.txt");
    ASSERT_TRUE(w->cmdNext->isEnabled());
    {
        const UnprivilegedFiles asUser;
        clickRow(w->File1, "secret.txt");
    }
    EXPECT_EQ(w->Text2->text(), "Can not open file:\r\nsecret.txt");
    EXPECT_FALSE(w->cmdNext->isEnabled());
    EXPECT_EQ(w->STextBox->text(), "");
    EXPECT_EQ(m_boxes.count(), 0);
}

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
    int note = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportWizard* w = openWizard();
        clickRow(w->File1, c.name);
        EXPECT_EQ(w->STextBox->text(), expected);
        importFile(w, c.name, c.name);
        // Stored as any note is: one byte per character in Windows-1252.
        EXPECT_EQ(storedNoteText(1, note++), "Caf\xE9 cr\xE8me \xE0 5 \x80\r\n\xC5ngstr\xF6m");
    }
}

TEST_F(FileOpenTest, FileInTheRootOfAVolumeIsFoundWithOneSeparator) {
    writeFile("usb/root.txt", "on the stick");
    ImportWizard* w = openWizard();
    // The stick is the second drive: one key down in the drive list.
    QTest::keyClick(w->Drive1, Qt::Key_Down);
    settle();
    EXPECT_EQ(w->Drive1->drive(), usb());
    EXPECT_EQ(w->Dir1->path(), usb());
    EXPECT_EQ(rows(w->Dir1), QStringList{usb()}) << "the drive shows as its mount point";
    clickRow(w->File1, "root.txt");
    EXPECT_EQ(w->File1->filePath(), usb() + "/root.txt");
    EXPECT_EQ(w->STextBox->text(), "on the stick");
}

TEST_F(FileOpenTest, TitleOfBlanksIsTaken) {
    writeFile("disk/home/ann/a.txt", "text");
    ImportWizard* w = openWizard();
    importFile(w, "a.txt", "   ");
    EXPECT_EQ(wizard(), nullptr) << "Done closes the wizard";
    EXPECT_EQ(storedNoteCount(1), 1);
    EXPECT_EQ(storedNoteTitle(1, 0), "   ");
    EXPECT_EQ(listed(), QStringList{"   "});
}

TEST_F(FileOpenTest, CategoryBoxMovesTheControlCenterAndTheNoteGoesThere) {
    addNote(2, {.title = "Shopping", .text = "milk"});
    writeFile("disk/home/ann/recipe.txt", "flour\r\neggs");
    ImportWizard* w = openWizard();
    QStringList entries;
    for (int i = 0; i < w->CategoryList->count(); ++i)
        entries << w->CategoryList->itemText(i);
    EXPECT_EQ(entries, (QStringList{"Category 1", "Home"}));
    EXPECT_EQ(w->CategoryList->currentIndex(), 0);

    clickRow(w->File1, "recipe.txt");
    QTest::mouseClick(w->cmdNext, Qt::LeftButton);
    // Edited in the preview first.
    w->STextBox->setSelStart(0);
    QTest::keyClicks(w->STextBox, "Rye ");
    typeTitle(w, "Recipe");
    // The second entry, picked with the keys.
    QTest::keyClick(w->CategoryList, Qt::Key_Down);
    settle();
    EXPECT_EQ(m_cc->CurrentCategory(), 2);
    EXPECT_EQ(listed(), QStringList{"Shopping"});
    EXPECT_EQ(w->CategoryList->currentText(), "Home");
    QTest::mouseClick(w->cmdDone, Qt::LeftButton);
    settle();

    EXPECT_EQ(listed(), (QStringList{"Shopping", "Recipe"})) << "added at the end of the list";
    EXPECT_EQ(storedNoteCount(2), 2);
    EXPECT_EQ(storedNoteTitle(2, 1), "Recipe");
    EXPECT_EQ(storedNoteText(2, 1), "Rye flour\r\neggs");
    EXPECT_EQ(storedNoteCount(1), 0) << "nothing in the first category";
    ASSERT_EQ(pads().size(), 1);
    NoteWindow* pad = pads().front();
    EXPECT_EQ(pad->windowTitle(), "Recipe");
    EXPECT_EQ(pad->noteId().category, 2);
    EXPECT_EQ(pad->noteId().note, 1);
    EXPECT_TRUE(pad->isVisible());
    // The window holds the text as stored, the preview's edits no longer to undo,
    // and its own typing is saved.
    EXPECT_EQ(pad->STextBox->text(), "Rye flour\r\neggs");
    pad->STextBox->undo();
    EXPECT_EQ(pad->STextBox->text(), "Rye flour\r\neggs");
    pad->STextBox->setSelStart(pad->STextBox->textLength());
    QTest::keyClicks(pad->STextBox, "!");
    pad->close();
    settle();
    EXPECT_EQ(storedNoteText(2, 1), "Rye flour\r\neggs!");
}

TEST_F(FileOpenTest, CategoryBoxFollowsTheControlCentersTabAndIgnoresTyping) {
    ImportWizard* w = openWizard();
    categoryTabs(m_cc)->selectTab(2);
    settle();
    EXPECT_EQ(w->CategoryList->currentText(), "Home");
    categoryTabs(m_cc)->selectTab(1);
    settle();
    EXPECT_EQ(w->CategoryList->currentText(), "Category 1");
    QTest::keyClicks(w->CategoryList->lineEdit(), "x");
    EXPECT_EQ(w->CategoryList->currentIndex(), 0);
    EXPECT_EQ(m_cc->CurrentCategory(), 1) << "typed text chooses no category";
}

TEST_F(FileOpenTest, DoneOnAFullCategoryKeepsTheWizardWithTheEditedText) {
    for (const char* title : {"A", "B", "C", "D", "E"})
        addNote(1, {.title = title});
    for (const char* title : {"F", "G", "H", "I"})
        addNote(2, {.title = title});
    categoryTabs(m_cc)->selectTab(1);
    writeFile("disk/home/ann/a.txt", "text");
    pressToolbarButton(m_cc, "Open");
    settle();
    EXPECT_EQ(wizard(), nullptr) << "the toolbar's Open wants room";
    const auto expectRefusedAsFull = [&](ImportWizard* w, const QString& category, int notes) {
        m_boxes.clear();
        QTest::mouseClick(w->cmdDone, Qt::LeftButton);
        settle();
        ASSERT_EQ(wizard(), w) << "the wizard stays open";
        EXPECT_TRUE(w->Step2->isVisible());
        EXPECT_EQ(w->STitle->text(), "Sixth");
        EXPECT_EQ(w->STextBox->text(), "edited text");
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
    clickRow(w->File1, "a.txt");
    QTest::mouseClick(w->cmdNext, Qt::LeftButton);
    w->STextBox->setSelStart(0);
    QTest::keyClicks(w->STextBox, "edited ");
    typeTitle(w, "Sixth");
    expectRefusedAsFull(w, "Category 1", 5);
    EXPECT_TRUE(pads().isEmpty());

    // The category with room takes the note, as edited.
    QTest::keyClick(w->CategoryList, Qt::Key_Down);
    settle();
    ASSERT_EQ(m_cc->CurrentCategory(), 2);
    QTest::mouseClick(w->cmdDone, Qt::LeftButton);
    settle();
    EXPECT_EQ(wizard(), nullptr);
    EXPECT_EQ(storedNoteCount(2), 5);
    EXPECT_EQ(storedNoteTitle(2, 4), "Sixth");
    EXPECT_EQ(storedNoteText(2, 4), "edited text");
    EXPECT_EQ(storedNoteCount(1), 5);

    // A full category chosen in the box.
    menuItem(m_cc, "mnuFOpen")->trigger();
    settle();
    w = wizard();
    ASSERT_TRUE(w);
    clickRow(w->File1, "a.txt");
    QTest::mouseClick(w->cmdNext, Qt::LeftButton);
    w->STextBox->setSelStart(0);
    QTest::keyClicks(w->STextBox, "edited ");
    typeTitle(w, "Sixth");
    QTest::keyClick(w->CategoryList, Qt::Key_Up);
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
    QPointer<ImportWizard> w = openWizard();
    ASSERT_FALSE(w.isNull());
    w->activateWindow();
    settle();
    clickRow(w->File1, "a.txt");
    w->File1->setFocus();
    QTest::keyClick(w->File1, Qt::Key_Return);
    settle();
    EXPECT_EQ(state(w), (WizardState{2, true, false, false}));
    EXPECT_TRUE(w->STitle->hasFocus());
    // No title yet: Enter does nothing.
    QTest::keyClick(w->STitle, Qt::Key_Return);
    settle();
    EXPECT_EQ(state(w), (WizardState{2, true, false, false}));

    const auto focused = [] {
        QWidget* focus = QApplication::focusWidget();
        // The category box's text part stands for the box.
        if (focus && qobject_cast<QComboBox*>(focus->parentWidget()))
            focus = focus->parentWidget();
        return focus ? focus->objectName() : QString();
    };
    w->STextBox->setFocus();
    w->STextBox->setSelStart(0);
    QTest::keyClick(w->STextBox, Qt::Key_Tab);
    EXPECT_EQ(focused(), w->CategoryList->objectName());
    w->STextBox->setFocus();
    QTest::keyClick(w->STextBox, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "STitle");
    EXPECT_EQ(w->STextBox->text(), "line");
    QTest::keyClick(w->STextBox, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w->STextBox->text(), "\tline");

    typeTitle(w, "Imported");
    QTest::keyClick(w->STitle, Qt::Key_Return);
    settle();
    EXPECT_TRUE(w.isNull()) << "Done took the note";
    EXPECT_EQ(storedNoteTitle(1, 0), "Imported");
    EXPECT_EQ(storedNoteText(1, 0), "\tline");
}

TEST_F(FileOpenTest, LineBreaksCountAsTheNoteHoldsThem) {
    // Each break the note holds as CR LF, two characters: LF and CR files grow.
    const auto lines = [](int count, const QByteArray& line, const QByteArray& lineBreak) {
        QByteArray bytes;
        for (int k = 0; k < count; ++k)
            bytes += line + lineBreak;
        return bytes;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        int held; // 0: refused
    };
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
        ASSERT_LE(c.bytes.size(), 30000) << "within the limit in bytes";
        clickRow(w->File1, c.name);
        if (c.held) {
            EXPECT_EQ(w->Text2->text(), QString("Filename:") + c.name + "\r\nFile verified");
            EXPECT_TRUE(w->cmdNext->isEnabled());
            EXPECT_EQ(w->STextBox->textLength(), c.held);
        } else {
            EXPECT_EQ(w->Text2->text(), "This file is to large");
            EXPECT_FALSE(w->cmdNext->isEnabled());
            EXPECT_EQ(w->STextBox->textLength(), 0);
        }
    }
    // The LF file that just fits becomes a note of 30000 characters.
    importFile(w, "lf-27000.txt", "Long");
    EXPECT_EQ(wizard(), nullptr);
    EXPECT_EQ(storedNoteText(1, 0), lines(3000, "12345678", "\r\n"));
}

TEST_F(FileOpenTest, NoteTheStoreRefusesKeepsTheWizardOpenWithItsText) {
    writeFile("disk/home/ann/a.txt", "text");
    ImportWizard* w = openWizard();
    clickRow(w->File1, "a.txt");
    QTest::mouseClick(w->cmdNext, Qt::LeftButton);
    typeTitle(w, "Refused");
    // The program folder can be read but not written by the user.
    test_support::setMode(m_folder.path(), 0755);
    {
        const UnprivilegedFiles asUser;
        QTest::mouseClick(w->cmdDone, Qt::LeftButton);
        settle();
    }
    ASSERT_EQ(wizard(), w);
    EXPECT_EQ(w->STextBox->text(), "text");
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
    EXPECT_EQ(platform::loadedWindowsOf<ImportWizard>().size(), 1);
}

TEST_F(FileOpenTest, EscapeInAnyControlClosesTheWizardWithoutANote) {
    writeFile("disk/home/ann/a.txt", "text");
    const std::function<QWidget*(ImportWizard*)> controls[] = {
        [](ImportWizard* w) { return w->Dir1; },
        [](ImportWizard* w) { return w->File1; },
        [](ImportWizard* w) { return w->Drive1; },
        [](ImportWizard* w) { return w->Text2; },
        [](ImportWizard* w) { return w->cmdNext; },
        [](ImportWizard* w) { return w->cmdBack; },
        [](ImportWizard* w) { return w->cmdDone; },
        [](ImportWizard* w) { return w->STitle; },
        [](ImportWizard* w) { return w->STextBox; },
        [](ImportWizard* w) { return w->CategoryList; },
        [](ImportWizard* w) { return w->CategoryList->lineEdit(); },
    };
    for (const auto& control : controls) {
        ImportWizard* w = openWizard();
        clickRow(w->File1, "a.txt");
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        typeTitle(w, "Title");
        QWidget* target = control(w);
        SCOPED_TRACE(target->objectName().toStdString());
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
    setDrives({disk(), usb(), inTree("gone"), inTree("locked")});
    ImportWizard* w = openWizard();
    ASSERT_TRUE(QDir(inTree("gone")).removeRecursively()) << "unmounted while the wizard is open";
    for (const QString& drive : {inTree("gone"), inTree("locked")}) {
        SCOPED_TRACE(drive.toStdString());
        m_boxes.clear();
        {
            const UnprivilegedFiles asUser;
            w->Drive1->setCurrentIndex(w->Drive1->findText(drive));
            settle();
        }
        ASSERT_EQ(m_boxes.count(), 1);
        EXPECT_EQ(m_boxes.last().title, "Device not ready or present");
        EXPECT_EQ(m_boxes.last().text,
                  "Drive " + drive + " not ready... Please insert disk and try again.");
        EXPECT_EQ(m_boxes.last().icon, platform::Icon::Critical);
        EXPECT_EQ(w->Drive1->drive(), disk());
        EXPECT_EQ(w->Dir1->path(), home()) << "the folder shown before stays";
    }
}

TEST_F(FileOpenTest, FolderThatCannotBeListedGoesBackToTheRememberedDriveSilently) {
    writeFile("usb/photos/locked/a.jpg", "x");
    test_support::setMode(inTree("usb/photos/locked"), 0);
    ImportWizard* w = openWizard();
    QTest::keyClick(w->Drive1, Qt::Key_Down);
    settle();
    doubleClickRow(w->Dir1, "photos");
    ASSERT_EQ(w->Dir1->path(), usb() + "/photos");
    {
        const UnprivilegedFiles asUser;
        doubleClickRow(w->Dir1, "locked");
    }
    EXPECT_EQ(m_boxes.count(), 0);
    EXPECT_EQ(w->Drive1->drive(), disk());
    EXPECT_EQ(w->Dir1->path(), disk());
}

} // namespace

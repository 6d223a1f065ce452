#include "notes_fixture.h"

#include "commands/command_map.h"
#include "control_center/control_center_window.h"
#include "notes/new_note_dialog.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/clock.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "support/control_center_controls.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QTest>

#include <map>
#include <memory>

// These tests run on X (see CMakeLists.txt): there a text box reads Ctrl+D as
// Delete, so a Ctrl letter that reached the box as well as the key scheme shows in
// the box's text.

using namespace test_support;

namespace {

// The letters each box serves and the commands they run; with Ctrl, every other
// letter is the box's own.
const std::map<char, Command> kNewNoteTitleLetters = {
    {'D', Command::DateStamp}, {'M', Command::Popup}, {'N', Command::New},
    {'O', Command::Open},      {'P', Command::Print}, {'S', Command::SaveAs},
    {'T', Command::TimeStamp},
};
// A note's text also finds notes.
const std::map<char, Command> kNoteTextLetters = [] {
    std::map<char, Command> letters = kNewNoteTitleLetters;
    letters.emplace('F', Command::Find);
    return letters;
}();

// Ctrl goes down, the letter is pressed with Ctrl held, Ctrl is let go.
void pressCtrl(QWidget* box, char letter) {
    QTest::keyPress(box, Qt::Key_Control);
    QTest::keyClick(box, Qt::Key(letter), Qt::ControlModifier);
    QTest::keyRelease(box, Qt::Key_Control, Qt::ControlModifier);
}

// A letter pressed and let go while Ctrl stays down, as a held key does (a key
// click of Qt Test would press and let go Ctrl around it).
void letterWhileCtrlHeld(QWidget* box, char letter) {
    QTest::simulateEvent(box, true, Qt::Key(letter), Qt::ControlModifier, QString(), false);
    QTest::simulateEvent(box, false, Qt::Key(letter), Qt::ControlModifier, QString(), false);
}

// What a box shows: its text and where its caret is.
struct Shown {
    QString text;
    int caret;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << '"' << shown.text.toStdString() << "\" caret " << shown.caret;
}

template <class Box> Shown shown(const Box* box) {
    return {box->text(), box->selStart()};
}

class KeySchemeTest : public NotesTest {
protected:
    void SetUp() override {
        NotesTest::SetUp();
        addNote(1, {.title = "Fifth", .text = "text of Fifth", .open = false});
        categoryTabs(m_cc)->selectTab(1);
        OpenNote({1, 0});
        settle();
        ASSERT_EQ(pads().size(), 1);
        m_pad = pads().first();
    }
    // The commands' own work stays out of the way: each only counts its runs.
    void countCommands() {
        for (const CommandRow& row : commandMap())
            registerCommand(row.command,
                            [runs = m_runs, command = row.command] { ++(*runs)[command]; });
    }
    // The stamps and the other commands work on the note selected in the list.
    void selectTheNote() {
        noteList(m_cc)->setCurrentRow(0);
        noteList(m_cc)->item(0)->setSelected(true);
    }
    NewNoteDialog* openNewNoteDialog() {
        runCommand(Command::New);
        settle();
        return platform::findLoadedWindow<NewNoteDialog>("Writing Jotlet...");
    }
    int totalRuns() const {
        int total = 0;
        for (const auto& [command, count] : *m_runs)
            total += count;
        return total;
    }

    // Every Ctrl letter in a box of the scheme and in a box of the same kind outside
    // it: a letter the box serves runs its command and leaves the text and caret as
    // they were; any other does in the box what it does in the one outside.
    template <class Box>
    void checkEveryLetter(Box* box, const std::map<char, Command>& served, const char* what) {
        Box outside;
        outside.show();
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            SCOPED_TRACE(std::string(what) + " Ctrl+" + letter);
            QApplication::clipboard()->setText("clip");
            for (Box* each : {box, &outside}) {
                each->setText("abc def");
                each->setSelStart(3);
            }
            selectTheNote();
            m_runs->clear();
            pressCtrl(box, letter);
            pressCtrl(&outside, letter);
            settle();
            const auto found = served.find(letter);
            if (found != served.end()) {
                EXPECT_EQ(shown(box), (Shown{"abc def", 3}));
                EXPECT_EQ((*m_runs)[found->second], 1);
                EXPECT_EQ(totalRuns(), 1);
            } else {
                EXPECT_EQ(shown(box), shown(&outside));
                EXPECT_EQ(totalRuns(), 0);
            }
        }
    }

    NoteWindow* m_pad = nullptr;
    std::shared_ptr<std::map<Command, int>> m_runs = std::make_shared<std::map<Command, int>>();
};

TEST_F(KeySchemeTest, TheBoxesKeepTheirTextUnderTheLettersTheSchemeTakes) {
    // Ctrl+D deletes a character in a box of its own here, or the test shows nothing.
    platform::SingleLineTextBox plain;
    plain.setText("abc");
    plain.setSelStart(0);
    pressCtrl(&plain, 'D');
    ASSERT_EQ(plain.text(), "bc");

    NewNoteDialog* dialog = openNewNoteDialog();
    ASSERT_NE(dialog, nullptr);
    countCommands();
    checkEveryLetter(m_pad->textBox, kNoteTextLetters, "note text");
    checkEveryLetter(dialog->titleBox, kNewNoteTitleLetters, "new-note title");
    // The reminder is no box of the scheme: Ctrl+D is its own.
    dialog->textBox->setText("abc");
    dialog->textBox->setSelStart(0);
    pressCtrl(dialog->textBox, 'D');
    EXPECT_EQ(dialog->textBox->text(), "bc");
    EXPECT_EQ(totalRuns(), 0);
}

TEST_F(KeySchemeTest, CtrlDStampsTheDateIntoTheNoteAndTakesNothingAway) {
    platform::setClockForTest(QDateTime(QDate(2027, 1, 4), QTime(9, 5)));
    selectTheNote();
    m_pad->textBox->setSelStart(0);
    pressCtrl(m_pad->textBox, 'D');
    settle();
    const QString stamp = "Monday, Jan 4 2027";
    EXPECT_EQ(shown(m_pad->textBox), (Shown{stamp + "text of Fifth", int(stamp.size())}));

    // With Ctrl still held, a second D runs nothing and deletes nothing either.
    QTest::keyPress(m_pad->textBox, Qt::Key_Control);
    m_pad->textBox->setSelStart(0);
    letterWhileCtrlHeld(m_pad->textBox, 'T');
    letterWhileCtrlHeld(m_pad->textBox, 'D');
    QTest::keyRelease(m_pad->textBox, Qt::Key_Control, Qt::ControlModifier);
    settle();
    EXPECT_EQ(shown(m_pad->textBox).text.toStdString(),
              ("9:05 AM" + stamp + "text of Fifth").toStdString());

    // In the new-note title the stamp goes to the selected note; the title keeps "abc".
    NewNoteDialog* dialog = openNewNoteDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->titleBox, "abc");
    dialog->titleBox->setSelStart(0);
    selectTheNote();
    m_pad->textBox->setSelStart(0);
    pressCtrl(dialog->titleBox, 'D');
    settle();
    EXPECT_EQ(shown(dialog->titleBox), (Shown{"abc", 0}));
    EXPECT_EQ(shown(m_pad->textBox),
              (Shown{stamp + "9:05 AM" + stamp + "text of Fifth", int(stamp.size())}));

    // A D without Ctrl is typed.
    QTest::keyClick(m_pad->textBox, Qt::Key_D);
    EXPECT_EQ(shown(m_pad->textBox).text.toStdString(),
              (stamp + "d9:05 AM" + stamp + "text of Fifth").toStdString());
}

} // namespace

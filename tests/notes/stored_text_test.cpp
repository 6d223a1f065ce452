#include "notes_fixture.h"

#include "commands/command_map.h"
#include "control_center/control_center_window.h"
#include "notes/auto_save.h"
#include "notes/new_note_dialog.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/loaded_windows.h"
#include "platform/text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <functional>

namespace {

// A key that types a whole character, as the window system sends one beyond the
// first 65536 (an emoji): both halves of its surrogate pair in one event.
void typeCharacter(QWidget* box, const QString& character) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(box, &press);
}

void paste(QWidget* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

struct Way {
    const char* name;
    std::function<void(QWidget*, const QString&)> put;
};

const Way kWays[] = {
    {"typed",
     [](QWidget* box, const QString& text) {
         for (const char32_t c : text.toUcs4())
             typeCharacter(box, QString::fromUcs4(&c, 1));
     }},
    {"pasted", paste},
};

// Japanese, an emoji and a Cyrillic letter have no byte in Windows-1252; the
// accented letter, the euro sign and the curly quotes do.
const QString kTyped = QString::fromUtf8("Notiz \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 "
                                         "\xD0\x96 \xC3\xA9\xE2\x82\xAC\xE2\x80\x9Cq\xE2\x80\x9D");
const QString kShown =
    QString::fromUtf8("Notiz ?? ? ? \xC3\xA9\xE2\x82\xAC\xE2\x80\x9Cq\xE2\x80\x9D");
const QByteArray kStored = "Notiz ?? ? ? \xE9\x80\x93q\x94";

} // namespace

using StoredTextTest = NotesTest;

// What the screen shows of a note's text is what its file brings back.
TEST_F(StoredTextTest, ANoteShowsWhatItsFileCanHold) {
    addNote(1, {.title = "Groceries", .text = ""});
    OpenNote({1, 0});
    settle();
    NoteWindow* pad = pads().first();
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        pad->textBox->setText("");
        way.put(pad->textBox, kTyped);
        EXPECT_EQ(pad->textBox->text(), kShown);
        RunAutoSaveTick(*m_cc);
        EXPECT_EQ(storedNoteText({1, 0}), kStored);
    }
}

// The title typed for a new note is the window's caption and the stored title
// alike, so the auto-save finds the window by it.
TEST_F(StoredTextTest, ANewNotesTitleAndTextAreWhatTheStoreHolds) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        runCommand(Command::New);
        settle();
        auto* dialog = platform::findLoadedWindow<NewNoteDialog>("Writing Jotlet...");
        ASSERT_NE(dialog, nullptr);
        dialog->titleBox->setFocus();
        way.put(dialog->titleBox, kTyped);
        way.put(dialog->textBox, kTyped);
        EXPECT_EQ(dialog->titleBox->text(), kShown);
        EXPECT_EQ(dialog->textBox->text(), kShown);
        dialog->applyButton->click();
        dialog->close();
        settle();

        NoteWindow* pad = pads().last();
        const int n = pad->noteId().note;
        EXPECT_EQ(pad->windowTitle(), kShown);
        EXPECT_EQ(storedNoteTitle({1, n}), kStored);
        EXPECT_EQ(storedNoteAttribute({1, n}, store::NoteRecord::PadCaption), kStored);

        pad->textBox->moveCursor(QTextCursor::End);
        QTest::keyClicks(pad->textBox, " more");
        ASSERT_EQ(pad->unsavedLabel->text(), "SaveMe!");
        RunAutoSaveTick(*m_cc);
        EXPECT_EQ(pad->unsavedLabel->text(), "Needed");
        EXPECT_EQ(storedNoteText({1, n}), kStored + " more");
    }
}

// A text file of the earlier version may break its lines with a lone LF or CR. A
// note that is only opened and saved keeps those bytes; once it is changed, the
// text is saved with the CR LF breaks the window shows.
TEST_F(StoredTextTest, LoneLineBreaksStayUntilTheTextChanges) {
    const QByteArray texts[] = {"one\ntwo\nthree", "one\rtwo", "mixed\r\nlf\ncr\r\r\nend\n"};
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toStdString());
        addNote(1, {.title = "Old", .text = text});
        const int n = storedNoteCount(1) - 1;
        OpenNote({1, n});
        settle();
        NoteWindow* pad = pads().last();
        // Opening saved it on activation; the auto-save and the close save it too.
        EXPECT_EQ(storedNoteText({1, n}), text);
        RunAutoSaveTick(*m_cc);
        EXPECT_EQ(storedNoteText({1, n}), text);
        closeAsUser(pad);
        EXPECT_EQ(storedNoteText({1, n}), text);

        OpenNote({1, n});
        settle();
        pad = pads().last();
        pad->textBox->moveCursor(QTextCursor::End);
        QTest::keyClicks(pad->textBox, "!");
        pad->writeNote(store::kShowAgain);
        QByteArray crlf = text;
        crlf.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
        EXPECT_EQ(storedNoteText({1, n}), crlf + "!");
        closeAsUser(pad);
    }
}

namespace {

// Lines of words with CR LF breaks, 1 MB in all, as another program may write.
QByteArray megabyteOfLines() {
    QByteArray text;
    while (text.size() < 1000000)
        text += "The quick brown fox jumps over the lazy dog, line after line.\r\n";
    text.truncate(1000000);
    return text;
}

} // namespace

// A text file far longer than a note holds (damaged, or written by another
// program) opens whole, and no save makes it longer: one that is only opened
// and saved keeps its bytes, and typing or pasting into it adds nothing, while
// what the user deletes goes.
TEST_F(StoredTextTest, AnOversizeTextOpensWholeAndIsNeverSavedLonger) {
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"1 MB of lines", megabyteOfLines()},
        {"one word of 100000 characters", QByteArray(100000, 'w')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addNote(1, {.title = "Big", .text = c.text});
        const int n = storedNoteCount(1) - 1;
        OpenNote({1, n});
        settle();
        NoteWindow* pad = pads().last();
        EXPECT_EQ(pad->textBox->textLength(), c.text.size());
        EXPECT_EQ(pad->textBox->text().toLatin1(), c.text);
        RunAutoSaveTick(*m_cc);
        EXPECT_EQ(storedNoteText({1, n}), c.text) << "opened and saved";

        pad->textBox->moveCursor(QTextCursor::End);
        QTest::keyClicks(pad->textBox, "typed");
        QTest::keyClick(pad->textBox, Qt::Key_Return);
        paste(pad->textBox, "pasted");
        pad->writeNote(store::kShowAgain);
        EXPECT_EQ(storedNoteText({1, n}), c.text) << "typed and pasted into";

        QTest::keyClick(pad->textBox, Qt::Key_Backspace);
        pad->writeNote(store::kShowAgain);
        EXPECT_EQ(storedNoteText({1, n}), c.text.chopped(1)) << "a character deleted";

        pad->textBox->selectAll();
        paste(pad->textBox, "short now");
        closeAsUser(pad);
        EXPECT_EQ(storedNoteText({1, n}), "short now") << "replaced by the user";
    }
}

#include "notes_fixture.h"

#include "commands/command_map.h"
#include "control_center/control_center_window.h"
#include "notes/auto_save.h"
#include "notes/new_note_dialog.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/loaded_windows.h"
#include "platform/text_box.h"
#include "store/category_files.h"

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

// Japanese, an emoji with its skin tone, a Cyrillic letter, a letter with a
// combining mark and right-to-left Hebrew have no byte in Windows-1252; the
// accented letter, the euro sign and the curly quotes do. All of it is kept.
const QString kTyped =
    QString::fromUtf8("Notiz \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD "
                      "\xD0\x96 e\xCC\x81 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D "
                      "\xC3\xA9\xE2\x82\xAC\xE2\x80\x9Cq\xE2\x80\x9D");
const QByteArray kStored = "\xEF\xBB\xBF" + kTyped.toUtf8();
const QByteArray kMark = "\xEF\xBB\xBF";

} // namespace

using StoredTextTest = NotesTest;

// What is typed or pasted into a note is what its file brings back.
TEST_F(StoredTextTest, ANoteKeepsWhatIsTypedOrPastedInAnyScript) {
    addNote(1, {.title = "Groceries", .text = ""});
    OpenNote({1, 0});
    settle();
    NoteWindow* pad = pads().first();
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        pad->textBox->setText("");
        way.put(pad->textBox, kTyped);
        EXPECT_EQ(pad->textBox->text(), kTyped);
        RunAutoSaveTick(*m_cc);
        EXPECT_EQ(storedNoteText({1, 0}), kStored);
    }
    closeAsUser(pad);
    OpenNote({1, 0});
    settle();
    EXPECT_EQ(pads().first()->textBox->text(), kTyped);
}

// The title typed for a new note is the window's caption and the stored title
// alike, so the auto-save finds the window by it.
TEST_F(StoredTextTest, ANewNotesTitleAndTextAreKeptInAnyScript) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        runCommand(Command::New);
        settle();
        auto* dialog = platform::findLoadedWindow<NewNoteDialog>("Writing Jotlet...");
        ASSERT_NE(dialog, nullptr);
        dialog->titleBox->setFocus();
        way.put(dialog->titleBox, kTyped);
        way.put(dialog->textBox, kTyped);
        EXPECT_EQ(dialog->titleBox->text(), kTyped);
        EXPECT_EQ(dialog->textBox->text(), kTyped);
        dialog->applyButton->click();
        dialog->close();
        settle();

        NoteWindow* pad = pads().last();
        const int n = pad->noteId().note;
        EXPECT_EQ(pad->windowTitle(), kTyped);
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

// A note title's record holds 95 characters of Windows-1252 or 95 bytes of UTF-8
// after the mark: the title box stops there, between whole characters, and the
// title stored is the one shown.
TEST_F(StoredTextTest, TheTitleBoxStopsWhereTheRecordIsFull) {
    const QString chinese = QString::fromUtf8("\xE4\xB8\xAD");
    const QString thumbsUp = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
    struct Case {
        const char* what;
        std::function<void(QWidget*)> put;
        QString shown;
    };
    const Case cases[] = {
        {"Windows-1252 typed", [](QWidget* box) { QTest::keyClicks(box, QString(96, 'a')); },
         QString(95, 'a')},
        {"Windows-1252 pasted",
         [](QWidget* box) { paste(box, QString(94, 'a') + QString(2, QChar(0xE9))); },
         QString(94, 'a') + QChar(0xE9)},
        {"UTF-8 pasted and typed",
         [&](QWidget* box) {
             paste(box, chinese.repeated(40));
             QTest::keyClicks(box, "abc");
         },
         chinese.repeated(31) + "ab"},
        // 90 bytes, and 5 left: the thumbs-up alone would fit, with its tone not.
        {"an emoji with its skin tone is not split",
         [&](QWidget* box) {
             paste(box, chinese.repeated(30));
             paste(box, thumbsUp);
         },
         chinese.repeated(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runCommand(Command::New);
        settle();
        auto* dialog = platform::findLoadedWindow<NewNoteDialog>("Writing Jotlet...");
        ASSERT_NE(dialog, nullptr);
        dialog->titleBox->setFocus();
        c.put(dialog->titleBox);
        EXPECT_EQ(dialog->titleBox->text(), c.shown);
        dialog->applyButton->click();
        dialog->close();
        settle();
        const int n = pads().last()->noteId().note;
        EXPECT_EQ(pads().last()->windowTitle(), c.shown);
        EXPECT_EQ(QString::fromStdString(store::ReadNoteTitle({1, n})), c.shown);
        closeAsUser(pads().last());
    }
}

// A note holds 30000 characters as its box counts them: UTF-16 units, so an
// emoji takes two. A paste past the limit goes in as far as whole characters fit.
TEST_F(StoredTextTest, TheNoteLimitCountsAsTheBoxCounts) {
    addNote(1, {.title = "Full", .text = QByteArray(29997, 'x')});
    OpenNote({1, 0});
    settle();
    NoteWindow* pad = pads().first();
    pad->textBox->moveCursor(QTextCursor::End);
    paste(pad->textBox, QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"));
    EXPECT_EQ(pad->textBox->textLength(), 29999);
    typeCharacter(pad->textBox, QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(pad->textBox->textLength(), 29999) << "an emoji needs two places";
    typeCharacter(pad->textBox, QString::fromUtf8("\xC3\xA9"));
    EXPECT_EQ(pad->textBox->textLength(), 30000);
    pad->writeNote(store::kShowAgain);
    EXPECT_EQ(storedNoteText({1, 0}), kMark + QByteArray(29997, 'x') + "\xF0\x9F\x98\x80\xC3\xA9");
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

#include "notes_fixture.h"

#include "commands/command_map.h"
#include "control_center/control_center_window.h"
#include "notes/auto_save.h"
#include "notes/new_note_dialog.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/loaded_windows.h"
#include "platform/text_box.h"
#include "store/text_form.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <string>

// Right-to-left scripts, combining marks and joined emoji show and edit in the
// program's text boxes as in any other Qt program: each case is typed and edited
// in a note's text box (and a new note's title box) and in a plain Qt box of the
// same font and size, and the two must hold the same text with the caret and
// the selection in the same place after every step.

namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

// A key that types one character (one code point), as the window system sends
// one typed on a keyboard of that script.
void typeCodePoint(QWidget* box, char32_t c) {
    const QString text = QString::fromUcs4(&c, 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
}

struct Edit {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Moving through the text by characters and words, selecting, deleting both ways,
// and typing over a selection.
const Edit kEdits[] = {
    {"Left", Qt::Key_Left},
    {"Left", Qt::Key_Left},
    {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier},
    {"Backspace", Qt::Key_Backspace},
    {"Home", Qt::Key_Home},
    {"Right", Qt::Key_Right},
    {"Delete", Qt::Key_Delete},
    {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier},
    {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier},
    {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier},
    {"typed over the selection: X", Qt::Key_X},
    {"End", Qt::Key_End},
    {"Backspace", Qt::Key_Backspace},
    {"Backspace", Qt::Key_Backspace},
};

struct Text {
    const char* name;
    QString text;
};

const Text kTexts[] = {
    {"Hebrew",
     QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D")},
    {"Arabic, whose letters join",
     QString::fromUtf8("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9"
                       "\xD8\xA7\xD9\x84\xD9\x85")},
    {"Latin, Hebrew and digits in one line",
     QString::fromUtf8("note \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 123 end")},
    {"combining accents on Latin letters",
     QString::fromUtf8("e\xCC\x81te\xCC\x81 a\xCC\x88\xCC\x84 o\xCC\x83")},
    {"Hebrew with its vowel points", QString::fromUtf8("\xD7\xA9\xD7\x81\xD6\xB8\xD7\x9C\xD7\x95"
                                                       "\xD6\xB9\xD7\x9D")},
    {"Devanagari, whose vowel signs combine",
     QString::fromUtf8("\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87")},
    {"emoji with a skin tone and a joined family",
     QString::fromUtf8(
         "ok \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD \xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91"
         "\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 end")},
    {"a right-to-left mark and a zero-width non-joiner",
     QString::fromUtf8("a\xE2\x80\x8F\xD7\xA9 \xD9\x85\xE2\x80\x8C\xD9\x85")},
};

// What a box shows of its text: the text, the caret and the selection's anchor.
struct Shown {
    std::string text;
    int caret;
    int anchor;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << '"' << shown.text << "\" caret " << shown.caret << " anchor " << shown.anchor;
}

Shown shownBy(const QPlainTextEdit* box) {
    const QTextCursor cursor = box->textCursor();
    return {utf8(box->toPlainText()), cursor.position(), cursor.anchor()};
}

Shown shownBy(const QLineEdit* box) {
    const int caret = box->cursorPosition();
    const int anchor = !box->hasSelectedText()          ? caret
                       : box->selectionStart() == caret ? box->selectionEnd()
                                                        : box->selectionStart();
    return {utf8(box->text()), caret, anchor};
}

// Types the text into both boxes, then makes each edit in both, and compares
// them after every step.
template <class Box, class Plain> void compareWithPlain(Box* box, Plain* plain, const Text& text) {
    plain->setFont(box->font());
    plain->resize(box->size());
    plain->show();
    for (QWidget* each : {static_cast<QWidget*>(box), static_cast<QWidget*>(plain)}) {
        each->setFocus();
        for (const char32_t c : text.text.toUcs4())
            typeCodePoint(each, c);
    }
    EXPECT_EQ(shownBy(box), shownBy(plain)) << "typed";
    EXPECT_EQ(shownBy(box).text, utf8(text.text)) << "typed";
    for (const Edit& edit : kEdits) {
        QTest::keyClick(box, edit.key, edit.modifiers);
        QTest::keyClick(plain, edit.key, edit.modifiers);
        EXPECT_EQ(shownBy(box), shownBy(plain)) << edit.name;
    }
}

} // namespace

class ShownTextTest : public NotesTest {
protected:
    NoteWindow* openNote() {
        addNote(1, {.title = "Plans", .text = "", .open = false});
        OpenNote({1, storedNoteCount(1) - 1});
        settle();
        return pads().last();
    }
};

TEST_F(ShownTextTest, ANoteEditsEveryScriptAsAPlainQtBoxDoes) {
    NoteWindow* pad = openNote();
    for (const Text& text : kTexts) {
        SCOPED_TRACE(text.name);
        pad->textBox->setText("");
        QPlainTextEdit plain;
        compareWithPlain(pad->textBox, &plain, text);
    }
}

TEST_F(ShownTextTest, ANewNotesTitleEditsEveryScriptAsAPlainQtBoxDoes) {
    runCommand(Command::New);
    settle();
    auto* dialog = platform::findLoadedWindow<NewNoteDialog>("Writing Jotlet...");
    ASSERT_NE(dialog, nullptr);
    for (const Text& text : kTexts) {
        SCOPED_TRACE(text.name);
        dialog->titleBox->setText("");
        QLineEdit plain;
        compareWithPlain(dialog->titleBox, &plain, text);
    }
}

namespace {

// The families of the fonts the box's layout draws its text with, each with
// whether every glyph of its run is one the font has (glyph 0 is the font's
// "missing" box).
struct DrawnRun {
    QString family;
    bool whole;
};

QList<DrawnRun> drawnRuns(const QPlainTextEdit* box) {
    QList<DrawnRun> runs;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        // Lays the block out, as its first paint would.
        box->document()->documentLayout()->blockBoundingRect(block);
        for (const QGlyphRun& run : block.layout()->glyphRuns(0, block.length())) {
            const QList<quint32> glyphs = run.glyphIndexes();
            runs.append({run.rawFont().familyName(), !glyphs.contains(0) && !glyphs.isEmpty()});
        }
    }
    return runs;
}

} // namespace

// A note in a font that has no Chinese, Japanese, Korean or emoji (DejaVu Serif)
// draws those from a fallback font, whole; the note's own font stays the one
// chosen, in the window and in its file.
TEST_F(ShownTextTest, CharactersTheNotesFontLacksAreDrawnFromAFallbackFont) {
    NoteWindow* pad = openNote();
    ASSERT_EQ(QFontInfo(pad->textBox->font()).family(), "DejaVu Serif");
    const QString typed =
        QString::fromUtf8("Plans \xE4\xBD\xA0\xE5\xA5\xBD \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E "
                          "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xF0\x9F\x98\x80");
    pad->textBox->setFocus();
    for (const char32_t c : typed.toUcs4())
        typeCodePoint(pad->textBox, c);
    ASSERT_EQ(utf8(pad->textBox->text()), utf8(typed));

    const QList<DrawnRun> runs = drawnRuns(pad->textBox);
    QStringList others;
    for (const DrawnRun& run : runs) {
        EXPECT_TRUE(run.whole) << run.family.toStdString() << " lacks a glyph it was given";
        if (run.family != "DejaVu Serif")
            others << run.family;
    }
    EXPECT_FALSE(others.isEmpty()) << "every character drawn from the note's own font";
    EXPECT_GT(runs.size(), 1);

    EXPECT_EQ(QFontInfo(pad->textBox->font()).family(), "DejaVu Serif");
    RunAutoSaveTick(*m_cc);
    EXPECT_EQ(storedNoteAttribute({1, 0}, store::NoteRecord::PadFontName), "DejaVu Serif");
    EXPECT_EQ(store::textOfStoredForm(storedNoteText({1, 0}).toStdString()), utf8(typed));
    closeAsUser(pad);
    EXPECT_EQ(storedNoteAttribute({1, 0}, store::NoteRecord::PadFontName), "DejaVu Serif");
}

// The invisible characters of right-to-left and joined text (a right-to-left
// mark, a zero-width joiner and non-joiner), typed as keys, count against a full
// note's and a full title's limit like any other character.
TEST_F(ShownTextTest, AFullBoxTakesNoInvisibleMarkEither) {
    const char32_t marks[] = {U'\u200F', U'\u200D', U'\u200C'};
    NoteWindow* pad = openNote();
    runCommand(Command::New);
    settle();
    auto* dialog = platform::findLoadedWindow<NewNoteDialog>("Writing Jotlet...");
    ASSERT_NE(dialog, nullptr);
    for (platform::TextBox* box :
         std::initializer_list<platform::TextBox*>{pad->textBox, dialog->titleBox}) {
        auto* widget = dynamic_cast<QWidget*>(box);
        const QString full(box->maxLength(), QChar(u'x'));
        for (const char32_t mark : marks) {
            SCOPED_TRACE(QString::number(mark, 16).toStdString());
            if (auto* note = dynamic_cast<platform::MultiLineTextBox*>(box))
                note->setText(full);
            else
                static_cast<platform::SingleLineTextBox*>(box)->setText(full);
            box->setSelStart(box->textLength());
            widget->setFocus();
            typeCodePoint(widget, mark);
            EXPECT_EQ(box->textLength(), box->maxLength());
        }
    }
}

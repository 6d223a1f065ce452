/*
 * Pins down how the single-line and the multi-line text box treat text, caret and maximum length,
 * driving them with key presses, input method events, the clipboard and direct calls. Lengths and
 * caret places given by the boxes count UTF-16 units, with a line break as the two of CR LF
 * however it came in. The maximum binds what the user puts in but not what code sets, and a
 * setText or an accepted key or paste gives one change signal. Templates run the same expectations
 * on both kinds of box.
 */
#include "platform/colors.h"
#include "platform/text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

using platform::MultiLineTextBox;
using platform::SingleLineTextBox;

// A text of the given length in the CR LF form, made of lines of 30 (28 letters and
// a break) and a last line without a break.
QString noteText(int length) {
    // Whole lines are added while 30 more still fit, and the rest, 0 to 29 letters, becomes the
    // last line. 29999 gives 999 lines and 29 letters; 30000 gives 1000 lines and nothing after
    // the last break.
    QString text;
    while (text.size() + 30 <= length)
        text += QString(28, u'x') + QStringLiteral("\r\n");
    text += QString(length - text.size(), u'y');
    return text;
}

// The caret place and the text length both count a break as two, so the length can be used as the
// place after the last character.
void putCaretAtEnd(MultiLineTextBox& box) {
    box.setSelStart(box.textLength());
}

class CrlfRoundTrip : public testing::TestWithParam<const char16_t*> {};

// The length has to agree with the text that comes back, breaks counted as two. The no-break space
// is among the texts because QTextDocument::toPlainText() would turn it into a plain space.
TEST_P(CrlfRoundTrip, TextComesBackAsItWasSet) {
    const QString text = QString::fromUtf16(GetParam());
    MultiLineTextBox box;
    box.setText(text);
    EXPECT_EQ(box.text(), text);
    EXPECT_EQ(box.textLength(), text.size());
}

INSTANTIATE_TEST_SUITE_P(Texts, CrlfRoundTrip,
                         testing::Values(u"", u"one line", u"ab\r\ncd", u"\r\n", u"a\r\n\r\nb\r\n",
                                         u"tab\there\u00a0and no-break space"),
                         [](const testing::TestParamInfo<const char16_t*>& param) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, and the texts hold spaces and breaks or nothing at all, so
                             // the index names them.
                             return "text" + std::to_string(param.index);
                         });

// A lone LF and a lone CR each become a full CR LF, so the five characters set here come back as 3
// letters and 2 breaks of two, 7 in all.
TEST(MultiLineTextBoxTest, LoneBreaksSetByCodeComeBackAsCrLf) {
    MultiLineTextBox box;
    box.setText("a\nb\rc");
    EXPECT_EQ(box.text(), "a\r\nb\r\nc");
    EXPECT_EQ(box.textLength(), 7);
}

// Enter starts a new paragraph in Qt while Shift+Enter puts in a line separator, yet both have to
// read back as CR LF: 6 letters and 2 breaks make 10.
TEST(MultiLineTextBoxTest, TypedLinesAreCrLfLines) {
    MultiLineTextBox box;
    QTest::keyClicks(&box, "ab");
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, "cd");
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&box, "ef");
    EXPECT_EQ(box.text(), "ab\r\ncd\r\nef");
    EXPECT_EQ(box.textLength(), 10);
    EXPECT_EQ(box.selStart(), 10);
}

// One place is free at 29999, so "a" goes in and "b" is refused, which leaves the last letter of
// the note followed by "a".
TEST(MultiLineTextBoxTest, TheCharacterAfterTheMaximumCannotBeTyped) {
    MultiLineTextBox box;
    box.setMaxLength(30000);
    box.setText(noteText(29999));
    putCaretAtEnd(box);

    QTest::keyClicks(&box, "ab");
    EXPECT_EQ(box.textLength(), 30000);
    EXPECT_TRUE(box.text().endsWith("ya"));

    // A typed character that replaces a selected one still fits.
    box.setSelStart(box.textLength() - 1);
    // The selected character gives its place back before the new one is measured, so a full box
    // still takes a replacement of the same length.
    box.setSelLength(1);
    QTest::keyClicks(&box, "z");
    EXPECT_TRUE(box.text().endsWith("yz"));
    EXPECT_EQ(box.textLength(), 30000);
}

// With 9 of 10 places used a break would make 11 and is refused whole, not cut to a lone CR. One
// Backspace leaves 8, and the break then fills the box exactly.
TEST(MultiLineTextBoxTest, ALineBreakNeedsRoomForTwo) {
    MultiLineTextBox box;
    box.setMaxLength(10);
    box.setText("123456789");
    putCaretAtEnd(box);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), "123456789");
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), "12345678\r\n");
}

// A text over the maximum has to survive untouched, and the user may still shorten it. The last
// line holds 10 letters, so Backspace takes one unit and not a break of two: 30010 becomes 30009,
// still over the maximum.
TEST(MultiLineTextBoxTest, CodeMaySetMoreThanTheMaximumButTypingAddsNothing) {
    MultiLineTextBox box;
    box.setMaxLength(30000);
    const QString longText = noteText(30010);
    box.setText(longText);
    EXPECT_EQ(box.text(), longText);

    putCaretAtEnd(box);
    QTest::keyClicks(&box, "q");
    EXPECT_EQ(box.text(), longText);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.textLength(), 30009);
}

// Start, length and caret are counted in the CR LF form, and a maxLength of 0 means no maximum.
// The name becomes part of the test's name, so it has to be a plain identifier and unique among
// its cases.
struct PasteCase {
    const char* name;
    const char16_t* before;
    int selStart;
    int selLength;
    const char16_t* clipboard;
    int maxLength;
    const char16_t* after;
    int caretAfter;
};

// GoogleTest finds this by its name and argument type; without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const PasteCase& c, std::ostream* os) {
    *os << c.name;
}

class MultiLinePaste : public testing::TestWithParam<PasteCase> {};

// Both kinds of box share the text box API; a paste must fit either the same way.
template <class Box> void expectPasteFits(const PasteCase& c) {
    // The maximum is set before the text and the selection start before its length, which counts
    // from there. The caret is checked as well as the text, as it has to end up right behind what
    // went in.
    Box box;
    box.setMaxLength(c.maxLength);
    box.setText(QString::fromUtf16(c.before));
    box.setSelStart(c.selStart);
    box.setSelLength(c.selLength);
    QApplication::clipboard()->setText(QString::fromUtf16(c.clipboard));
    box.paste();
    EXPECT_EQ(box.text(), QString::fromUtf16(c.after));
    EXPECT_EQ(box.selStart(), c.caretAfter);
}

TEST_P(MultiLinePaste, InsertsWhatFits) {
    expectPasteFits<MultiLineTextBox>(GetParam());
}

// In "halfBreak" three places are free: "ab" takes two, the break does not fit in the one left,
// and the paste ends there without going on to "cd". In "overSelection" the box is full, but the
// three selected characters make room for "abc". In "unlimited" the lone LF grows to CR LF, so 7
// units go in behind the first 4 and the caret ends at 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, MultiLinePaste,
    testing::Values(
        PasteCase{"fits", u"12345678", 8, 0, u"ab", 10, u"12345678ab", 10},
        PasteCase{"cut", u"12345678", 8, 0, u"abcdef", 10, u"12345678ab", 10},
        PasteCase{"inside", u"1234", 2, 0, u"abcdefgh", 6, u"12ab34", 4},
        PasteCase{"halfBreak", u"1234567", 7, 0, u"ab\r\ncd", 10, u"1234567ab", 9},
        PasteCase{"wholeBreak", u"123456", 6, 0, u"ab\r\ncd", 10, u"123456ab\r\n", 10},
        PasteCase{"overSelection", u"1234567890", 2, 3, u"abcdef", 10, u"12abc67890", 5},
        PasteCase{"full", u"1234567890", 10, 0, u"abc", 10, u"1234567890", 10},
        PasteCase{"unlimited", u"1\r\n2", 4, 0, u"x\ny\r\nz", 0, u"1\r\n2x\r\ny\r\nz", 11}),
    [](const testing::TestParamInfo<PasteCase>& param) { return std::string(param.param.name); });

// Setting the text a box already holds still counts as a change, and a long text of many lines
// counts as one. A paste of two characters is one change too, while three typed keys are three.
TEST(MultiLineTextBoxTest, OneChangeForEachKeyAndEachSetText) {
    MultiLineTextBox box;
    QSignalSpy changes(&box, &MultiLineTextBox::changed);

    box.setText(noteText(30000));
    EXPECT_EQ(changes.count(), 1);
    box.setText(box.text());
    EXPECT_EQ(changes.count(), 2);

    box.setMaxLength(0);
    box.setText("");
    changes.clear();
    QTest::keyClicks(&box, "abc");
    EXPECT_EQ(changes.count(), 3);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(changes.count(), 4);
    QApplication::clipboard()->setText("xy");
    box.paste();
    EXPECT_EQ(changes.count(), 5);
}

// The spy is made after setText, so the signal of that call is not counted. A refused key, a moved
// caret, a new font and new colors leave the text as it is and must stay silent, or a mere change
// of looks would pass for an edit.
TEST(MultiLineTextBoxTest, NoChangeWithoutADifferentText) {
    MultiLineTextBox box;
    box.setMaxLength(3);
    box.setText("abc");
    QSignalSpy changes(&box, &MultiLineTextBox::changed);
    putCaretAtEnd(box);
    QTest::keyClicks(&box, "d");                 // refused
    QTest::keyClick(&box, Qt::Key_Left);         // caret moves only
    box.setFont(QFont(box.font().family(), 20)); // a note's font dialog
    platform::setForeColor(&box, 0x000000FFu);
    platform::setBackColor(&box, 0x00FFFFFFu);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(box.text(), "abc");
}

// In "ab", CR LF, "cd" the break takes places 2 and 3, so "cd" starts at 4. A place inside a break
// cannot be held and falls back to 2, the end of the line before it.
TEST(MultiLineTextBoxTest, TheCaretIsCountedWithTwoPerLineBreak) {
    MultiLineTextBox box;
    box.setText("ab\r\ncd\r\nef");
    EXPECT_EQ(box.selStart(), 0);

    box.setSelStart(4); // before "cd"
    QTest::keyClicks(&box, "X");
    EXPECT_EQ(box.text(), "ab\r\nXcd\r\nef");
    EXPECT_EQ(box.selStart(), 5);

    box.setSelStart(3); // between CR and LF: the end of the first line
    QTest::keyClicks(&box, "Y");
    EXPECT_EQ(box.text(), "abY\r\nXcd\r\nef");

    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(box.selStart(), box.textLength());
    // A place beyond the end is brought back to the text length, here 8 letters and 2 breaks, 12.
    box.setSelStart(1000);
    EXPECT_EQ(box.selStart(), box.textLength());

    // With a selection the start reported is its lower end, although the caret itself may stand at
    // the other one.
    box.selectAll();
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(box.selLength(), box.textLength());
}

TEST(MultiLineTextBoxTest, AStampGoesInAtTheCaret) {
    // What the time stamp does with the text and the caret.
    MultiLineTextBox box;
    box.setText("first\r\nsecond");
    box.setSelStart(7);
    // The place has to be read before setText, which puts the caret back to the start. 7 is the
    // start of the second line (5 letters and a break), and the 8 characters of the stamp then put
    // the caret at 15.
    const int p = box.selStart();
    const QString stamp = "9:05 AM ";
    box.setText(box.text().left(p) + stamp + box.text().mid(p));
    box.setSelStart(p + static_cast<int>(stamp.size()));
    QTest::keyClicks(&box, "!");
    EXPECT_EQ(box.text(), "first\r\n9:05 AM !second");
}

TEST(MultiLineTextBoxTest, HasNoScrollBarsAndWrapsWords) {
    MultiLineTextBox box;
    EXPECT_EQ(box.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(box.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    box.resize(100, 200);
    box.setText("several words that cannot possibly fit on one narrow line");
    box.show();
    // The number of lines is known only once the text has been laid out at the real width, so the
    // window has to be on screen before they are counted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_GT(box.document()->firstBlock().layout()->lineCount(), 1);
}

// Qt lays out a word too long for its line again for every line it fills when it
// wraps at word boundaries, which for a word of a megabyte takes minutes. A text
// holding a word longer than a thousand characters is wrapped anywhere, every
// other text at its word boundaries, whatever changes the text.
TEST(MultiLineTextBoxTest, OnlyATextWithAVeryLongWordIsWrappedAnywhere) {
    constexpr auto kWords = QTextOption::WrapAtWordBoundaryOrAnywhere;
    constexpr auto kAnywhere = QTextOption::WrapAnywhere;
    const QString words = QStringLiteral("several words that cannot possibly fit on one line ");
    MultiLineTextBox box;
    MultiLineTextBox other;
    box.resize(120, 200);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const auto selectFrom = [&](int from, int length) {
        box.setSelStart(from);
        box.setSelLength(length);
    };
    // The mode is what the box must have after the change. The steps run in order on one box and
    // build on each other: the Backspace, for instance, only rejoins the word because the caret
    // still stands behind the space typed before it.
    struct Step {
        const char* what;
        std::function<void()> change;
        QTextOption::WrapMode mode;
    };
    const Step steps[] = {
        {"words", [&] { box.setText(words + words); }, kWords},
        {"a word of 1000 characters", [&] { box.setText(words + QString(1000, u'x')); }, kWords},
        {"a word of 1001 characters",
         [&] { box.setText(words + QString(1001, u'x') + "\r\n" + words); }, kAnywhere},
        {"a space typed into it",
         [&] {
             // The words end in a space, so their length is where the long word starts. The space
             // at 500 cuts the 1001 letters into 500 and 501, both short enough to be wrapped at
             // word boundaries again.
             box.setSelStart(int(words.size()) + 500);
             QTest::keyClick(&box, Qt::Key_Space);
         },
         kWords},
        {"the space taken out again", [&] { QTest::keyClick(&box, Qt::Key_Backspace); }, kAnywhere},
        {"a line break typed into it",
         [&] {
             // A line break ends a word just as a space does: the 1001 letters become 10 and 991.
             box.setSelStart(int(words.size()) + 10);
             QTest::keyClick(&box, Qt::Key_Return);
         },
         kWords},
        {"a long word pasted",
         [&] {
             box.setText(words);
             QApplication::clipboard()->setText(QString(5000, u'p'));
             putCaretAtEnd(box);
             QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
         },
         kAnywhere},
        {"the long word deleted",
         [&] {
             // The selection covers the pasted word exactly, so only the short words before it
             // remain.
             selectFrom(int(words.size()), 5000);
             QTest::keyClick(&box, Qt::Key_Delete);
         },
         kWords},
        {"a long word typed at the end of another",
         [&] {
             // The word set here has the 1000 letters that are still allowed, so the single key is
             // what takes it over the limit.
             box.setText(words + QString(1000, u'x'));
             putCaretAtEnd(box);
             QTest::keyClicks(&box, "y");
         },
         kAnywhere},
        {"words set over it", [&] { box.setText(words); }, kWords},
        {"a long word's text taken from another box",
         [&] {
             // The other box now wraps anywhere because of its own long word. Taking its text
             // moves the word here and leaves that box empty, which has to bring it back to word
             // boundaries as well.
             other.setText(QString(3000, u'o'));
             box.takeTextOf(other);
         },
         kAnywhere},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(box.wordWrapMode(), step.mode) << step.what;
        // Checked after every step, though only the last one touches the other box, so a mode that
        // leaked from one box to the other would show at once.
        EXPECT_EQ(other.wordWrapMode(), kWords) << step.what << ": the box left empty";
    }
    // Wrapped anywhere, the long word still shows whole, over many lines.
    QCoreApplication::processEvents();
    EXPECT_GT(box.document()->firstBlock().layout()->lineCount(), 10);
}

// 94 of 95 places are used, so the first key fills the box and the second is refused.
TEST(SingleLineTextBoxTest, TheCharacterAfterTheMaximumCannotBeTyped) {
    SingleLineTextBox box;
    box.setMaxLength(95);
    box.setText(QString(94, u't'));
    box.setSelStart(94);
    QTest::keyClicks(&box, "ab");
    EXPECT_EQ(box.text(), QString(94, u't') + u'a');
}

// The title is far longer than the maximum of 45 and has to come back whole. The maximum then only
// stops the key that follows.
TEST(SingleLineTextBoxTest, CodeMaySetMoreThanTheMaximum) {
    SingleLineTextBox box;
    box.setMaxLength(45);
    const QString longTitle(40000, u'c');
    box.setText(longTitle);
    EXPECT_EQ(box.text(), longTitle);
    box.setSelStart(box.textLength());
    QTest::keyClicks(&box, "d");
    EXPECT_EQ(box.text(), longTitle);
}

class SingleLinePaste : public testing::TestWithParam<PasteCase> {};

TEST_P(SingleLinePaste, InsertsWhatFits) {
    expectPasteFits<SingleLineTextBox>(GetParam());
}

// In "repeated" the pasted letters are the same as those around them, so the text alone cannot
// tell where they went in; the caret at 4, two behind its start, does.
INSTANTIATE_TEST_SUITE_P(
    Cases, SingleLinePaste,
    testing::Values(PasteCase{"fits", u"12345678", 8, 0, u"ab", 10, u"12345678ab", 10},
                    PasteCase{"cut", u"12345678", 8, 0, u"abcdef", 10, u"12345678ab", 10},
                    PasteCase{"inside", u"1234", 2, 0, u"abcdefgh", 6, u"12ab34", 4},
                    PasteCase{"repeated", u"aaaa", 2, 0, u"aaaa", 6, u"aaaaaa", 4},
                    PasteCase{"overSelection", u"1234567890", 2, 3, u"abcdef", 10, u"12abc67890",
                              5},
                    PasteCase{"full", u"1234567890", 10, 0, u"abc", 10, u"1234567890", 10}),
    [](const testing::TestParamInfo<PasteCase>& param) { return std::string(param.param.name); });

// Two calls of setText count as 2 even with the same text. "c" and "d" bring the count to 4 and
// fill the box, so neither "e" nor the paste adds to it, and Backspace makes it 5.
TEST(SingleLineTextBoxTest, OneChangeForEachKeyAndEachSetTextAndNoneForARefusal) {
    SingleLineTextBox box;
    box.setMaxLength(4);
    QSignalSpy changes(&box, &SingleLineTextBox::changed);
    box.setText("ab");
    box.setText("ab");
    EXPECT_EQ(changes.count(), 2);

    box.setSelStart(2);
    QTest::keyClicks(&box, "cde"); // "e" is refused
    EXPECT_EQ(box.text(), "abcd");
    EXPECT_EQ(changes.count(), 4);

    QApplication::clipboard()->setText("zz");
    box.paste(); // nothing fits
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(box.text(), "abcd");

    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(changes.count(), 5);
}

TEST(SingleLineTextBoxTest, CaretAndSelection) {
    SingleLineTextBox box;
    box.setText("Category 1");
    EXPECT_EQ(box.selStart(), 0);
    box.setSelStart(9);
    // Only one character follows place 9, so the length asked for is cut from 5 to 1. The typed
    // digit then replaces just the "1" and leaves the caret at 10.
    box.setSelLength(5);
    EXPECT_EQ(box.selStart(), 9);
    EXPECT_EQ(box.selLength(), 1);
    QTest::keyClicks(&box, "2");
    EXPECT_EQ(box.text(), "Category 2");
    EXPECT_EQ(box.selStart(), 10);
}

} // namespace

// The closing quote (E2 80 9D) shares two of its three bytes with the line separator (E2 80 A8),
// so only a match on all three tells them apart. The literal is split before the "5" because a hex
// escape would otherwise take the digit in as part of its number.
TEST(MultiLineTextBoxTest, SoftAndHardLineBreaksAreBothCrLf) {
    platform::MultiLineTextBox box;
    // The euro sign starts with the same byte as the line separators do.
    const QString text = QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"
                                           "5\r\n\r\nline\xE2\x80\x9D");
    box.setText(text);
    QTextCursor cursor = box.textCursor();
    cursor.movePosition(QTextCursor::End);
    // Put in through a cursor, the separator reaches the document without a key press, and still
    // has to read back as CR LF.
    cursor.insertText(QString(QChar::LineSeparator) + "after shift+enter");
    EXPECT_EQ(box.text(), text + "\r\nafter shift+enter");
}

// The box keeps its own copy of the document's text. Every kind of change must
// keep it equal to the document's, or a save would write a text the user never had.
TEST(MultiLineTextBoxTest, DocumentTextFollowsEveryKindOfChange) {
    MultiLineTextBox box;
    // These are places in the document, where a break counts as one, unlike the selStart of the
    // box. The edits made through such a cursor change the document directly and pass by the key
    // handling of the box.
    const auto cursorAt = [&](int from, int to) {
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        return cursor;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps share one box and its undo history, so their order matters: the undo and redo
    // steps work on the edits just above them. The bold step changes no character, but the
    // document may report it as a change of that stretch, and the copy has to come through it
    // equal.
    const Step steps[] = {
        {"set", [&] { box.setText(noteText(2000)); }},
        {"type in the middle",
         [&] {
             box.setTextCursor(cursorAt(40, 40));
             QTest::keyClicks(&box, "typed");
         }},
        {"Enter and Shift+Enter",
         [&] {
             QTest::keyClick(&box, Qt::Key_Return);
             QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
         }},
        {"backspace and delete",
         [&] {
             QTest::keyClick(&box, Qt::Key_Backspace);
             QTest::keyClick(&box, Qt::Key_Delete);
         }},
        {"delete a selection across lines", [&] { cursorAt(10, 100).removeSelectedText(); }},
        {"insert a short text with breaks", [&] { cursorAt(5, 5).insertText("a\nb\u2028c"); }},
        {"replace a selection with a long text",
         [&] { cursorAt(20, 30).insertText(QString(300, u'L')); }},
        {"bold over a stretch",
         [&] {
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             cursorAt(0, 1500).mergeCharFormat(bold);
         }},
        {"undo", [&] { box.undo(); }},
        {"undo again", [&] { box.undo(); }},
        {"redo", [&] { box.redo(); }},
        {"input method commit",
         [&] {
             QInputMethodEvent commit;
             commit.setCommitString(QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
             QCoreApplication::sendEvent(&box, &commit);
         }},
        {"select all and type",
         [&] {
             box.selectAll();
             QTest::keyClicks(&box, "new");
         }},
        {"clear", [&] { box.clear(); }},
    };
    for (const Step& step : steps) {
        step.change();
        // The raw text keeps paragraph breaks and line separators apart, where text() turns both
        // into CR LF, so a mix-up of the two shows here. The test stops at the first difference,
        // since the later steps would only carry it on.
        ASSERT_EQ(box.documentText(), box.document()->toRawText()) << step.what;
    }
}

namespace {

// One key event carries the whole text. QTest::keyClicks would send an emoji as two events with
// half a surrogate pair in each, which is not how a keyboard delivers it.
void typeText(QWidget* box, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
}

// A commit without any composing text before it, the way an input method delivers a finished
// character.
void commitText(QWidget* box, const QString& text) {
    QInputMethodEvent compose;
    compose.setCommitString(text);
    QApplication::sendEvent(box, &compose);
}

void pasteText(QWidget* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    // Anything that is not a single-line box is taken to be a multi-line one without a check, so
    // no other widget may be passed in.
    if (auto* line = qobject_cast<SingleLineTextBox*>(box))
        line->paste();
    else
        static_cast<MultiLineTextBox*>(box)->paste();
}

struct InsertCase {
    const char* name;
    std::function<void(QWidget*, const QString&)> insert;
};

} // namespace

// Whichever way the user puts text in, it goes in as it is, in any script; the
// maximum takes whole characters as the user sees them or none. Text set by
// code is never cut.
template <class Box> void expectInsertsKeptWhole() {
    // The maximum is 7 and the first text takes 3, so the emoji brings it to 5. The thumbs-up
    // alone would fit in the two places left but its skin tone would not, so neither goes in. The
    // "e" and its accent then fill the box to 7.
    const InsertCase ways[] = {
        {"typed", typeText}, {"composed", commitText}, {"pasted", pasteText}};
    for (const InsertCase& way : ways) {
        SCOPED_TRACE(way.name);
        Box box;
        box.setMaxLength(7);
        box.setText(QString::fromUtf16(u"\u65E5ab"));
        box.setSelStart(3);
        way.insert(&box, QString::fromUtf16(u"\U0001F600"));
        EXPECT_EQ(box.text(), QString::fromUtf16(u"\u65E5ab\U0001F600"));
        // A thumbs-up with its skin tone takes four places; two are left.
        way.insert(&box, QString::fromUtf16(u"\U0001F44D\U0001F3FD"));
        EXPECT_EQ(box.text(), QString::fromUtf16(u"\u65E5ab\U0001F600"));
        // An "e" with its combining accent takes two.
        way.insert(&box, QString::fromUtf16(u"e\u0301"));
        EXPECT_EQ(box.text(), QString::fromUtf16(u"\u65E5ab\U0001F600e\u0301"));
        EXPECT_EQ(box.selStart(), 7);
        box.setText(QString(20, 'x'));
        EXPECT_EQ(box.textLength(), 20) << "code sets any text";
    }
}

TEST(MultiLineTextBoxTest, WhatTheUserPutsInIsKeptAndCutWhole) {
    expectInsertsKeptWhole<MultiLineTextBox>();
}

TEST(SingleLineTextBoxTest, WhatTheUserPutsInIsKeptAndCutWhole) {
    expectInsertsKeptWhole<SingleLineTextBox>();
}

// "a", the break and the next character take 4 of the 8 places. The two people joined by U+200D
// are one character of 2 + 1 + 2 = 5 units and would make 9, so the cut falls before them. The "b"
// behind them is dropped too, although it would fit: a paste keeps its beginning, not whatever
// fits.
TEST(MultiLineTextBoxTest, APasteCutToFitEndsBetweenCharacters) {
    MultiLineTextBox box;
    box.setMaxLength(8);
    pasteText(&box, QString::fromUtf16(u"a\r\n\u4E2D\U0001F468\u200D\U0001F469b"));
    EXPECT_EQ(box.text(), QString::fromUtf16(u"a\r\n\u4E2D"));
}

// A box whose maximum counts UTF-8 bytes, as a record's room counts a title
// Windows-1252 cannot hold: what the user puts in is cut to whole characters
// that fit that count.
TEST(SingleLineTextBoxTest, ALengthMeasureCountsTheMaximum) {
    const InsertCase ways[] = {
        {"typed", typeText}, {"composed", commitText}, {"pasted", pasteText}};
    for (const InsertCase& way : ways) {
        SCOPED_TRACE(way.name);
        SingleLineTextBox box;
        box.setMaxLength(8);
        // The first character takes three bytes, "a" and "b" one each, so 5 of the 8 are used. The
        // "é" makes 7, "c" makes 8, and "d" is refused.
        box.setLengthMeasure([](QStringView text) { return text.toUtf8().size(); });
        way.insert(&box, QString::fromUtf16(u"\u65E5"));
        way.insert(&box, "a");
        way.insert(&box, "b");
        EXPECT_EQ(box.text(), QString::fromUtf16(u"\u65E5ab"));
        // Three bytes left: not the four of an emoji, but the two of an "é".
        way.insert(&box, QString::fromUtf16(u"\U0001F600"));
        EXPECT_EQ(box.text(), QString::fromUtf16(u"\u65E5ab"));
        way.insert(&box, QString::fromUtf16(u"\u00E9"));
        EXPECT_EQ(box.text(), QString::fromUtf16(u"\u65E5ab\u00E9"));
        way.insert(&box, "c");
        way.insert(&box, "d");
        EXPECT_EQ(box.text(), QString::fromUtf16(u"\u65E5ab\u00E9c"));
        // The measure only decides what fits. The caret still counts UTF-16 units, 5 here against
        // 8 bytes.
        EXPECT_EQ(box.selStart(), 5);
    }
}

// What a box holds after taking another's text, against a box given the same
// text by setText: the donor's text as it was set, then typed into or pasted to.
struct TakeCase {
    const char* name;
    // Runs on the donor after its text is set and before it is handed over.
    std::function<void(MultiLineTextBox&)> edit;
};

class TakeText : public testing::TestWithParam<TakeCase> {};

TEST_P(TakeText, IsSettingTheTextWithoutTheOtherBoxsHistory) {
    // Shown wider than the box that takes its text, as the wizard's preview is.
    auto donor = std::make_unique<MultiLineTextBox>();
    donor->resize(400, 200);
    donor->setText(noteText(3000));
    donor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(donor.get()));
    GetParam().edit(*donor);
    const QString expected = donor->text();

    MultiLineTextBox reference;
    MultiLineTextBox box;
    // Both boxes get the same font, width and old text, so whatever differs later comes from
    // taking the text instead of setting it. The old text also shows that it is replaced and not
    // added to.
    for (MultiLineTextBox* b : {&reference, &box}) {
        b->setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
        b->resize(120, 200);
        b->setText("before");
    }
    reference.setText(expected);
    // The spies start only now, so the earlier setText calls are not counted. The donor reports a
    // change as well, because it loses its text.
    QSignalSpy boxChanges(&box, &MultiLineTextBox::changed);
    QSignalSpy donorChanges(donor.get(), &MultiLineTextBox::changed);
    box.takeTextOf(*donor);

    EXPECT_EQ(boxChanges.count(), 1);
    EXPECT_EQ(donorChanges.count(), 1);
    EXPECT_EQ(box.text(), expected);
    // Compares the raw text, where a line separator carried over from the donor would differ from
    // the paragraph break that setText makes of CR LF.
    EXPECT_EQ(box.documentText(), reference.documentText());
    EXPECT_EQ(box.textLength(), reference.textLength());
    EXPECT_EQ(box.selStart(), 0);
    // The font must be the one of this box and not that of the donor, or the text would be laid
    // out in the wrong one.
    EXPECT_EQ(box.document()->defaultFont(), box.font());
    EXPECT_TRUE(donor->text().isEmpty());
    // An undo here could otherwise bring back edits made in the other box.
    EXPECT_FALSE(box.document()->isUndoAvailable());

    // The lines wrap at this box's width, in this box's font.
    reference.show();
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reference));
    EXPECT_EQ(box.document()->firstBlock().layout()->lineCount(),
              reference.document()->firstBlock().layout()->lineCount());

    // Both boxes go on without the other: the donor gone, typing is followed.
    QTest::keyClicks(donor.get(), "ab");
    EXPECT_EQ(donor->text(), "ab");
    // The donor is destroyed before the box is typed into and painted again, so anything in the
    // box that still leaned on it would show.
    donor.reset();
    putCaretAtEnd(box);
    QTest::keyClicks(&box, "Z");
    box.repaint();
    EXPECT_EQ(box.text(), expected + "Z");
    // One change for the text taken over and one for the "Z".
    EXPECT_EQ(boxChanges.count(), 2);
}

// The edits leave the donor in different states: just set, typed into with a break, and holding a
// line separator at its very start. The expected text is read after the edit, so each case is
// compared with what the donor really held.
INSTANTIATE_TEST_SUITE_P(
    Edits, TakeText,
    testing::Values(TakeCase{"asSet", [](MultiLineTextBox&) {}},
                    TakeCase{"typedInto",
                             [](MultiLineTextBox& box) {
                                 box.setSelStart(5);
                                 QTest::keyClicks(&box, "typed");
                                 QTest::keyClick(&box, Qt::Key_Return);
                             }},
                    // A pasted line separator is a break of its own once taken.
                    TakeCase{"lineSeparator",
                             [](MultiLineTextBox& box) {
                                 QTextCursor(box.document()).insertText(u"a\u2028b"_qs);
                             }}),
    [](const testing::TestParamInfo<TakeCase>& param) { return std::string(param.param.name); });

/*
 * Checks how Qt keys and modifiers turn into numeric key codes. A table of single cases and two
 * loops over the letters and digits call the function that takes a key and its modifiers. A small
 * widget receives simulated key events instead and passes them to the overload that takes the
 * event, so both ways in are covered.
 */
#include "platform/keys.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int code;
};

// gtest finds this by argument lookup, so it has to stay in the namespace of KeyCase. std::hex
// sticks to the stream, hence the std::dec before the code.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "Qt key 0x" << std::hex << c.qtKey << " -> " << std::dec << c.code;
}

class KeyCodes : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyCodes, AreTheClassicVirtualKeyCodes) {
    EXPECT_EQ(platform::virtualKeyCode(GetParam().qtKey, GetParam().modifiers), GetParam().code);
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kPad = Qt::KeypadModifier;

// The keypad modifier can change the code: Key_Minus gives 109 with it and 189 without. A shifted
// character gives the code of its key, so Key_Exclam gives 49, the same as '1'. Keys without a
// code give 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodes,
    testing::Values(
        // The keys the Ctrl key scheme acts on.
        KeyCase{Qt::Key_Control, Qt::ControlModifier, 17}, KeyCase{Qt::Key_Return, kNone, 13},
        KeyCase{Qt::Key_Enter, kPad, 13}, KeyCase{Qt::Key_Delete, kNone, 46},
        KeyCase{Qt::Key_Escape, kNone, 27}, KeyCase{Qt::Key_C, Qt::ControlModifier, 67},
        KeyCase{Qt::Key_D, Qt::ControlModifier, 68}, KeyCase{Qt::Key_M, kNone, 77},
        KeyCase{Qt::Key_T, kNone, 84}, KeyCase{Qt::Key_F1, kNone, 112},
        // Others a window might look at.
        KeyCase{Qt::Key_Shift, Qt::ShiftModifier, 16}, KeyCase{Qt::Key_Alt, kNone, 18},
        KeyCase{Qt::Key_Backspace, kNone, 8}, KeyCase{Qt::Key_Tab, kNone, 9},
        KeyCase{Qt::Key_Space, kNone, 32}, KeyCase{Qt::Key_PageUp, kNone, 33},
        KeyCase{Qt::Key_Home, kNone, 36}, KeyCase{Qt::Key_Left, kNone, 37},
        KeyCase{Qt::Key_Down, kNone, 40}, KeyCase{Qt::Key_Insert, kNone, 45},
        KeyCase{Qt::Key_F12, kNone, 123}, KeyCase{Qt::Key_F24, kNone, 135},
        KeyCase{Qt::Key_5, kPad, 101}, KeyCase{Qt::Key_0, kPad, 96},
        KeyCase{Qt::Key_Asterisk, kPad, 106}, KeyCase{Qt::Key_Minus, kPad, 109},
        KeyCase{Qt::Key_Minus, kNone, 189}, KeyCase{Qt::Key_Exclam, Qt::ShiftModifier, 49},
        KeyCase{Qt::Key_Semicolon, kNone, 186}, KeyCase{Qt::Key_Period, kNone, 190},
        KeyCase{Qt::Key_unknown, kNone, 0}, KeyCase{Qt::Key_Launch0, kNone, 0}));

TEST(KeyCodesTest, LettersAndDigitsRunInOrder) {
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(platform::virtualKeyCode(Qt::Key_A + i), 'A' + i);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(platform::virtualKeyCode(Qt::Key_0 + i), '0' + i);
}

class KeyRecorder : public QWidget {
public:
    QList<int> down;

protected:
    // The base handler is not called, so each press adds one number and has no other effect.
    void keyPressEvent(QKeyEvent* event) override { down << platform::virtualKeyCode(event); }
};

TEST(KeyCodesTest, CtrlAndALetterTypedGiveTheCtrlCodeThenTheLetters) {
    KeyRecorder recorder;
    // Qt Test presses Ctrl first, as a person does.
    QTest::keyClick(&recorder, Qt::Key_N, Qt::ControlModifier);
    // The keypad modifier has no key of its own to press first, so this click adds just 13, where
    // the Ctrl click added 17 and 78.
    QTest::keyClick(&recorder, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(recorder.down, (QList<int>{17, 78, 13}));
}

} // namespace

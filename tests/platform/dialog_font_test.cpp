#include "platform/dialog_font.h"

#include "platform/twips.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

bool lettersFit(const QFont& font) {
    const double average = QFontMetricsF(font).horizontalAdvance(kLetters) / 52.0;
    return average <= 90.0 / platform::twipsPerPixelX();
}

// The dialogs' font is narrowed no more than it has to be: it is the widest
// stretch at which the letters fit, as trying every one from the widest down
// finds it.
TEST(DialogFontTest, AFontTooWideIsNarrowedJustEnough) {
    const QFont chosen = platform::dialogFont();
    QFont font = chosen;
    font.setStretch(QFont::AnyStretch);
    int expected = QFont::AnyStretch;
    if (!lettersFit(font)) {
        for (expected = QFont::Unstretched - 1; expected > 50; --expected) {
            font.setStretch(expected);
            if (lettersFit(font))
                break;
        }
    }
    EXPECT_EQ(chosen.stretch(), expected);
    if (expected != 50) {
        EXPECT_TRUE(lettersFit(chosen));
    }
}

} // namespace

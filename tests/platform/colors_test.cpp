/*
 * Checks the conversion between 32-bit colour values and QColor, and the colours that widgets are
 * given and report. A value is either plain, with its channels in its bytes, or a system colour,
 * which is looked up in the application's palette. Two parameterised suites run one table row per
 * test for these two kinds. The later tests set colours on widgets and look at the reported value,
 * at the palette and at pixels actually painted.
 */
#include "platform/colors.h"
#include "platform/text_box.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct PlainCase {
    std::uint32_t value;
    QColor color;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlainCase. Hex makes a failing value readable byte by byte.
void PrintTo(const PlainCase& c, std::ostream* os) {
    *os << "0x" << std::hex << c.value;
}

class PlainColors : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainColors, AreBlueGreenRedFromTheTopByteDown) {
    EXPECT_EQ(platform::toQColor(GetParam().value), GetParam().color);
    EXPECT_EQ(platform::fromQColor(GetParam().color), GetParam().value);
}

// 0x00123456 tells the three channels apart in one value: the lowest byte 0x56 is red, 0x34 is
// green and 0x12 is blue.
INSTANTIATE_TEST_SUITE_P(Values, PlainColors,
                         testing::Values(PlainCase{0x00000000u, QColor(0, 0, 0)},
                                         PlainCase{0x000000FFu, QColor(255, 0, 0)},
                                         PlainCase{0x0000FF00u, QColor(0, 255, 0)},
                                         PlainCase{0x00FF0000u, QColor(0, 0, 255)},
                                         PlainCase{0x00123456u, QColor(0x56, 0x34, 0x12)},
                                         PlainCase{0x00FFFFFFu, QColor(255, 255, 255)}));

struct SystemCase {
    std::uint32_t value;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

void PrintTo(const SystemCase& c, std::ostream* os) {
    *os << "0x" << std::hex << c.value;
}

class SystemColors : public testing::TestWithParam<SystemCase> {};

TEST_P(SystemColors, AreTakenFromTheApplicationPalette) {
    const SystemCase& c = GetParam();
    EXPECT_TRUE(platform::isSystemColor(c.value));
    EXPECT_EQ(platform::toQColor(c.value), QApplication::palette().color(c.group, c.role));
}

// The group counts as well as the role: 0x80000011 and kWindowText both use the role Text, one
// from the Disabled group and one from the Active group.
INSTANTIATE_TEST_SUITE_P(
    Values, SystemColors,
    testing::Values(SystemCase{platform::kWindowBackground, QPalette::Active, QPalette::Base},
                    SystemCase{platform::kWindowText, QPalette::Active, QPalette::Text},
                    SystemCase{0x8000000Fu, QPalette::Active, QPalette::Button},     // button face
                    SystemCase{0x80000012u, QPalette::Active, QPalette::ButtonText}, // button text
                    SystemCase{0x8000000Du, QPalette::Active, QPalette::Highlight},
                    SystemCase{0x8000000Eu, QPalette::Active, QPalette::HighlightedText},
                    SystemCase{0x80000011u, QPalette::Disabled, QPalette::Text}, // grey text
                    SystemCase{0x80000018u, QPalette::Active, QPalette::ToolTipBase}));

TEST(ColorsTest, AColourTakenBackFromTheScreenIsAlwaysPlain) {
    // A QColor holds channels and no trace of the system value it came from, so the way back can
    // give just a plain value.
    const std::uint32_t value =
        platform::fromQColor(platform::toQColor(platform::kWindowBackground));
    EXPECT_FALSE(platform::isSystemColor(value));
    EXPECT_EQ(platform::toQColor(value), QApplication::palette().color(QPalette::Base));
}

TEST(ColorsTest, AWidgetNeverGivenAColourReportsTheSystemDefaults) {
    QWidget widget;
    EXPECT_EQ(platform::foreColor(&widget), platform::kWindowText);
    EXPECT_EQ(platform::backColor(&widget), platform::kWindowBackground);
}

TEST(ColorsTest, AWidgetCarriesTheValueItWasGivenSystemColoursIncluded) {
    QWidget widget;
    // One widget takes all the values in turn, so each must replace the one before. The last,
    // 0x00000000, is black and must not be mistaken for a colour that was not given.
    for (std::uint32_t value :
         {0x000000FFu, platform::kWindowBackground, 0x8000000Fu, 0x00000000u}) {
        platform::setBackColor(&widget, value);
        platform::setForeColor(&widget, value);
        EXPECT_EQ(platform::backColor(&widget), value);
        EXPECT_EQ(platform::foreColor(&widget), value);
    }
}

QColor centrePixel(QWidget* widget) {
    // grab() renders the widget without showing it. The centre is worked out from the image's own
    // size, which differs from the widget's on a scaled display.
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

TEST(ColorsTest, TheBackgroundShowsInTextBoxesAndLabels) {
    platform::MultiLineTextBox box;
    box.resize(120, 80);
    platform::setBackColor(&box, 0x0000FF00u);
    EXPECT_EQ(centrePixel(&box), QColor(0, 255, 0));

    QWidget window;
    auto* label = new QLabel(&window);
    label->resize(60, 30);
    platform::setBackColor(label, 0x00FF0000u);
    EXPECT_EQ(centrePixel(label), QColor(0, 0, 255));

    // Back to the system colour: the palette's own colour shows again.
    platform::setBackColor(&box, platform::kWindowBackground);
    EXPECT_EQ(centrePixel(&box), QApplication::palette().color(QPalette::Base));
}

TEST(ColorsTest, TheTextColourIsWhatTheWidgetDrawsTextWith) {
    platform::MultiLineTextBox box;
    platform::setForeColor(&box, 0x000000FFu);
    EXPECT_EQ(box.palette().color(QPalette::Text), QColor(255, 0, 0));
    // A label draws its text with the role WindowText, a text box with Text, so the colour has to
    // reach a different role here. The expected colour still comes from the application's Text,
    // which is what kWindowText stands for.
    QLabel label;
    platform::setForeColor(&label, platform::kWindowText);
    EXPECT_EQ(label.palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::Text));
}

} // namespace

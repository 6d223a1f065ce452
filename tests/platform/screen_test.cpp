/*
 * Checks the screen measures, the centring of a window and the font list against what Qt reports
 * for the same screen and fonts. Sizes go through twips and back to pixels, so the conversion is
 * tested along with them. The font tests feed made-up family names to knownFontNames() and then
 * compare screenFonts() with the system's own families.
 */
#include "platform/screen.h"
#include "platform/twips.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ScreenTest, TheScreenSizeIsTheWholePrimaryScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(platform::toPixelsX(platform::screenWidthTwips()), screen.width());
    EXPECT_EQ(platform::toPixelsY(platform::screenHeightTwips()), screen.height());
}

TEST(ScreenTest, ACentredWindowHasItsFrameInTheMiddleOfTheScreen) {
    // The expected left edge below is worked out from the window's width alone, so the test starts
    // from empty frame margins.
    platform::setLastFrameMargins({});
    QWidget window;
    // The splash window's size.
    platform::setWindowRectTwips(&window, {0, 0, 3435, 2385});
    platform::centreOnScreen(&window);
    const int width = platform::windowWidthTwips(&window);
    // Windows sit on whole pixels, but read back the twips they were given.
    const int left = (platform::screenWidthTwips() - width) / 2;
    EXPECT_EQ(platform::windowLeftTwips(&window), left);
    EXPECT_EQ(window.x(), platform::toPixelsX(left));
    EXPECT_EQ(platform::windowHeightTwips(&window), 2385);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::center() rounds to a whole pixel (a width of 4 starting at 0 gives 1), so the two
    // centres may differ by one pixel though the window is in the middle.
    const QPoint offCentre = window.frameGeometry().center() - screen.center();
    EXPECT_LE(std::abs(offCentre.x()), 1);
    EXPECT_LE(std::abs(offCentre.y()), 1);
}

TEST(ScreenTest, TheFontListIsSortedAndHoldsTheDefaultFont) {
    const QStringList fonts = platform::screenFonts();
    ASSERT_FALSE(fonts.isEmpty());
    for (qsizetype i = 1; i < fonts.size(); ++i)
        EXPECT_LE(QString::compare(fonts[i - 1], fonts[i], Qt::CaseInsensitive), 0)
            << fonts[i - 1].toStdString() << " before " << fonts[i].toStdString();
    // The DejaVu fonts the tests install, in the order a font box shows them.
    const QStringList known{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"};
    // Filled in the order of the list, so the one comparison below fails on a missing font, a
    // repeated one or a wrong order.
    QStringList seen;
    for (const QString& font : fonts) {
        if (known.contains(font))
            seen << font;
    }
    EXPECT_EQ(seen, known);
    EXPECT_TRUE(fonts.contains(QFontInfo(QGuiApplication::font()).family()));
}

TEST(ScreenTest, FontNamesShowWithoutFoundryTagsEachOnce) {
    const struct {
        const char* name;
        QStringList families;
        QStringList shown;
    } cases[] = {
        {"two foundries of one family", {"C059 [UKWN]", "C059 [urw]"}, {"C059"}},
        {"a foundry with a blank in its tag",
         {"Nimbus Sans [URW ]", "Nimbus Sans [urw]"},
         {"Nimbus Sans"}},
        {"sorted without regard to case", {"zeta", "Alpha [x]", "beta"}, {"Alpha", "beta", "zeta"}},
        {"brackets that are no tag", {"Font [Bold] Pro", "[Mono]"}, {"[Mono]", "Font [Bold] Pro"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::knownFontNames(c.families), c.shown) << c.name;

    // The system's own fonts: a family that several foundries make is offered
    // once, by its name.
    const QStringList fonts = platform::screenFonts();
    EXPECT_EQ(QSet<QString>(fonts.begin(), fonts.end()).size(), fonts.size());
    // A blank and one pair of brackets at the very end: "C059 [urw]" becomes "C059", while
    // "[Mono]" has no blank before it and "Font [Bold] Pro" does not end in a bracket, so both
    // stay whole.
    const QRegularExpression tag(R"( \[[^\[\]]*\]$)");
    for (const QString& family : QFontDatabase::families()) {
        QString plain = family;
        plain.remove(tag);
        EXPECT_TRUE(fonts.contains(plain)) << family.toStdString();
        if (plain != family) {
            EXPECT_FALSE(fonts.contains(family)) << family.toStdString();
        }
    }
}

} // namespace

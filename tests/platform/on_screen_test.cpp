/*
 * Checks where a window goes when its wanted place is out of reach. The table feeds made-up
 * screens and windows to a function that works on rectangles alone, so it does not depend on the
 * monitors present. The later tests use the machine's own screens, and real widgets whose places
 * are given in twips.
 */
#include "platform/on_screen.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

// Failing comparisons show a rectangle as its place and size.
inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

// Two monitors side by side, the second a smaller one to the right, aligned at the top.
const QRect kLeftScreen(0, 0, 1280, 1024);
// Covers x from 1280 to 2303 and ends 256 pixels higher than the left one.
const QRect kRightScreen(1280, 0, 1024, 768);

TEST(OnScreenTest, AWindowMostlyOffEveryScreenMovesOntoTheNearestOne) {
    // A window stays put if enough of it shows: at x 1130, 150 of its 300 columns are on the left
    // screen. At y 950 just 74 of 200 rows show, so it moves up to 1024 - 200 = 824.
    const struct {
        const char* name;
        QRect window;
        QList<QRect> screens;
        // A moved window ends flush with the edge it was beyond: far right gives 1280 - 300 = 980,
        // and beyond the second screen gives 2304 - 300 = 2004 and 768 - 200 = 568. The other
        // coordinate is kept if it fits. A window larger than the screen is cut to the screen's
        // size, and without screens nothing changes.
        QRect reachable;
    } cases[] = {
        {"on the screen", {100, 50, 300, 200}, {kLeftScreen}, {100, 50, 300, 200}},
        {"half off the right edge", {1130, 50, 300, 200}, {kLeftScreen}, {1130, 50, 300, 200}},
        {"across two screens",
         {1180, 50, 300, 200},
         {kLeftScreen, kRightScreen},
         {1180, 50, 300, 200}},
        {"far right", {2184, 100, 300, 200}, {kLeftScreen}, {980, 100, 300, 200}},
        {"far below", {100, 2000, 300, 200}, {kLeftScreen}, {100, 824, 300, 200}},
        {"negative", {-2185, -333, 300, 200}, {kLeftScreen}, {0, 0, 300, 200}},
        {"mostly off the bottom edge", {400, 950, 300, 200}, {kLeftScreen}, {400, 824, 300, 200}},
        {"on a second screen that is there",
         {1500, 300, 300, 200},
         {kLeftScreen, kRightScreen},
         {1500, 300, 300, 200}},
        {"on a second screen that is gone",
         {1500, 300, 300, 200},
         {kLeftScreen},
         {980, 300, 300, 200}},
        {"beyond the second screen",
         {2600, 900, 300, 200},
         {kLeftScreen, kRightScreen},
         {2004, 568, 300, 200}},
        {"larger than the screen it goes to",
         {3000, 0, 1500, 1200},
         {kLeftScreen},
         {0, 0, 1280, 1024}},
        {"a screen that does not start at 0,0",
         {0, 0, 300, 200},
         {QRect(-1024, 0, 1024, 768)},
         {-300, 0, 300, 200}},
        {"no screens", {5000, 5000, 300, 200}, {}, {5000, 5000, 300, 200}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::reachablePlace(c.window, c.screens), c.reachable) << c.name;
    }
}

TEST(OnScreenTest, TheScreensAreasAreThoseOfEveryScreen) {
    const QList<QRect> areas = platform::availableScreenAreas();
    ASSERT_EQ(areas.size(), QGuiApplication::screens().size());
    // The primary screen comes first. Its available area can be smaller than its geometry, so the
    // check is for containment.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(areas.front()));
}

TEST(OnScreenTest, AWindowIsMovedOnlyWhenItCannotBeReached) {
    // With empty margins, the places expected below follow from the window's own size.
    platform::setLastFrameMargins({});
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget reachable;
    // 4000 twips is no whole number of pixels: a window left in place says so.
    platform::setWindowRectTwips(&reachable, {1003, 1500, 4500, 4000});
    platform::keepReachable(&reachable);
    EXPECT_EQ(platform::windowLeftTwips(&reachable), 1003);
    EXPECT_EQ(platform::windowTopTwips(&reachable), 1500);
    EXPECT_EQ(platform::windowHeightTwips(&reachable), 4000);

    QWidget farRight;
    platform::setWindowRectTwips(&farRight, {32767, 1500, 4500, 3000});
    platform::keepReachable(&farRight);
    // QRect::right() is the last column inside the screen, so the edge is one further. The 300 is
    // the window's width in pixels: 4500 twips at 15 to the pixel.
    EXPECT_EQ(platform::windowLeftTwips(&farRight), platform::toTwipsX(screen.right() + 1 - 300));
    EXPECT_EQ(platform::windowTopTwips(&farRight), 1500);
    EXPECT_EQ(platform::windowWidthTwips(&farRight), 4500);
    EXPECT_EQ(platform::windowHeightTwips(&farRight), 3000);
}

} // namespace

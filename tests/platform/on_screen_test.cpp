/*
 * Checks how a window that would open out of reach is brought back onto a screen, and how one that
 * would cover the corner of another window is shifted clear of it. The first four tests hand
 * made-up screens and rectangles in pixels to the placing functions, so their results do not
 * depend on the monitors of the machine. The last two use the screens of the running application
 * and so need a primary screen; the final one goes through real widgets, whose places are set and
 * read back in twips.
 */
#include "platform/on_screen.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

// Failing comparisons show a rectangle as its place and size.
inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

// Two monitors side by side, the second a smaller one to the right, aligned at the top.
const QRect kLeftScreen(0, 0, 1280, 1024);
// Its far edges lie at x 2304 and y 768, so a 300x200 window pushed into its lower right corner
// lands at 2004,568.
const QRect kRightScreen(1280, 0, 1024, 768);

// A window with half its width in view stays (150 of 300 pixels at x 1130), while one showing 74
// of its 200 rows at y 950 is pulled up to 1024 - 200 = 824. A coordinate that already fits is
// kept, and the size shrinks only when the screen is smaller. With no screens the window comes
// back as it was.
TEST(OnScreenTest, AWindowMostlyOffEveryScreenMovesOntoTheNearestOne) {
    const struct {
        const char* name;
        QRect window;
        QList<QRect> screens;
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

// A corner counts as taken when another is near it, not only when they are equal: 990,90 is 10
// pixels from 980,100 on both axes and still sends the window one step of 24 away, to 956,124.
TEST(OnScreenTest, AMovedWindowCascadesClearOfTheCornersOfOthers) {
    const QRect screen(0, 0, 1280, 1024);
    const struct {
        const char* name;
        QRect place;
        QList<QPoint> taken;
        QPoint corner;
    } cases[] = {
        {"nothing else on screen", {980, 100, 300, 200}, {}, {980, 100}},
        {"the others well apart", {980, 100, 300, 200}, {{0, 0}, {500, 500}}, {980, 100}},
        // Pushed against the right edge: the cascade runs left and down.
        {"one already there", {980, 100, 300, 200}, {{980, 100}}, {956, 124}},
        {"one almost there", {980, 100, 300, 200}, {{990, 90}}, {956, 124}},
        {"two there, one after the other",
         {980, 100, 300, 200},
         {{980, 100}, {956, 124}},
         {932, 148}},
        // In the top left corner: right and down.
        {"at the top left", {0, 0, 300, 200}, {{0, 0}}, {24, 24}},
        // Against the bottom: up, starting over at the top once it passes it.
        {"at the bottom right", {980, 824, 300, 200}, {{980, 824}}, {956, 800}},
        {"a cascade already begun", {0, 10, 300, 200}, {{0, 10}, {24, 34}}, {48, 58}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::clearPlace(c.place, {screen, c.taken, 24}),
                  QRect(c.corner, c.place.size()))
            << c.name;
    }
}

TEST(OnScreenTest, ACascadeStartsOverWhereItLeavesTheScreen) {
    // Room for three places across and down: the fourth step starts over.
    const QRect screen(0, 0, 372, 272);
    const QRect place(0, 0, 300, 200);
    QList<QPoint> taken;
    for (int k = 0; k < 3; ++k)
        taken.append({24 * k, 24 * k});
    const QRect clear = platform::clearPlace(place, {screen, taken, 24});
    // Which place is chosen is left open. It has to lie wholly on the screen and be at least 24
    // pixels from each taken corner along one axis, hence the larger of the two distances below.
    EXPECT_TRUE(screen.contains(clear)) << clear.x() << "," << clear.y();
    for (const QPoint& corner : taken)
        EXPECT_GE(std::max(std::abs(clear.x() - corner.x()), std::abs(clear.y() - corner.y())), 24);
}

// The place fills the screen, so any step would leave it. The search has to end and hand the place
// back although its corner is taken.
TEST(OnScreenTest, AScreenWithNoFreePlaceKeepsThePlace) {
    const QRect screen(0, 0, 300, 200);
    const QRect place(0, 0, 300, 200);
    EXPECT_EQ(platform::clearPlace(place, {screen, {{0, 0}}, 24}), place);
}

// An available area leaves out panels and docks, so it lies within the full geometry of its screen
// and need not equal it. The area of the primary screen has to come first.
TEST(OnScreenTest, TheScreensAreasAreThoseOfEveryScreen) {
    const QList<QRect> areas = platform::availableScreenAreas();
    ASSERT_EQ(areas.size(), QGuiApplication::screens().size());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(areas.front()));
}

TEST(OnScreenTest, AWindowIsMovedOnlyWhenItCannotBeReached) {
    // Empty margins keep a window frame out of the sums, so the place expected below follows from
    // the widget's own 300 pixels.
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
    // QRect::right() is the last column inside, so the 1 gives the edge itself: on a screen from 0
    // to 1279 the window goes to 1280 - 300 = 980. The 300 pixels are the 4500 twips of its width
    // at 15 to a pixel.
    EXPECT_EQ(platform::windowLeftTwips(&farRight), platform::toTwipsX(screen.right() + 1 - 300));
    EXPECT_EQ(platform::windowTopTwips(&farRight), 1500);
    EXPECT_EQ(platform::windowWidthTwips(&farRight), 4500);
    EXPECT_EQ(platform::windowHeightTwips(&farRight), 3000);
}

} // namespace

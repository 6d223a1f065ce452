/*
 * Checks the conversion between pixels and twips, and the placing of widgets and windows in twips.
 * The window tests mostly build a Place from whole pixels, give it to a window, show it, and
 * compare both its frame in pixels and the twips read back. They share one process-wide value, the
 * last frame margins, from which the client size of a window not yet shown is worked out. The
 * fixture therefore clears it around each test, and some tests set a wrong value on purpose.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Guards the fixed numbers of the 96 dpi test: 1440 twips to the inch make 15 to the pixel only at
// that density. X and Y are converted apart, so both must match.
bool screenIs96Dpi() {
    return qFuzzyCompare(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96.0) &&
           qFuzzyCompare(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
}

TEST(TwipsTest, AWholeNumberOfPixelsSurvivesTheWayThroughTwips) {
    for (int pixels = -50; pixels <= 2000; ++pixels) {
        ASSERT_EQ(platform::toPixelsX(platform::toTwipsX(pixels)), pixels);
        ASSERT_EQ(platform::toPixelsY(platform::toTwipsY(pixels)), pixels);
    }
}

TEST(TwipsTest, TwipsComeBackToTheNearestPixel) {
    const double perPixel = platform::twipsPerPixelX();
    for (int twips : {0, 1, 7, 8, 15, 3435, 4000, 6345, 32767}) {
        const int back = platform::toTwipsX(platform::toPixelsX(twips));
        // Rounding to a pixel is off by at most half a pixel, and rounding back to whole twips
        // adds up to 0.5. At 15 twips per pixel the limit is 8: 4000 becomes 267 pixels and
        // returns as 4005.
        EXPECT_LE(std::abs(back - twips), perPixel / 2 + 0.5) << twips;
    }
}

TEST(TwipsTest, At96DpiAPixelIs15Twips) {
    if (!screenIs96Dpi())
        GTEST_SKIP() << "the screen is not at 96 dpi";
    struct Case {
        int twips;
        int pixels;
    };
    // 4000 / 15 is 266.67 and gives 267, so the result is rounded, not cut off. 7 and 8 lie on
    // either side of half a pixel, 7.5 twips.
    for (const Case c : {Case{15, 1}, Case{6345, 423}, Case{4000, 267}, Case{3435, 229},
                         Case{2385, 159}, Case{7, 0}, Case{8, 1}, Case{-15, -1}}) {
        EXPECT_EQ(platform::toPixelsX(c.twips), c.pixels) << c.twips;
        EXPECT_EQ(platform::toPixelsY(c.twips), c.pixels) << c.twips;
    }
    EXPECT_EQ(platform::toTwipsX(423), 6345);
}

TEST(TwipsTest, AControlIsPlacedInTwipsInsideItsWindow) {
    QWidget window;
    // The window owns and deletes the control. A child widget like this has no frame, so its
    // geometry is exactly the rectangle asked for.
    auto* control = new QWidget(&window);
    const int l = platform::toTwipsX(12), t = platform::toTwipsY(12);
    const int w = platform::toTwipsX(204), h = platform::toTwipsY(104);
    platform::setWidgetRectTwips(control, {l, t, w, h});
    EXPECT_EQ(control->geometry(), QRect(12, 12, 204, 104));
    EXPECT_EQ(platform::windowLeftTwips(control), l);
    EXPECT_EQ(platform::windowTopTwips(control), t);
    EXPECT_EQ(platform::windowWidthTwips(control), w);
    EXPECT_EQ(platform::windowHeightTwips(control), h);

    platform::setWindowHeightTwips(control, platform::toTwipsY(50));
    EXPECT_EQ(control->geometry(), QRect(12, 12, 204, 50));
}

// Window places in whole pixels, expressed in twips, so that they come back exactly.
struct Place {
    // In twips, for the outer window: width and height include the frame.
    int left, top, width, height;
};

Place pixelPlace(int left, int top, int width, int height) {
    return {platform::toTwipsX(left), platform::toTwipsY(top), platform::toTwipsX(width),
            platform::toTwipsY(height)};
}

Place placeOf(const QWidget* window) {
    return {platform::windowLeftTwips(window), platform::windowTopTwips(window),
            platform::windowWidthTwips(window), platform::windowHeightTwips(window)};
}

// The order the start-up places the main window in.
void placeOneByOne(QWidget* window, const Place& p) {
    // Each call sets one value while others may still be missing, so a value set early must
    // outlive the later calls.
    platform::setWindowTopTwips(window, p.top);
    platform::setWindowWidthTwips(window, p.width);
    platform::setWindowLeftTwips(window, p.left);
    platform::setWindowHeightTwips(window, p.height);
}

void expectPlace(const Place& actual, const Place& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

QRect pixelRect(const Place& p) {
    return {platform::toPixelsX(p.left), platform::toPixelsY(p.top), platform::toPixelsX(p.width),
            platform::toPixelsY(p.height)};
}

void showAndSettle(QWidget* window) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Handles events still queued by the showing, so that a correction of the place made in answer
    // to them is done before the test reads the window.
    QCoreApplication::processEvents();
}

class WindowPlaceTest : public testing::Test {
protected:
    // Each test starts as a fresh process does: no frame seen yet.
    void SetUp() override { platform::setLastFrameMargins({}); }
    void TearDown() override { platform::setLastFrameMargins({}); }
};

TEST_F(WindowPlaceTest, AWindowNotYetShownReportsThePlaceItWasGiven) {
    const Place wanted = pixelPlace(40, 30, 423, 267);
    // Runs once with no frame known and once with a guess. Under the guess the client area should
    // be 423 - 8 = 415 by 267 - 27 = 240 pixels, yet the place reported stays the outer one.
    for (const QMargins assumed : {QMargins(), QMargins(4, 23, 4, 4)}) {
        platform::setLastFrameMargins(assumed);
        QWidget whole;
        platform::setWindowRectTwips(&whole,
                                     {wanted.left, wanted.top, wanted.width, wanted.height});
        expectPlace(placeOf(&whole), wanted);

        QWidget piecewise;
        placeOneByOne(&piecewise, wanted);
        expectPlace(placeOf(&piecewise), wanted);
        EXPECT_EQ(piecewise.size(), whole.size());
    }
}

TEST_F(WindowPlaceTest, TheOuterFrameIsWhereTheWindowWasPutOnceShown) {
    const Place wanted = pixelPlace(50, 60, 423, 267);
    QWidget window;
    placeOneByOne(&window, wanted);
    showAndSettle(&window);

    EXPECT_EQ(window.frameGeometry(), pixelRect(wanted));
    expectPlace(placeOf(&window), wanted);
    // The client area is what is inside the frame.
    const QMargins frame = platform::lastFrameMargins();
    EXPECT_EQ(platform::innerWidthTwips(&window),
              platform::toTwipsX(pixelRect(wanted).width() - frame.left() - frame.right()));
    EXPECT_EQ(platform::innerHeightTwips(&window),
              platform::toTwipsY(pixelRect(wanted).height() - frame.top() - frame.bottom()));
    // A child given the inner size from 0, 0 must cover the client area to the pixel, so a
    // rounding error in that size shows here.
    auto* filling = new QWidget(&window);
    platform::setWidgetRectTwips(
        filling, {0, 0, platform::innerWidthTwips(&window), platform::innerHeightTwips(&window)});
    EXPECT_EQ(filling->geometry(), window.rect());
}

TEST_F(WindowPlaceTest, AWrongGuessOfTheFrameIsPutRightWhenTheWindowShows) {
    // Guessed from some other kind of window, much thicker than this one's.
    platform::setLastFrameMargins(QMargins(9, 31, 9, 9));
    const Place wanted = pixelPlace(20, 25, 300, 200);
    QWidget window;
    // Under this guess the client area starts as 300 - 18 = 282 by 200 - 40 = 160 pixels. With a
    // thinner real frame the outer window would be too small unless showing corrects it.
    platform::setWindowRectTwips(&window, {wanted.left, wanted.top, wanted.width, wanted.height});
    showAndSettle(&window);
    EXPECT_EQ(window.frameGeometry(), pixelRect(wanted));
    expectPlace(placeOf(&window), wanted);
}

TEST_F(WindowPlaceTest, AWindowShownMaximisedGetsItsPlaceWhenRestored) {
    platform::setLastFrameMargins(QMargins(9, 31, 9, 9));
    const Place wanted = pixelPlace(20, 25, 300, 200);
    QWidget window;
    platform::setWindowRectTwips(&window, {wanted.left, wanted.top, wanted.width, wanted.height});
    // A maximised window cannot take up its own place yet, so that place has to be kept until the
    // state is normal again.
    window.setWindowState(Qt::WindowMaximized);
    showAndSettle(&window);
    window.setWindowState(Qt::WindowNoState); // the user restores it
    QTest::qWait(20);
    EXPECT_EQ(window.frameGeometry(), pixelRect(wanted));
}

TEST_F(WindowPlaceTest, APlaceStoredAndRestoredAtEachStartDoesNotCreep) {
    Place stored = pixelPlace(30, 40, 423, 267);
    const Place first = stored;
    for (int start = 0; start < 5; ++start) {
        platform::setLastFrameMargins({}); // a new process knows no frame
        auto window = std::make_unique<QWidget>();
        placeOneByOne(window.get(), stored);
        showAndSettle(window.get());
        // The next window gets what is read here, so a frame counted once too often would add up
        // from start to start.
        stored = placeOf(window.get());
        expectPlace(stored, first);
    }
}

TEST_F(WindowPlaceTest, AWindowMovedAndResizedAfterShowingStaysWhereTheUserPutIt) {
    platform::setLastFrameMargins(QMargins(9, 31, 9, 9));
    const Place wanted = pixelPlace(20, 25, 300, 200);
    QWidget window;
    platform::setWindowRectTwips(&window, {wanted.left, wanted.top, wanted.width, wanted.height});
    showAndSettle(&window);

    // move() sets the corner of the frame but resize() the client size, so the checks use
    // frameGeometry() for one and size() for the other. The correction of the wrong guess must not
    // be applied again over these changes.
    window.move(70, 80);
    window.resize(250, 150);
    QCoreApplication::processEvents();
    QTest::qWait(20);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(70, 80));
    EXPECT_EQ(window.size(), QSize(250, 150));
    EXPECT_EQ(platform::windowLeftTwips(&window), platform::toTwipsX(70));
    EXPECT_EQ(platform::windowTopTwips(&window), platform::toTwipsY(80));
}

TEST_F(WindowPlaceTest, ShownWindowsTeachTheFrameToWindowsPlacedLater) {
    QWidget shown;
    platform::setWindowRectTwips(&shown, {0, 0, platform::toTwipsX(200), platform::toTwipsY(100)});
    showAndSettle(&shown);
    const QRect frame = shown.frameGeometry();
    const QRect inner = shown.geometry();
    // right() and bottom() lie one pixel inside the edge in both rectangles, so their differences
    // are the true margins.
    const QMargins real(inner.left() - frame.left(), inner.top() - frame.top(),
                        frame.right() - inner.right(), frame.bottom() - inner.bottom());
    if (real.isNull())
        GTEST_SKIP() << "this window system draws no frames";
    EXPECT_EQ(platform::lastFrameMargins(), real);

    // So a window placed before it shows already has the right client size.
    const Place wanted = pixelPlace(10, 10, 300, 200);
    QWidget later;
    platform::setWindowRectTwips(&later, {wanted.left, wanted.top, wanted.width, wanted.height});
    // This window is not shown, so its size must come from the margins learnt from the other one.
    EXPECT_EQ(later.size(),
              QSize(300 - real.left() - real.right(), 200 - real.top() - real.bottom()));
}

} // namespace

TEST_F(WindowPlaceTest, TwipsBetweenWholePixelsReadBackAsGivenUntilTheWindowChanges) {
    if (platform::twipsPerPixelY() != 15.0)
        GTEST_SKIP() << "the screen is not at 96 dpi";
    QWidget window;
    // 4000 twips is 266.67 pixels: the window gets 267, and says 4000 while it keeps them.
    platform::setWindowRectTwips(&window, {0, 0, 6345, 4000});
    showAndSettle(&window);
    EXPECT_EQ(platform::windowHeightTwips(&window), 4000);
    // 1003 twips is 66.87 pixels, so the window goes to 67, which alone would read back as 1005.
    platform::setWindowLeftTwips(&window, 1003);
    EXPECT_EQ(platform::windowLeftTwips(&window), 1003);
    EXPECT_EQ(platform::windowHeightTwips(&window), 4000);

    // Once the user gives it another size, its pixels are what counts.
    window.resize(window.width(), window.height() + 1);
    QCoreApplication::processEvents();
    // Values are kept or dropped one by one: the height now comes from 268 pixels, 4020 twips,
    // while the left edge has not moved and still says 1003.
    EXPECT_EQ(platform::windowHeightTwips(&window),
              platform::toTwipsY(window.frameGeometry().height()));
    EXPECT_EQ(platform::windowLeftTwips(&window), 1003);
}

// Run at scale 1 and at one and a half (see CMakeLists.txt). Where a logical pixel
// is no whole number of device pixels, the window system may give a window a
// device pixel more or less than asked, a logical pixel once read back: the twips
// it was given still stand. A change of two pixels is the user's at any scale, as
// is a change of one at a whole scale.
TEST_F(WindowPlaceTest, OnlyTheRoundingOfAFractionalScaleLeavesTheGivenTwips) {
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const bool fractional = ratio != std::floor(ratio);
    const struct {
        int shrunk;
        bool kept;
    } cases[] = {{1, fractional}, {2, false}};
    for (const auto& c : cases) {
        QWidget window;
        // At 15 twips these give 67, 100, 247 and 247 pixels, which would read back as 1005, 1500,
        // 3705 and 3705. Kept twips can thus be told from twips worked out from pixels.
        platform::setWindowRectTwips(&window, {1003, 1507, 3700, 3700});
        showAndSettle(&window);
        const QRect given = pixelRect(placeOf(&window));
        window.resize(window.size() - QSize(c.shrunk, c.shrunk));
        // Resizing leaves the top left corner in place, so moving by the same amount changes all
        // four values.
        window.move(window.frameGeometry().topLeft() + QPoint(c.shrunk, c.shrunk));
        QCoreApplication::processEvents();
        // At 15 twips a change of 2 moves the left edge from 67 to 69 pixels, 1035 twips, and
        // takes the width from 247 to 245, 3675 twips.
        const Place expected = c.kept ? Place{1003, 1507, 3700, 3700}
                                      : Place{platform::toTwipsX(given.left() + c.shrunk),
                                              platform::toTwipsY(given.top() + c.shrunk),
                                              platform::toTwipsX(given.width() - c.shrunk),
                                              platform::toTwipsY(given.height() - c.shrunk)};
        expectPlace(placeOf(&window), expected);
    }
}

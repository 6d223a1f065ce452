#include "on_screen.h"

#include "loaded_windows.h"
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {

// Set on a window that keepReachable moved: the place it was given, and the one
// it was moved to, both in twips.
constexpr const char* kGivenPlace = "dederuvGivenPlace";
constexpr const char* kShownPlace = "dederuvShownPlace";

QRect placeTwips(const QWidget* window) {
    return {windowLeftTwips(window), windowTopTwips(window), windowWidthTwips(window),
            windowHeightTwips(window)};
}

void forgetGivenPlace(QWidget* window) {
    window->setProperty(kGivenPlace, QVariant());
    window->setProperty(kShownPlace, QVariant());
}

qint64 area(const QRect& r) {
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// How far the point lies outside the rectangle, squared; 0 inside it.
qint64 distanceSquared(const QPoint& p, const QRect& r) {
    const qint64 dx = p.x() < r.left()    ? r.left() - p.x()
                      : p.x() > r.right() ? p.x() - r.right()
                                          : 0;
    const qint64 dy = p.y() < r.top()      ? r.top() - p.y()
                      : p.y() > r.bottom() ? p.y() - r.bottom()
                                           : 0;
    return dx * dx + dy * dy;
}

// The screen a window lies most on.
QRect screenHolding(const QRect& window, const QList<QRect>& screens) {
    QRect holding = screens.front();
    qint64 largest = -1;
    for (const QRect& screen : screens) {
        const qint64 shared = area(window.intersected(screen));
        if (shared > largest) {
            holding = screen;
            largest = shared;
        }
    }
    return holding;
}

// One axis of a cascade: from where it starts, within [low, high], and whether
// it runs upward.
struct Run {
    int from;
    int low;
    int high;
    bool up;
};

// The value `distance` along the run, starting over at the other end where it
// would pass the far one.
int cascaded(const Run& run, qint64 distance) {
    const qint64 span = qint64(run.high) - run.low + 1;
    if (span <= 1)
        return run.low;
    const qint64 offset = distance % span;
    return run.up ? int(run.low + (run.from - run.low + offset) % span)
                  : int(run.high - (run.high - run.from + offset) % span);
}

bool nearAny(const QPoint& corner, const QList<QPoint>& taken, int step) {
    return std::any_of(taken.cbegin(), taken.cend(), [&](const QPoint& other) {
        return std::abs(other.x() - corner.x()) < step && std::abs(other.y() - corner.y()) < step;
    });
}

// The corners of the program's other windows on screen.
QList<QPoint> cornersOfOtherWindows(const QWidget* window) {
    QList<QPoint> corners;
    for (const QWidget* other : loadedWindows()) {
        if (other != window && other->isVisible())
            corners.append(other->frameGeometry().topLeft());
    }
    return corners;
}

// A cascade's step: about the height of a title bar, so each caption shows.
constexpr int kCascadeStepTwips = 360;

} // namespace

QRect clearPlace(const QRect& place, const Cascade& cascade) {
    const QRect& screen = cascade.screen;
    const int step = cascade.step;
    if (step <= 0 || place.isEmpty() || screen.isEmpty() ||
        !nearAny(place.topLeft(), cascade.taken, step))
        return place;
    const int lowX = screen.left();
    const int highX = std::max(lowX, screen.right() + 1 - place.width());
    const int lowY = screen.top();
    const int highY = std::max(lowY, screen.bottom() + 1 - place.height());
    // Into the screen: away from the edge the place lies nearer to.
    const Run across{place.left(), lowX, highX, place.left() - lowX <= highX - place.left()};
    const Run down{place.top(), lowY, highY, place.top() - lowY <= highY - place.top()};
    // Every place of the cascade once; both runs start over, so this many
    // steps visit each free place the cascade can reach.
    const qint64 tries = (qint64(highX - lowX) / step + 1) * (qint64(highY - lowY) / step + 1);
    for (qint64 k = 1; k <= tries; ++k) {
        const QPoint corner(cascaded(across, k * step), cascaded(down, k * step));
        if (!nearAny(corner, cascade.taken, step))
            return {corner, place.size()};
    }
    return place;
}

// A window with at least half its area on the screens stays put. On one 1920x1080 screen at 0,0,
// an 800x600 window at x 1500 shows 420 columns and stays; at x 1600 it shows only 320 and moves
// to x 1120.
QRect reachablePlace(const QRect& window, const QList<QRect>& screens) {
    if (window.isEmpty() || screens.isEmpty())
        return window;
    qint64 onScreens = 0;
    for (const QRect& screen : screens)
        onScreens += area(window.intersected(screen));
    if (2 * onScreens >= area(window))
        return window;

    const QRect* nearest = &screens.front();
    qint64 nearestDistance = std::numeric_limits<qint64>::max();
    for (const QRect& screen : screens) {
        const qint64 d = distanceSquared(window.center(), screen);
        if (d < nearestDistance) {
            nearest = &screen;
            nearestDistance = d;
        }
    }
    // The size is cut to the screen first, so that the upper bound of each clamp is never below
    // the lower one, as std::clamp requires. The 1 is added because right() and bottom() name the
    // last pixel inside.
    const QSize size = window.size().boundedTo(nearest->size());
    const int left =
        std::clamp(window.left(), nearest->left(), nearest->right() + 1 - size.width());
    const int top = std::clamp(window.top(), nearest->top(), nearest->bottom() + 1 - size.height());
    return {QPoint(left, top), size};
}

QList<QRect> availableScreenAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

void keepReachable(QWidget* window) {
    const QRect givenTwips = placeTwips(window);
    const QRect given(toPixelsX(givenTwips.left()), toPixelsY(givenTwips.top()),
                      toPixelsX(givenTwips.width()), toPixelsY(givenTwips.height()));
    const QList<QRect> screens = availableScreenAreas();
    QRect reachable = reachablePlace(given, screens);
    if (reachable == given) {
        forgetGivenPlace(window);
        return;
    }
    reachable = clearPlace(reachable, {.screen = screenHolding(reachable, screens),
                                       .taken = cornersOfOtherWindows(window),
                                       .step = toPixelsY(kCascadeStepTwips)});
    setWindowRectTwips(window, {toTwipsX(reachable.left()), toTwipsY(reachable.top()),
                                toTwipsX(reachable.width()), toTwipsY(reachable.height())});
    window->setProperty(kGivenPlace, givenTwips);
    window->setProperty(kShownPlace, placeTwips(window));
}

// As long as the window is still exactly where keepReachable put it, the given place is returned,
// so a window moved only because a screen was absent can go back there later.
QRect placeToKeepTwips(QWidget* window) {
    const QRect current = placeTwips(window);
    const QVariant given = window->property(kGivenPlace);
    if (!given.isValid())
        return current;
    if (window->property(kShownPlace).toRect() == current)
        return given.toRect();
    // Moved or resized since: from now on the window keeps where it is.
    forgetGivenPlace(window);
    return current;
}

} // namespace platform

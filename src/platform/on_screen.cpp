/*
 * Moves a window that lies mostly off the screens back onto one, without losing the place it was
 * meant to have. keepReachable moves the window and notes on it both the given and the resulting
 * place; placeToKeepTwips later compares the current place with that note to tell which one to
 * store. Places are kept in twips, while the comparison with the screens is done in pixels.
 */
#include "on_screen.h"

#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>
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

} // namespace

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
    const QRect reachable = reachablePlace(given, availableScreenAreas());
    if (reachable == given) {
        // Drops notes from an earlier move, which no longer apply.
        forgetGivenPlace(window);
        return;
    }
    setWindowRectTwips(window, {toTwipsX(reachable.left()), toTwipsY(reachable.top()),
                                toTwipsX(reachable.width()), toTwipsY(reachable.height())});
    window->setProperty(kGivenPlace, givenTwips);
    // Read back from the window instead of taken from the request, so that rounding between pixels
    // and twips does not later look like a move by the user.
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

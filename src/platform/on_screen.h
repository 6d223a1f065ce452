#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

namespace platform {

// Where a window whose outer frame would lie at `window` can be reached: the same
// rectangle while at least half of it lies on the screens, otherwise moved onto
// the nearest screen's area (the one nearest to its centre), keeping its size
// where that fits and shrinking it to the screen where not. A window with no
// area, or a desktop without screens, is returned as it is.
QRect reachablePlace(const QRect& window, const QList<QRect>& screens);

// Where a window moved onto a screen goes so that its caption is not hidden under
// another window: the screen, the corners other windows start at, and the step
// of the cascade, about a title bar's height.
struct Cascade {
    QRect screen;
    QList<QPoint> taken;
    int step = 0;
};
// `place` itself when no taken corner lies within a step of its own, otherwise the
// first free place of a cascade that runs from it, a step at a time, into the
// screen (away from the edges it was pushed against), starting over at the far
// side of the screen where it runs out. When the screen has no free place left,
// `place`.
QRect clearPlace(const QRect& place, const Cascade& cascade);

// The areas of all screens that windows may take (without panels and docks), in
// pixels on the virtual desktop.
QList<QRect> availableScreenAreas();

// Moves a window that would open wholly or mostly off every screen (a monitor
// that is gone, a resolution that shrank) onto the nearest one, clear of the
// corners of the other windows shown (several notes stored on a monitor that is
// gone would otherwise land on one spot, one exactly over the other); a window
// that can be reached keeps the place and size it was given, to the twip.
void keepReachable(QWidget* window);

// The place and size (left, top, width, height in twips) to keep in a window's
// files. A window that keepReachable moved only so that it could be seen keeps
// the place it was given, so that it is back there once its monitor or scale is;
// once it is anywhere else (the user moved or resized it), where it is.
QRect placeToKeepTwips(QWidget* window);

} // namespace platform

#pragma once

#include <QList>
#include <QRect>

class QWidget;

namespace platform {

// Where a window whose outer frame would lie at `window` can be reached: the same
// rectangle while at least half of it lies on the screens, otherwise moved onto
// the nearest screen's area (the one nearest to its centre), keeping its size
// where that fits and shrinking it to the screen where not. A window with no
// area, or a desktop without screens, is returned as it is.
QRect reachablePlace(const QRect& window, const QList<QRect>& screens);

// The areas of all screens that windows may take (without panels and docks), in
// pixels on the virtual desktop.
QList<QRect> availableScreenAreas();

// Moves a window that would open wholly or mostly off every screen (a monitor
// that is gone, a resolution that shrank) onto the nearest one; a window that can
// be reached keeps the place and size it was given, to the twip.
void keepReachable(QWidget* window);

// The place and size (left, top, width, height in twips) to keep in a window's
// files. A window that keepReachable moved only so that it could be seen keeps
// the place it was given, so that it is back there once its monitor or scale is;
// once it is anywhere else (the user moved or resized it), where it is.
QRect placeToKeepTwips(QWidget* window);

} // namespace platform

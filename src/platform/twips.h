#pragma once

#include <QMargins>

class QWidget;

namespace platform {

// Twips: 1440 per inch, from the primary screen's logical DPI (15 twips per pixel
// at 96 dpi). Conversions round to the nearest whole unit.
double twipsPerPixelX();
double twipsPerPixelY();
int toPixelsX(int twips);
int toPixelsY(int twips);
int toTwipsX(int pixels);
int toTwipsY(int pixels);

// A place and size in twips, in the order the placing calls take them.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Places and sizes in twips. For a top-level window left, top, width and height
// are its outer frame and the inner sizes are its client area. For any other
// widget they are its plain geometry relative to its parent, and the inner sizes
// are the same as the outer ones.
//
// Before a window is first shown the window manager's frame is not known; its size
// is then taken to be the last frame seen on any shown window of the process, and
// once the real frame is known the wanted outer rectangle is applied again, unless
// the window was moved or resized in between. So a place and size stored from a
// window come back exactly at the next start.
void setWindowRectTwips(QWidget* window, const TwipsRect& rect);
void setWindowLeftTwips(QWidget* window, int left);
void setWindowTopTwips(QWidget* window, int top);
void setWindowWidthTwips(QWidget* window, int width);
void setWindowHeightTwips(QWidget* window, int height);
int windowLeftTwips(const QWidget* window);
int windowTopTwips(const QWidget* window);
int windowWidthTwips(const QWidget* window);
int windowHeightTwips(const QWidget* window);
int innerWidthTwips(const QWidget* window);
int innerHeightTwips(const QWidget* window);

// Fixes a top-level window at its present size: the user cannot resize it. Its
// outer size stays as given when its real frame turns out other than assumed,
// as a fixed-size window often has a thinner frame than a sizable one.
void fixWindowSize(QWidget* window);

// For controls placed in twips inside their window.
inline void setWidgetRectTwips(QWidget* widget, const TwipsRect& rect) {
    setWindowRectTwips(widget, rect);
}

// The frame (in pixels) last seen around a shown top-level window of the process;
// empty until one has been seen. Tests set it to start from a known state.
QMargins lastFrameMargins();
void setLastFrameMargins(const QMargins& margins);

} // namespace platform

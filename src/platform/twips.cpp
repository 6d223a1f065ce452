#include "twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kFallbackDpi = 96.0;

double logicalDpiX() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchX() : kFallbackDpi;
}

double logicalDpiY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchY() : kFallbackDpi;
}

void watchFrames();

QMargins& lastSeenMargins() {
    static QMargins margins;
    return margins;
}

bool hasNoFrame(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return window->windowFlags().testFlag(Qt::FramelessWindowHint) || type == Qt::Popup ||
           type == Qt::ToolTip || type == Qt::SplashScreen ||
           window->testAttribute(Qt::WA_DontShowOnScreen);
}

// The frame the window system reports now; empty while it is not known.
QMargins reportedMargins(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                     frame.right() - inner.right(), frame.bottom() - inner.bottom());
    // Where a logical pixel is several device pixels Qt rounds each side of the
    // frame on its own: a frame one device pixel wide on the left and on the right
    // counts as two logical pixels where it is one, and the window would come out
    // narrower than asked for. Each pair of sides is taken from the device pixels
    // together instead.
    const QWindow* handle = window->windowHandle();
    if (handle == nullptr || handle->handle() == nullptr || handle->devicePixelRatio() == 1.0)
        return margins;
    const QMargins device = handle->handle()->frameMargins();
    const qreal ratio = handle->devicePixelRatio();
    margins.setRight(qRound((device.left() + device.right()) / ratio) - margins.left());
    margins.setBottom(qRound((device.top() + device.bottom()) / ratio) - margins.top());
    return margins;
}

bool frameKnown(const QWidget* window) {
    return window->isVisible() && (!reportedMargins(window).isNull() || hasNoFrame(window));
}

// The outer rectangle last asked for, kept until the real frame of the window is
// known and the rectangle has been applied with it.
class Placement : public QObject {
    Q_OBJECT
public:
    explicit Placement(QWidget* window) : QObject(window) {}

    QRect wanted;
    QMargins assumedMargins;
    QSize appliedInner;
    bool waitingForFrame = false;
    // The window has been maximised or minimised while waiting: the window
    // manager restores it to the inner size it was given, but only after a move
    // or two that still carry the maximised size.
    bool leftNormalState = false;
    // The user cannot resize it: its fixed size follows each rectangle applied.
    bool fixedSize = false;
};

Placement* placementOf(const QWidget* window) {
    return window->findChild<Placement*>(QString(), Qt::FindDirectChildrenOnly);
}

QMargins effectiveMargins(const QWidget* window) {
    const QMargins reported = reportedMargins(window);
    if (!reported.isNull() || hasNoFrame(window))
        return reported;
    if (const Placement* placement = placementOf(window); placement && placement->waitingForFrame)
        return placement->assumedMargins;
    return lastSeenMargins();
}

QRect outerRectPixels(const QWidget* window) {
    if (!window->isWindow())
        return window->geometry();
    watchFrames();
    // Before the frame is known the widget's position already is the frame's: a
    // window moved before it exists is placed by its frame.
    const QMargins m = effectiveMargins(window);
    const QSize inner = window->size();
    return {window->frameGeometry().topLeft(),
            QSize(inner.width() + m.left() + m.right(), inner.height() + m.top() + m.bottom())};
}

void applyOuterRectPixels(QWidget* window, const QRect& outer) {
    if (!window->isWindow()) {
        window->setGeometry(outer.x(), outer.y(), std::max(0, outer.width()),
                            std::max(0, outer.height()));
        return;
    }
    watchFrames();
    Placement* placement = placementOf(window);
    if (placement == nullptr)
        placement = new Placement(window);
    const QMargins m = effectiveMargins(window);
    // The resize and move below raise events that must not act on an older wish.
    placement->waitingForFrame = false;
    const QSize inner(std::max(0, outer.width() - m.left() - m.right()),
                      std::max(0, outer.height() - m.top() - m.bottom()));
    if (placement->fixedSize)
        window->setFixedSize(inner);
    else
        window->resize(inner);
    window->move(outer.topLeft());

    placement->wanted = outer;
    placement->assumedMargins = m;
    placement->appliedInner = window->size();
    placement->waitingForFrame = !frameKnown(window);
    placement->leftNormalState = false;
}

// How many logical pixels a window's place and size may move by while the window
// system only rounds what it was given. Where a logical pixel is a whole number of
// device pixels nothing is lost; at a scale such as one and a half, the window
// system gives a window a device pixel more or less than asked (246 logical
// pixels asked, 368 device pixels given, 245 read back), which is no move of the
// user's.
int roundingSlack(const QWidget* window) {
    if (!window->isWindow())
        return 0;
    const qreal ratio = window->devicePixelRatioF();
    return ratio == std::floor(ratio) ? 0 : 1;
}

// Whether a change of `difference` logical pixels is no more than the rounding.
bool onlyRounding(const QWidget* window, int difference) {
    return std::abs(difference) <= roundingSlack(window);
}

bool onlyRounding(const QWidget* window, const QSize& difference) {
    return onlyRounding(window, difference.width()) && onlyRounding(window, difference.height());
}

bool inNormalState(const QWidget* window) {
    return !(window->windowState() &
             (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Called whenever a shown window may have learnt its frame.
void frameMayBeKnown(QWidget* window) {
    const QMargins reported = reportedMargins(window);
    // A maximised window's frame is not the one it has in the normal state, for
    // which every place is given (a window manager drops the borders of a
    // maximised window).
    const bool normal = inNormalState(window);
    if (!reported.isNull() && normal)
        lastSeenMargins() = reported;

    Placement* placement = placementOf(window);
    if (placement == nullptr || !placement->waitingForFrame || !frameKnown(window))
        return;
    // The place was given for the normal state; it shows once the window is restored.
    if (!normal) {
        placement->leftNormalState = true;
        return;
    }
    if (!onlyRounding(window, window->size() - placement->appliedInner)) {
        // Just restored, the window may still have its maximised size; the size
        // it was given follows, and with it the frame of the normal state.
        if (placement->leftNormalState)
            return;
        // Resized meanwhile: it was put elsewhere on purpose.
        placement->waitingForFrame = false;
        return;
    }
    placement->waitingForFrame = false;
    // A frame that turned out as assumed leaves the place right already.
    if (reported == placement->assumedMargins)
        return;
    applyOuterRectPixels(window, placement->wanted);
}

class FrameWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->isVisible())
            frameMayBeKnown(widget);
        return false;
    }
};

void watchFrames() {
    static bool installed = false;
    if (installed || QCoreApplication::instance() == nullptr)
        return;
    installed = true;
    QCoreApplication::instance()->installEventFilter(
        new FrameWatcher(QCoreApplication::instance()));
}

// A place or size given in twips that is no whole number of pixels (4000 twips is
// 266.67 pixels at 96 dpi) reads back as given while the window still has the
// pixels it was given, give or take the window system's rounding, so a stored
// value does not drift by a pixel's worth on every store and start.
struct Given {
    QRect twips;
    QRect pixels;
};

// Looked up on every read of a place, so kept in a hash rather than in properties.
QHash<const QObject*, Given>& givenPlaces() {
    static QHash<const QObject*, Given> places;
    return places;
}

int component(const QRect& r, int i) {
    switch (i) {
    case 0:
        return r.x();
    case 1:
        return r.y();
    case 2:
        return r.width();
    default:
        return r.height();
    }
}

int pixelsToTwips(int i, int pixels) {
    return i % 2 == 0 ? toTwipsX(pixels) : toTwipsY(pixels);
}

int twipsOf(const QWidget* widget, const QRect& pixels, int i) {
    const auto& places = givenPlaces();
    const auto at = places.constFind(widget);
    if (at != places.cend() &&
        onlyRounding(widget, component(pixels, i) - component(at->pixels, i)))
        return component(at->twips, i);
    return pixelsToTwips(i, component(pixels, i));
}

// Records the twips just given for the components in `set` (left, top, width,
// height); the others keep what they had while their pixels are unchanged.
void rememberTwips(QWidget* widget, const QRect& pixelsBefore, const int (&twips)[4],
                   const bool (&set)[4], const QRect& pixelsAfter) {
    int values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = set[i] ? twips[i] : twipsOf(widget, pixelsBefore, i);
    for (int i = 0; i < 4; ++i) {
        if (!set[i] && component(pixelsBefore, i) != component(pixelsAfter, i))
            values[i] = pixelsToTwips(i, component(pixelsAfter, i));
    }
    auto& places = givenPlaces();
    if (!places.contains(widget))
        QObject::connect(widget, &QObject::destroyed, [widget] { givenPlaces().remove(widget); });
    places.insert(widget, {QRect(values[0], values[1], values[2], values[3]), pixelsAfter});
}

void applyTwips(QWidget* window, const int (&twips)[4], const bool (&set)[4]) {
    const QRect before = outerRectPixels(window);
    QRect wanted = before;
    if (set[0])
        wanted.moveLeft(toPixelsX(twips[0]));
    if (set[1])
        wanted.moveTop(toPixelsY(twips[1]));
    if (set[2])
        wanted.setWidth(toPixelsX(twips[2]));
    if (set[3])
        wanted.setHeight(toPixelsY(twips[3]));
    applyOuterRectPixels(window, wanted);
    rememberTwips(window, before, twips, set, wanted);
}

} // namespace

double twipsPerPixelX() {
    return kTwipsPerInch / logicalDpiX();
}

double twipsPerPixelY() {
    return kTwipsPerInch / logicalDpiY();
}

int toPixelsX(int twips) {
    return qRound(twips / twipsPerPixelX());
}

int toPixelsY(int twips) {
    return qRound(twips / twipsPerPixelY());
}

int toTwipsX(int pixels) {
    return qRound(pixels * twipsPerPixelX());
}

int toTwipsY(int pixels) {
    return qRound(pixels * twipsPerPixelY());
}

void setWindowRectTwips(QWidget* window, const TwipsRect& rect) {
    applyTwips(window, {rect.left, rect.top, rect.width, rect.height}, {true, true, true, true});
}

void setWindowLeftTwips(QWidget* window, int left) {
    applyTwips(window, {left, 0, 0, 0}, {true, false, false, false});
}

void setWindowTopTwips(QWidget* window, int top) {
    applyTwips(window, {0, top, 0, 0}, {false, true, false, false});
}

void setWindowWidthTwips(QWidget* window, int width) {
    applyTwips(window, {0, 0, width, 0}, {false, false, true, false});
}

void setWindowHeightTwips(QWidget* window, int height) {
    applyTwips(window, {0, 0, 0, height}, {false, false, false, true});
}

int windowLeftTwips(const QWidget* window) {
    return twipsOf(window, outerRectPixels(window), 0);
}

int windowTopTwips(const QWidget* window) {
    return twipsOf(window, outerRectPixels(window), 1);
}

int windowWidthTwips(const QWidget* window) {
    return twipsOf(window, outerRectPixels(window), 2);
}

int windowHeightTwips(const QWidget* window) {
    return twipsOf(window, outerRectPixels(window), 3);
}

int innerWidthTwips(const QWidget* window) {
    return toTwipsX(window->width());
}

int innerHeightTwips(const QWidget* window) {
    return toTwipsY(window->height());
}

void fixWindowSize(QWidget* window) {
    Placement* placement = placementOf(window);
    if (placement == nullptr)
        placement = new Placement(window);
    placement->fixedSize = true;
    window->setFixedSize(window->size());
}

QMargins lastFrameMargins() {
    return lastSeenMargins();
}

void setLastFrameMargins(const QMargins& margins) {
    lastSeenMargins() = margins;
}

} // namespace platform

#include "twips.moc"

#include "twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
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
    window->resize(std::max(0, outer.width() - m.left() - m.right()),
                   std::max(0, outer.height() - m.top() - m.bottom()));
    window->move(outer.topLeft());

    placement->wanted = outer;
    placement->assumedMargins = m;
    placement->appliedInner = window->size();
    placement->waitingForFrame = !frameKnown(window);
}

// Called whenever a shown window may have learnt its frame.
void frameMayBeKnown(QWidget* window) {
    const QMargins reported = reportedMargins(window);
    if (!reported.isNull())
        lastSeenMargins() = reported;

    Placement* placement = placementOf(window);
    if (placement == nullptr || !placement->waitingForFrame || !frameKnown(window))
        return;
    // The place was given for the normal state; it shows once the window is restored.
    if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    placement->waitingForFrame = false;
    // A window resized meanwhile, or one whose frame turned out as assumed, keeps
    // its place: it was either right already or put elsewhere on purpose.
    if (window->size() != placement->appliedInner || reported == placement->assumedMargins)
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

void setWindowRectTwips(QWidget* window, int left, int top, int width, int height) {
    applyOuterRectPixels(
        window, QRect(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height)));
}

void setWindowLeftTwips(QWidget* window, int left) {
    QRect r = outerRectPixels(window);
    r.moveLeft(toPixelsX(left));
    applyOuterRectPixels(window, r);
}

void setWindowTopTwips(QWidget* window, int top) {
    QRect r = outerRectPixels(window);
    r.moveTop(toPixelsY(top));
    applyOuterRectPixels(window, r);
}

void setWindowWidthTwips(QWidget* window, int width) {
    QRect r = outerRectPixels(window);
    r.setWidth(toPixelsX(width));
    applyOuterRectPixels(window, r);
}

void setWindowHeightTwips(QWidget* window, int height) {
    QRect r = outerRectPixels(window);
    r.setHeight(toPixelsY(height));
    applyOuterRectPixels(window, r);
}

int windowLeftTwips(const QWidget* window) {
    return toTwipsX(outerRectPixels(window).x());
}

int windowTopTwips(const QWidget* window) {
    return toTwipsY(outerRectPixels(window).y());
}

int windowWidthTwips(const QWidget* window) {
    return toTwipsX(outerRectPixels(window).width());
}

int windowHeightTwips(const QWidget* window) {
    return toTwipsY(outerRectPixels(window).height());
}

int innerWidthTwips(const QWidget* window) {
    return toTwipsX(window->width());
}

int innerHeightTwips(const QWidget* window) {
    return toTwipsY(window->height());
}

QMargins lastFrameMargins() {
    return lastSeenMargins();
}

void setLastFrameMargins(const QMargins& margins) {
    lastSeenMargins() = margins;
}

} // namespace platform

#include "twips.moc"

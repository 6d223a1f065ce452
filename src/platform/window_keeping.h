#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <optional>

class QWidget;

namespace platform {

// How the window manager keeps a top-level window: above the other windows
// (_NET_WM_STATE_ABOVE), and shown on every workspace (_NET_WM_STATE_STICKY, or
// the desktop 0xFFFFFFFF). Only X lets a program ask for either and see what the
// window manager made of it; elsewhere these do nothing and know nothing.
struct WindowKeeping {
    bool onTop = false;
    bool onAllWorkspaces = false;
    bool operator==(const WindowKeeping&) const = default;
};

// Whether the window system lets a program ask for either: X (also under
// XWayland), not Wayland, where the desktop alone decides.
bool canKeepWindows();

// Asks for the keeping. A window not shown yet takes it as its first state, which
// the window manager reads when it maps the window; a shown one asks the window
// manager, which changes the state when it agrees.
void requestWindowKeeping(QWidget* window, const WindowKeeping& keeping);

// What the window's state says now; nothing when not on X or the window has no
// X window yet.
std::optional<WindowKeeping> windowKeeping(const QWidget* window);

// Follows the window's state as the window manager sets it (its own window menu,
// a tool such as wmctrl, or a request from here granted), and says when the
// keeping changed.
class WindowKeepingWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit WindowKeepingWatch(QWidget* window);
    ~WindowKeepingWatch() override;

    // The keeping asked for: the window manager granting it is no change to
    // tell, nor is any other change of the window's state that leaves it so.
    void expect(const WindowKeeping& keeping) { m_last = keeping; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void keepingChanged(platform::WindowKeeping keeping);

private:
    void readKeeping();

    QWidget* m_window;
    std::optional<WindowKeeping> m_last;
    bool m_readQueued = false;
};

} // namespace platform

/*
 * Translates between Qt's combinable window flags and a single stored state. Reading picks one
 * state by precedence; writing changes only the flags concerned, so others such as
 * Qt::WindowActive survive.
 */
#include "window_state.h"

#include <QWidget>

namespace platform {

WindowState fromQtWindowStates(Qt::WindowStates states) {
    // The order of the tests decides: Minimized together with Maximized gives Minimized.
    if (states.testFlag(Qt::WindowMinimized))
        return WindowState::Minimized;
    if (states.testFlag(Qt::WindowMaximized) || states.testFlag(Qt::WindowFullScreen))
        return WindowState::Maximized;
    return WindowState::Normal;
}

WindowState windowState(const QWidget* window) {
    return fromQtWindowStates(window->windowState());
}

void setWindowState(QWidget* window, WindowState state) {
    const Qt::WindowStates current = window->windowState();
    switch (state) {
    case WindowState::Normal:
        window->setWindowState(current &
                               ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        break;
    case WindowState::Minimized:
        window->setWindowState(current | Qt::WindowMinimized);
        break;
    case WindowState::Maximized:
        // Full screen is cleared too, so that a window leaving full screen really ends up
        // maximised.
        window->setWindowState((current & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) |
                               Qt::WindowMaximized);
        break;
    default:
        break;
    }
}

} // namespace platform

#include "window_state.h"

#include <QWidget>

namespace platform {

int fromQtWindowStates(Qt::WindowStates states) {
    if (states.testFlag(Qt::WindowMinimized))
        return kMinimized;
    if (states.testFlag(Qt::WindowMaximized) || states.testFlag(Qt::WindowFullScreen))
        return kMaximized;
    return kNormal;
}

int windowState(const QWidget* window) {
    return fromQtWindowStates(window->windowState());
}

void setWindowState(QWidget* window, int state) {
    const Qt::WindowStates current = window->windowState();
    switch (state) {
    case kNormal:
        window->setWindowState(current &
                               ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        break;
    case kMinimized:
        window->setWindowState(current | Qt::WindowMinimized);
        break;
    case kMaximized:
        window->setWindowState((current & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) |
                               Qt::WindowMaximized);
        break;
    default:
        break;
    }
}

} // namespace platform

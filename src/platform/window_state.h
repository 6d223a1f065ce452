#pragma once

#include <Qt>

#include <cstdint>

class QWidget;

namespace platform {

// Window states as the program stores them. A stored record is turned into one
// with WindowState(value) as it is; a value other than these three is kept and
// leaves a window as it is.
enum class WindowState : std::int16_t { Normal = 0, Minimized = 1, Maximized = 2 };

// Minimised wins over maximised (a maximised window that is minimised is
// minimised); full screen counts as maximised.
WindowState fromQtWindowStates(Qt::WindowStates states);

WindowState windowState(const QWidget* window);
// Values other than the three named leave the window as it is. Minimising keeps a
// maximised window's maximised flag, so restoring it maximises it again.
void setWindowState(QWidget* window, WindowState state);

// The value a store record holds for the state.
inline std::int16_t storedWindowState(WindowState state) {
    return static_cast<std::int16_t>(state);
}

} // namespace platform

#pragma once

#include <Qt>

class QWidget;

namespace platform {

// Window states as the program stores them.
inline constexpr int kNormal = 0;
inline constexpr int kMinimized = 1;
inline constexpr int kMaximized = 2;

// Minimised wins over maximised (a maximised window that is minimised is
// minimised); full screen counts as maximised.
int fromQtWindowStates(Qt::WindowStates states);

int windowState(const QWidget* window);
// Values other than 0, 1 and 2 leave the window as it is. Minimising keeps a
// maximised window's maximised flag, so restoring it maximises it again.
void setWindowState(QWidget* window, int state);

} // namespace platform

/*
 * Checks how Qt's window state flags, which can be combined, become one stored state, and how
 * setting a state on a widget reads back. Minimised wins when both flags are set, yet the
 * maximised flag has to stay underneath so that a restored window is maximised again.
 */
#include "platform/window_state.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using platform::WindowState;

struct StateCase {
    Qt::WindowStates qt;
    WindowState state;
};

// GoogleTest finds this overload through the parameter's type and uses it to print a case as flags
// and stored value.
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << "Qt states 0x" << std::hex << c.qt.toInt() << " -> "
        << platform::storedWindowState(c.state);
}

class WindowStates : public testing::TestWithParam<StateCase> {};

TEST_P(WindowStates, MapToTheStoredValues) {
    EXPECT_EQ(platform::fromQtWindowStates(GetParam().qt), GetParam().state);
}

// Full screen has no state of its own and counts as Maximized. The active flag says nothing about
// size, so it counts as Normal.
INSTANTIATE_TEST_SUITE_P(Values, WindowStates,
                         testing::Values(StateCase{Qt::WindowNoState, WindowState::Normal},
                                         StateCase{Qt::WindowMinimized, WindowState::Minimized},
                                         StateCase{Qt::WindowMaximized, WindowState::Maximized},
                                         StateCase{Qt::WindowMinimized | Qt::WindowMaximized,
                                                   WindowState::Minimized},
                                         StateCase{Qt::WindowFullScreen, WindowState::Maximized},
                                         StateCase{Qt::WindowActive, WindowState::Normal}));

TEST(WindowStateTest, SettingAStateIsWhatTheWindowReports) {
    QWidget window;
    for (WindowState state :
         {WindowState::Maximized, WindowState::Normal, WindowState::Minimized, WindowState::Normal,
          WindowState::Maximized, WindowState::Minimized}) {
        platform::setWindowState(&window, state);
        EXPECT_EQ(platform::windowState(&window), state);
        // A minimised window can still carry the maximised flag, so isMaximized alone does not
        // tell the two states apart.
        EXPECT_EQ(window.isMaximized() && !window.isMinimized(), state == WindowState::Maximized);
        EXPECT_EQ(window.isMinimized(), state == WindowState::Minimized);
    }
}

TEST(WindowStateTest, AMaximisedWindowMinimisedComesBackMaximised) {
    QWidget window;
    platform::setWindowState(&window, WindowState::Maximized);
    platform::setWindowState(&window, WindowState::Minimized);
    EXPECT_EQ(platform::windowState(&window), WindowState::Minimized);
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized); // the user restores it
    EXPECT_EQ(platform::windowState(&window), WindowState::Maximized);
}

TEST(WindowStateTest, AnUnknownStateChangesNothing) {
    QWidget window;
    platform::setWindowState(&window, WindowState::Maximized);
    // The window is Maximized beforehand, so an unknown value that fell back to Normal would show.
    platform::setWindowState(&window, WindowState(3));
    platform::setWindowState(&window, WindowState(-1));
    EXPECT_EQ(platform::windowState(&window), WindowState::Maximized);
}

} // namespace

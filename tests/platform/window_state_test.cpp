#include "platform/window_state.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct StateCase {
    Qt::WindowStates qt;
    int state;
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << "Qt states 0x" << std::hex << c.qt.toInt() << " -> " << c.state;
}

class WindowStates : public testing::TestWithParam<StateCase> {};

TEST_P(WindowStates, MapToTheStoredValues) {
    EXPECT_EQ(platform::fromQtWindowStates(GetParam().qt), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Values, WindowStates,
                         testing::Values(StateCase{Qt::WindowNoState, 0},
                                         StateCase{Qt::WindowMinimized, 1},
                                         StateCase{Qt::WindowMaximized, 2},
                                         StateCase{Qt::WindowMinimized | Qt::WindowMaximized, 1},
                                         StateCase{Qt::WindowFullScreen, 2},
                                         StateCase{Qt::WindowActive, 0}));

TEST(WindowStateTest, SettingAStateIsWhatTheWindowReports) {
    QWidget window;
    for (int state : {2, 0, 1, 0, 2, 1}) {
        platform::setWindowState(&window, state);
        EXPECT_EQ(platform::windowState(&window), state);
        EXPECT_EQ(window.isMaximized() && !window.isMinimized(), state == 2);
        EXPECT_EQ(window.isMinimized(), state == 1);
    }
}

TEST(WindowStateTest, AMaximisedWindowMinimisedComesBackMaximised) {
    QWidget window;
    platform::setWindowState(&window, 2);
    platform::setWindowState(&window, 1);
    EXPECT_EQ(platform::windowState(&window), 1);
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized); // the user restores it
    EXPECT_EQ(platform::windowState(&window), 2);
}

TEST(WindowStateTest, AnUnknownStateChangesNothing) {
    QWidget window;
    platform::setWindowState(&window, 2);
    platform::setWindowState(&window, 3);
    platform::setWindowState(&window, -1);
    EXPECT_EQ(platform::windowState(&window), 2);
}

} // namespace

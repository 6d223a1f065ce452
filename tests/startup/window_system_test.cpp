/*
 * Tries platformToRunOn on a table of sessions: an X display gives "xcb" even beside a Wayland
 * one, and Wayland is taken just where it stands alone. An empty answer means that nothing is
 * imposed, either because no display is offered or because a platform was already chosen.
 */
#include "startup/window_system.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowSystemTest, XIsTakenWhereverItIsOfferedAndAChosenPlatformWins) {
    struct Case {
        const char* what;
        SessionDisplays displays;
        QString expected;
    };
    const Case cases[] = {
        {"a Wayland session with XWayland",
         {.waylandDisplay = "wayland-0", .xDisplay = ":0"},
         "xcb"},
        {"a Wayland session without X", {.waylandDisplay = "wayland-0"}, "wayland"},
        {"an X session", {.xDisplay = ":1"}, "xcb"},
        {"no display at all: Qt's own choice", {}, ""},
        {"a chosen platform in a Wayland session with XWayland",
         {.chosenPlatform = "wayland", .waylandDisplay = "wayland-0", .xDisplay = ":0"},
         ""},
        {"a chosen platform in an X session",
         {.chosenPlatform = "offscreen", .xDisplay = ":0"},
         ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platformToRunOn(c.displays), c.expected) << c.what;
}

} // namespace

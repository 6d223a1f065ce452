/*
 * Reads the session's displays from the environment and picks the Qt platform from that snapshot
 * alone.
 */
#include "window_system.h"

SessionDisplays sessionDisplays() {
    return {.chosenPlatform = qEnvironmentVariable("QT_QPA_PLATFORM"),
            .waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY"),
            .xDisplay = qEnvironmentVariable("DISPLAY")};
}

QString platformToRunOn(const SessionDisplays& displays) {
    // A variable that is unset and one set to nothing both count as empty.
    if (!displays.chosenPlatform.isEmpty())
        return {};
    if (!displays.xDisplay.isEmpty())
        return QStringLiteral("xcb");
    if (!displays.waylandDisplay.isEmpty())
        return QStringLiteral("wayland");
    return {};
}

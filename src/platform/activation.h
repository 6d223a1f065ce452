#pragma once

#include <QByteArray>

class QWidget;

namespace platform {

// What a launcher gives a program it starts so that the program's window may come
// to the front: the startup notification id on X (DESKTOP_STARTUP_ID) and the
// activation token under Wayland (XDG_ACTIVATION_TOKEN). A window manager that
// guards against focus stealing raises a window only with one of them.
struct Activation {
    QByteArray startupId;
    QByteArray activationToken;
};

// This start's own, taken from the environment and removed from it, so that no
// program started from here takes it for its own. Read before the window system
// is reached: Qt takes them for the first window it shows.
Activation takeActivationFromEnvironment();

// Brings `window` forward with another start's id or token: the window system's
// next activation carries it. On X the id's time stamps the activation and the
// window's user time, the window shows the id (_NET_STARTUP_ID) and the
// launcher's busy feedback ends; under Wayland the token goes with the request to
// activate. Call it before the window is shown or raised; without a window (one
// about to be made) only the next activation carries it.
void useActivation(QWidget* window, const Activation& activation);

} // namespace platform

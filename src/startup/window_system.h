#pragma once

#include <QString>

// The displays the desktop session offers, and the platform the user chose, as
// the environment names them.
struct SessionDisplays {
    QString chosenPlatform; // QT_QPA_PLATFORM
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString xDisplay;       // DISPLAY
};

SessionDisplays sessionDisplays();

// The Qt platform to run on, or empty for Qt's own choice. Wayland gives a
// program no say over where its windows go, and every note goes back to its
// stored place: so wherever X is offered (XWayland in a Wayland session) the
// program runs on X, and on Wayland only when there is nothing else. A platform
// the user chose is left alone.
QString platformToRunOn(const SessionDisplays& displays);

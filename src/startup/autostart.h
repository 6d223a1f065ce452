#pragma once

#include <QString>

// Starting with the session: an entry in the user's XDG autostart folder
// ($XDG_CONFIG_HOME/autostart, ~/.config/autostart), named after the program's
// desktop entry, which the desktop runs at login. It runs this program, as it is
// installed or copied now.
namespace autostart {

// The program's desktop entry, which the package installs: the desktop finds the
// program's name and icon through it, and the autostart entry is named after it.
inline constexpr const char* kApplicationId = "org.dederuv.dederuv";

// The entry's path.
QString entryPath();

// Whether the session starts the program: an entry is there and neither hides
// itself (Hidden=true, how a user turns off an entry of their own) nor is turned
// off for the desktops that read X-GNOME-Autostart-enabled.
bool startsAtLogin();

// Writes this program's own entry, over a user's hidden one, or removes the
// entry. An empty text when done, otherwise why not, in words for a person.
QString setStartsAtLogin(bool on);

// The entry's text for the executable at `program`.
QString entryText(const QString& program);

} // namespace autostart

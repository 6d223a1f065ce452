/*
 * Binds the Preferences command to a handler that raises the open preferences dialog or shows one,
 * handing it the Control Center it serves.
 */
#include "preferences_commands.h"

#include "commands/command_map.h"
#include "commands/control_center.h"
#include "platform/loaded_windows.h"
#include "preferences/preferences_dialog.h"
#include "preferences/preferences_texts.h"

void ShowPreferences(ControlCenter& controlCenter) {
    platform::raiseOrShow<PreferencesDialog>(kSetupCaption, controlCenter);
}

void registerPreferencesCommands(ControlCenter& controlCenter) {
    registerCommand(Command::Preferences, onWindow(controlCenter, ShowPreferences));
}

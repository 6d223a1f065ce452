/*
 * Connects the Preferences command to the Setup dialog, which is raised if already loaded and
 * otherwise created for the Control Center passed in.
 */
#include "preferences_commands.h"

#include "control_center/command_map.h"
#include "control_center/control_center.h"
#include "platform/loaded_windows.h"
#include "preferences/preferences_texts.h"
#include "preferences/setup.h"

void ShowPreferences(ControlCenter& controlCenter) {
    platform::raiseOrShow<Setup>(kSetupCaption, controlCenter);
}

void registerPreferencesCommands(ControlCenter& controlCenter) {
    registerCommand(Command::Preferences, onWindow(controlCenter, ShowPreferences));
}

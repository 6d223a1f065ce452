#include "preferences_commands.h"

#include "commands/command_map.h"
#include "commands/control_center.h"
#include "platform/loaded_windows.h"
#include "preferences/preferences_texts.h"
#include "preferences/setup.h"

void ShowPreferences(ControlCenter& controlCenter) {
    platform::raiseOrShow<Setup>(kSetupCaption, controlCenter);
}

void registerPreferencesCommands(ControlCenter& controlCenter) {
    registerCommand(Command::Preferences, onWindow(controlCenter, ShowPreferences));
}

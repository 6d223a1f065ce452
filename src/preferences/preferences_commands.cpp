#include "preferences_commands.h"

#include "control_center/command_map.h"
#include "platform/loaded_windows.h"
#include "preferences/preferences_texts.h"
#include "preferences/setup.h"

void ShowPreferences() {
    platform::raiseOrShow<Setup>(kSetupCaption);
}

void registerPreferencesCommands() {
    registerCommand(Command::Preferences, ShowPreferences);
}

#include "preferences_commands.h"

#include "control_center/command_map.h"
#include "platform/loaded_windows.h"
#include "preferences/preferences_texts.h"
#include "preferences/setup.h"

void ShowPreferences() {
    if (auto* open = platform::findLoadedWindow<Setup>(kSetupCaption)) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* dialog = new Setup;
    dialog->show();
}

void registerPreferencesCommands() {
    registerCommand(Command::Preferences, ShowPreferences);
}

#include "preferences_commands.h"

#include "control_center/command_map.h"
#include "control_center/control_center.h"
#include "platform/loaded_windows.h"
#include "preferences/preferences_texts.h"
#include "preferences/setup.h"

void ShowPreferences(ControlCenter& controlCenter) {
    if (auto* open = platform::findLoadedWindow<Setup>(kSetupCaption)) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* dialog = new Setup(controlCenter);
    dialog->show();
}

void registerPreferencesCommands(ControlCenter& controlCenter) {
    registerCommand(Command::Preferences, onWindow(controlCenter, ShowPreferences));
}

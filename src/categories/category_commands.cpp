#include "category_commands.h"

#include "categories/category_setup.h"
#include "categories/category_texts.h"
#include "control_center/command_map.h"
#include "platform/loaded_windows.h"

void ShowCategorySetup() {
    if (auto* open = platform::findLoadedWindow<CategorySetup>(kCategorySetupCaption)) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* dialog = new CategorySetup;
    dialog->show();
}

void registerCategoryCommands() {
    registerCommand(Command::Categories, ShowCategorySetup);
}

#include "category_commands.h"

#include "categories/category_setup.h"
#include "categories/category_texts.h"
#include "control_center/command_map.h"
#include "platform/loaded_windows.h"

void ShowCategorySetup() {
    platform::raiseOrShow<CategorySetup>(kCategorySetupCaption);
}

void registerCategoryCommands() {
    registerCommand(Command::Categories, ShowCategorySetup);
}

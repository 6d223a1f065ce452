/*
 * Connects the Categories command to an action that raises the open category dialog or shows a new
 * one, working on the Control Center given at registration.
 */
#include "category_commands.h"

#include "categories/category_dialog.h"
#include "categories/category_texts.h"
#include "commands/command_map.h"
#include "commands/control_center.h"
#include "platform/loaded_windows.h"

void ShowCategorySetup(ControlCenter& controlCenter) {
    platform::raiseOrShow<CategoryDialog>(kCategorySetupCaption, controlCenter);
}

void registerCategoryCommands(ControlCenter& controlCenter) {
    registerCommand(Command::Categories, onWindow(controlCenter, ShowCategorySetup));
}

#pragma once

class ControlCenter;

// Gives the Categories command its action in the command map: the dialog
// changes the Control Center's tabs.
void registerCategoryCommands(ControlCenter& controlCenter);

// Shows the category dialog, or brings the open one forward: there is only one.
void ShowCategorySetup(ControlCenter& controlCenter);

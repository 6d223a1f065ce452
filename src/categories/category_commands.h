#pragma once

// Gives the Categories command its action in the command map.
void registerCategoryCommands();

// Shows the category dialog, or brings the open one forward: there is only one.
void ShowCategorySetup();

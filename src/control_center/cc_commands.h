#pragma once

// Gives the Control Center's own commands (Select All, Deselect All, the pop-up
// menu and Exit) their actions in the command map.
void registerControlCenterCommands();

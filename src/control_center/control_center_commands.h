#pragma once

class ControlCenterWindow;

// Gives the Control Center's own commands (Select All, Deselect All, the pop-up
// menu, Exit, the about box, the help and the tray menu's Show CC and Exit) their
// actions in the command map.
void registerControlCenterCommands(ControlCenterWindow& controlCenter);

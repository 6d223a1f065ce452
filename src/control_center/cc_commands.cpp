/*
 * Fills the command map with the Control Center's actions. Those that work on the window are bound
 * to cc through onWindow, while the about box and the help are plain functions registered as they
 * are.
 */
#include "cc_commands.h"

#include "commands/command_map.h"
#include "control_center/about.h"
#include "control_center/cc.h"
#include "control_center/help_contents.h"

// Calling this again for another window replaces the earlier actions.
void registerControlCenterCommands(CC& cc) {
    registerCommand(Command::SelectAll, onWindow(cc, [](CC& c) { c.SelectAllNotes(); }));
    registerCommand(Command::DeselectAll, onWindow(cc, [](CC& c) { c.DeselectAllNotes(); }));
    registerCommand(Command::Popup, onWindow(cc, [](CC& c) { c.ShowPopup(); }));
    // Closing the Control Center ends the program.
    registerCommand(Command::Exit, onWindow(cc, [](CC& c) { c.close(); }));
    registerCommand(Command::About, ShowAboutBox);
    registerCommand(Command::Contents, ShowHelpContents);
    registerCommand(Command::ShowControlCenter, onWindow(cc, [](CC& c) { c.ShowFromTray(); }));
    registerCommand(Command::TrayExit, onWindow(cc, [](CC& c) { c.ExitFromTray(); }));
}

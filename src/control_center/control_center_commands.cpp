/*
 * Fills the command map with the Control Center's actions, so that they can be run by their
 * Command value. Actions on the window are bound to cc through onWindow; the about box and the
 * help are plain functions registered as they are.
 */
#include "control_center_commands.h"

#include "commands/command_map.h"
#include "control_center/about_box.h"
#include "control_center/control_center_window.h"
#include "control_center/help_contents.h"

void registerControlCenterCommands(ControlCenterWindow& cc) {
    registerCommand(Command::SelectAll,
                    onWindow(cc, [](ControlCenterWindow& c) { c.SelectAllNotes(); }));
    registerCommand(Command::DeselectAll,
                    onWindow(cc, [](ControlCenterWindow& c) { c.DeselectAllNotes(); }));
    registerCommand(Command::Popup, onWindow(cc, [](ControlCenterWindow& c) { c.ShowPopup(); }));
    // Closing the Control Center ends the program.
    registerCommand(Command::Exit, onWindow(cc, [](ControlCenterWindow& c) { c.close(); }));
    registerCommand(Command::About, ShowAboutBox);
    registerCommand(Command::Contents, ShowHelpContents);
    registerCommand(Command::ShowControlCenter,
                    onWindow(cc, [](ControlCenterWindow& c) { c.ShowFromTray(); }));
    // Kept apart from Exit because the icon has to leave the tray before the window closes.
    registerCommand(Command::TrayExit,
                    onWindow(cc, [](ControlCenterWindow& c) { c.ExitFromTray(); }));
}

#include "cc_commands.h"

#include "control_center/about.h"
#include "control_center/cc.h"
#include "control_center/command_map.h"
#include "control_center/control_center_access.h"
#include "control_center/help_contents.h"

namespace {

template <typename Act> CommandAction onControlCenter(Act act) {
    return [act] {
        if (CC* cc = controlCenter())
            act(cc);
    };
}

} // namespace

void registerControlCenterCommands() {
    registerCommand(Command::SelectAll, onControlCenter([](CC* cc) { cc->SelectAllNotes(); }));
    registerCommand(Command::DeselectAll, onControlCenter([](CC* cc) { cc->DeselectAllNotes(); }));
    registerCommand(Command::Popup, onControlCenter([](CC* cc) { cc->ShowPopup(); }));
    // Closing the Control Center ends the program.
    registerCommand(Command::Exit, onControlCenter([](CC* cc) { cc->close(); }));
    registerCommand(Command::About, ShowAboutBox);
    registerCommand(Command::Contents, ShowHelpContents);
    registerCommand(Command::ShowControlCenter,
                    onControlCenter([](CC* cc) { cc->ShowFromTray(); }));
    registerCommand(Command::TrayExit, onControlCenter([](CC* cc) { cc->ExitFromTray(); }));
}

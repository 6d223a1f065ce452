/*
 * Ties two entries of the command map to the windows they show. Open raises a wizard that is
 * already loaded, looked up by its caption, or shows a new one; Save As runs its dialog modally,
 * so SaveSelectedAs returns once that closes.
 */
#include "transfer_commands.h"

#include "commands/command_map.h"
#include "commands/control_center.h"
#include "platform/loaded_windows.h"
#include "transfer/export_dialog.h"
#include "transfer/import_wizard.h"
#include "transfer/transfer_texts.h"

void ShowImportWizard(ControlCenter& controlCenter) {
    platform::raiseOrShow<ImportWizard>(kImportCaption, controlCenter);
}

void SaveSelectedAs(ControlCenter& controlCenter) {
    if (!conditionHolds(Condition::Selection))
        return;
    // Closing the dialog destroys it, when exec() has returned.
    auto* dialog = new ExportDialog(controlCenter);
    dialog->exec();
}

void registerTransferCommands(ControlCenter& controlCenter) {
    registerCommand(Command::Open, onWindow(controlCenter, ShowImportWizard));
    registerCommand(Command::SaveAs, onWindow(controlCenter, SaveSelectedAs));
}

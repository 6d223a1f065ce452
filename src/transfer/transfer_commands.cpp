#include "transfer_commands.h"

#include "control_center/command_map.h"
#include "platform/loaded_windows.h"
#include "transfer/file_open.h"
#include "transfer/file_save.h"
#include "transfer/transfer_texts.h"

void ShowImportWizard() {
    platform::raiseOrShow<FileOpen>(kImportCaption);
}

void SaveSelectedAs() {
    if (!conditionHolds(Condition::Selection))
        return;
    // Closing the dialog destroys it, when exec() has returned.
    auto* dialog = new FileSave;
    dialog->exec();
}

void registerTransferCommands() {
    registerCommand(Command::Open, ShowImportWizard);
    registerCommand(Command::SaveAs, SaveSelectedAs);
}

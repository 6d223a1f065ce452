#pragma once

// Gives Open (the import wizard) and Save As (the export dialog) their actions in
// the command map.
void registerTransferCommands();

// Shows the import wizard, or brings the open one forward.
void ShowImportWizard();

// Shows the export dialog for the selected notes and waits until it closes; does
// nothing when no note is selected.
void SaveSelectedAs();

#pragma once

class ControlCenter;

// Gives Open (the import wizard) and Save As (the export dialog) their actions in
// the command map; both work on the Control Center's current category and list.
void registerTransferCommands(ControlCenter& controlCenter);

// Shows the import wizard, or brings the open one forward.
void ShowImportWizard(ControlCenter& controlCenter);

// Shows the export dialog for the selected notes and waits until it closes; does
// nothing when no note is selected.
void SaveSelectedAs(ControlCenter& controlCenter);

#pragma once

#include <QString>

// The commands that menus, toolbar buttons and Ctrl keys run. A command whose
// condition fails does nothing and says nothing.

// Shows the new-note dialog (or brings the open one forward) while the current
// category holds fewer than five notes.
void RunNewCommand();
// Opens every selected note of the Control Center's list, in list order.
void ViewSelectedNotes();
// Closes the Control Center, which ends the program.
void RunExitCommand();
// Runs the command behind a toolbar button's key.
void RunToolbarButton(const QString& key);

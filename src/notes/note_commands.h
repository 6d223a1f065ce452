#pragma once

class ControlCenter;

// Gives the commands that work on notes (New, View, the stamps, Print, Delete,
// Rename) their actions in the command map; they work on the Control Center's
// list. Find and F3's next match work on every note.
void registerNoteCommands(ControlCenter& controlCenter);

// Connects what the Control Center asks of the note windows: a double-clicked
// title opens its note, the auto-save timer's tick saves the marked windows.
void connectControlCenter(ControlCenter& controlCenter);

// Shows the new-note dialog, or brings the open one forward.
void ShowNewNoteDialog(ControlCenter& controlCenter);

// Shows the retitling dialog for the selected notes and waits until it closes.
void ShowRetitleDialog(ControlCenter& controlCenter);

#pragma once

class ControlCenter;
class NoteWindow;

// Prints every selected note of the Control Center's list, one document each: an
// open note from its window, a closed one from a window opened for it and closed
// again. A failure stops the command and is told, unless the user cancelled.
void PrintSelectedNotes(ControlCenter& controlCenter);

// Prints one note window: its caption centred on the first line, its whole text
// below. Throws platform::PrintError.
void printNoteWindow(const NoteWindow* window);

#pragma once

#include <QString>

class Pad;

// Shows note n of category c: raises (and restores) its window when it is open,
// otherwise builds a note window from the note's files and shows it.
void OpenNote(int category, int note);

// Index in the list of loaded windows of the note window showing note n of
// category c under title t; -1 when there is none.
int FindOpenNote(const QString& title, int note, int category);
// The window itself, or nullptr.
Pad* FindOpenNoteWindow(const QString& title, int note, int category);
// The same, for a window whose typing waits for the auto-save.
int FindUnsavedNote(const QString& title, int note, int category);

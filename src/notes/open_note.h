#pragma once

#include "store/note_id.h"

#include <QString>

class NoteWindow;

// Shows the note: raises (and restores) its window when it is open, otherwise
// builds a note window from the note's files and shows it.
void OpenNote(store::NoteId id);

// The note window showing the note under the title, or nullptr.
NoteWindow* FindOpenNote(const QString& title, store::NoteId id);
// The same, for a window whose typing waits for the auto-save.
NoteWindow* FindUnsavedNote(const QString& title, store::NoteId id);

#pragma once

#include "store/note_files.h"
#include "store/note_versions.h"

class NoteWindow;

// Shows a note's stored records in its window: those of `which` (all of them
// when a note opens; the ones another computer changed when it follows them).
// The place and size keep the window on a screen; a record that could not be
// read is left as the window has it. The caption is the opener's: a note opens
// under the title it is listed under.
void showStoredRecords(NoteWindow* window, const store::StoredNoteRecords& stored,
                       const store::NoteRecordSet& which);

inline store::NoteRecordSet allNoteRecords() {
    return store::NoteRecordSet().set();
}

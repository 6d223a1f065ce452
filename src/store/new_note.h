#pragma once

#include "note_files.h"

#include <string>
#include <string_view>

namespace store {

// Stores a new note as note `id`, the next after its last:
// its attribute file and text file (text in UTF-8 with CR LF line breaks), its
// title in the note title file and the note count note + 1. All or nothing,
// one change of the store (StoreChange): whenever the program is stopped, the
// next start shows the category as before or with the whole new note. Throws
// StoreError, with the store as it was, when it cannot be stored; a title or
// caption too long for its record is such a failure, and so is a number that a
// file on disk has already (NewNoteNumber gives one that is free).
void StoreNewNote(NoteId id, const NoteRecords& records, std::string_view text,
                  const std::string& title);

} // namespace store

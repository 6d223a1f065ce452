#pragma once

#include "note_files.h"

namespace store {

// The records the store gives a note it writes on its own (a note brought in
// from a sync engine's file): a new note's size in the top-left corner, closed,
// in the default font and colours, with no caption and no creation date, so that
// two computers writing the same note at once write the same bytes. A setting
// that cannot be read gives a new note's plain value.
NoteRecords NewNoteRecords();

} // namespace store

#pragma once

#include "note_files.h"
#include "record_file.h"

namespace store {

// Puts a note's records into its attribute file's image: the integer records in
// one group, then the string records. A text too long for its record fails with
// the integer records already in the image.
void writeNoteRecords(RecordImage& attributes, const NoteRecords& records);

} // namespace store

#pragma once

#include "note_file_records.h"
#include "record_file.h"

namespace store {

// Puts a note's records into its attribute file's image: the integer records in
// one group, then the string records. A text too long for its record fails with
// the integer records already in the image.
void writeNoteRecords(RecordImage& attributes, const NoteRecords& records);
// The records of an attribute file opened for reading, each on its own: one that
// cannot be read is left empty.
StoredNoteRecords readNoteRecords(RecordFile& file);
// A note's text file's bytes: the text in its stored form, then CR LF.
std::string noteTextBytes(NoteText text);

} // namespace store

#pragma once

#include "note_file_records.h"

#include <string>

namespace store {

// One record of the note's attribute file, in an opening of its own. Defined
// for the five kinds of record (note_file_records.h).
template <class Record> typename Record::Value ReadNoteAttribute(NoteId id, Record record);

// The caption, font and status text as stored, read as ReadNoteRecords reads
// them: what the auto-save needs of a note. Fails when any of them but the
// status text cannot be read.
struct StoredNoteLook {
    std::string caption;
    std::string fontName;
    float fontSize = 0;
    Flag fontBold = Flag::Off;
    Flag fontItalic = Flag::Off;
    std::string statusText;
};
StoredNoteLook ReadNoteLook(NoteId id);

// Every record of a note's attribute file (StoredNoteRecords says how).
StoredNoteRecords ReadNoteRecords(NoteId id);
// The same of an attribute file under another name (a sync engine's copy of one).
StoredNoteRecords ReadNoteRecordsFrom(const std::string& attributeFile);

// The text without the file's last two bytes. A missing file or one shorter than
// two bytes fails; this read never creates a file.
std::string ReadNoteText(NoteId id);

// The records as stored, each one that could not be read taken from `fallback`.
NoteRecords recordsOr(const StoredNoteRecords& stored, const NoteRecords& fallback);

// Writes the integer records, then the string records, then the text file. Each
// file is written anew and put in place of the old one (replaceFile), so that
// whenever the program stops, each holds its old or its new bytes, whole. A text
// too long for its record stops the save there: the records before it are
// written, the text file is not. Returns what the two files hold afterwards.
NoteFileBytes SaveNoteFiles(NoteId id, const NoteRecords& records, NoteText text);
// The same save over files whose bytes the caller has just read (`current`):
// they are not read again, and a file that would get the bytes it holds is left
// alone.
NoteFileBytes SaveNoteFilesOver(NoteId id, const NoteFileBytes& current, const NoteRecords& records,
                                NoteText text);

// The one writer of a note's files: each file of `bytes` is put in place of the
// old one (replaceFile), the attribute file first, then both renames are
// flushed to the disk at once. A file `current` holds these very bytes of
// already is left alone; a file `bytes` leaves out is not touched.
void WriteNoteFileBytes(NoteId id, const NoteFileBytes& bytes,
                        const NoteFileBytes* current = nullptr);

// Moves both files of a note to another note's names (replacing what is there);
// a file of the pair that does not exist is left out.
struct NoteFilesMove {
    NoteId from;
    NoteId to;
};
void RenameNoteFiles(const NoteFilesMove& move);
// Deletes both files of a note; a file that is already gone is no failure.
void DeleteNoteFiles(NoteId id);

} // namespace store

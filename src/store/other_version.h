#pragma once

#include "note_files.h"
#include "note_id.h"

#include <optional>
#include <string>
#include <string_view>

namespace store {

// Another version of a note than the one its files hold now: what a note window
// or a sync engine's copy had when both sides changed the note.
struct OtherVersion {
    NoteId of;
    NoteRecords records;
    std::string text; // UTF-8, CR LF line breaks
};

// Where a kept version went: a note of its own, or, where no category had room,
// a text file (its full path).
struct KeptVersion {
    std::optional<NoteId> note;
    std::string title;
    std::string keptFile;
};

// What a kept version's title says of where it came from: "<caption> (<from>)".
// The note window's own text was saved over a version another computer wrote.
// The kept note reaches that computer too, where the text is its own: the title
// says what is true on both, that it is the note's other version.
inline constexpr const char* kFromOtherComputer = "other version";
// A sync engine set the version aside as its conflict copy of the note's file.
inline constexpr const char* kFromConflictCopy = "conflict copy";

// The folder of the program folder where versions that found no category with
// room are written as text files.
inline constexpr const char* kKeptVersionsFolder = "Kept Jotlets";

// "<caption> (<from>)", the caption cut so that the whole fits a title record and
// a caption record; kUntitledNote stands for an empty caption. With nothing
// `from`, the caption alone: a note of its own that met another at its number.
std::string KeptVersionTitle(std::string_view caption, std::string_view from);

// Stores `version` as a note of its own under KeptVersionTitle, its records as
// given but for the caption: in the note's own category when it has room, else
// in the next category with room (in order, wrapping around). A category has
// room when it has a number for a new note (NewNoteNumber): every note on disk
// listed, fewer than five, and nothing has the next note's
// file names. One change of the store (StoreNewNote): all or nothing.
//
// Where no category has room, or the note cannot be stored, the text goes into
// "Kept Jotlets/<title>.txt" (UTF-8, CR LF) instead; a file of that name that
// holds other bytes is never written over: the name takes " (2)", " (3)" and so
// on, and one that holds these very bytes is the version kept already.
//
// What is written depends only on the version and on what the store's files
// hold, never on the time or the computer: two computers keeping the same
// version at once write the same bytes. Throws StoreError, with nothing
// written, when the version could be kept neither way.
KeptVersion KeepOtherVersion(const OtherVersion& version, std::string_view from);

} // namespace store

#pragma once

#include "note_id.h"

#include <string>
#include <string_view>

namespace store {

// How a note's window is kept on the desktop: above the other windows, and on
// every workspace. The earlier version knows nothing of either and rewrites a
// note's attribute file with its own records, so the choice lives in a small
// file of its own per note, "Win<c>.<n>", which moves with the note's two files:
// record 1 (integer, 10 bytes) the on-top flag, record 2 the every-workspace
// flag.
struct NoteKeeping {
    bool onTop = false;
    bool onAllWorkspaces = false;
    bool operator==(const NoteKeeping&) const = default;
};

std::string noteKeepingFileName(NoteId id);

// Never fails and never creates the file: a note without one, or with one that
// cannot be read, is kept neither way.
NoteKeeping ReadNoteKeeping(NoteId id);
// Puts the file in place whole (replaceFile), flushed. Throws StoreError.
void WriteNoteKeeping(NoteId id, const NoteKeeping& keeping);

// A sync engine's conflict copy of the file merged into the file's bytes: each
// flag that either side set stays set, as every store file merges from a
// record's untouched value (here: not kept so).
std::string MergeNoteKeeping(std::string_view file, std::string_view copy);

} // namespace store

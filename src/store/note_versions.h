#pragma once

#include "note_file_records.h"
#include "note_id.h"

#include <bitset>
#include <optional>
#include <string>
#include <vector>

namespace store {

// Fails with a StoreError for a file that is there but cannot be read (a FIFO,
// a folder, no permission); a missing file is no failure.
NoteFileBytes ReadNoteFileBytes(NoteId id);

// The bytes SaveNoteFiles would write for these records and text into an empty
// attribute file. A text too long for its record fails.
NoteFileBytes ComposeNoteFiles(const NoteRecords& records, NoteText text);

// The bytes of a note's text file for the text: its stored form, then CR LF.
std::string ComposeNoteText(NoteText text);

// The records of an attribute file's bytes, read as ReadNoteRecords reads them
// from the file.
StoredNoteRecords ParseNoteRecords(const std::optional<std::string>& attributeBytes);
// A text file's bytes as ReadNoteText reads them; the empty text for none.
std::string ParseNoteText(const std::optional<std::string>& textBytes);

// The attribute file's records, 1 to 14.
inline constexpr int kNoteRecordCount = 14;
using NoteRecordSet = std::bitset<kNoteRecordCount + 1>; // bit k: record k

// One note changed both here (a window's records and text) and elsewhere (the
// files), merged record by record: what either side changed alone is kept; a
// record both changed keeps this side's value. The text is one record of its own.
struct NoteMerge {
    NoteFileBytes merged;
    // Records and text that came from the other side's change.
    NoteRecordSet recordsTaken;
    bool textTaken = false;
    // Both sides changed the text, each differently: merged holds this side's,
    // and the other side's would be lost unless it is kept elsewhere.
    bool textsClash = false;
};
// known: the files when this side last read or wrote them; shownThen: what this
// side would have written at that moment (ComposeNoteFiles); shownNow: what it
// would write now; onDisk: what the files hold now. Bytes of the attribute file
// outside its records come from the disk. The records of `ours` are this side's
// whatever the other side did (the open flag a closing window writes).
NoteMerge MergeNoteFiles(const NoteFileBytes& known, const NoteFileBytes& shownThen,
                         const NoteFileBytes& shownNow, const NoteFileBytes& onDisk,
                         const NoteRecordSet& ours = {});

// Where each note went after the folder changed: notes renumbered by a delete
// elsewhere are found by what their files hold. `before[i]` is found at
// result[i], or nowhere (deleted). A note whose files are the same bytes stays
// or moves with them; one whose attribute file alone is found elsewhere, while
// its number holds another's now, moved with it (its text typed into here, the
// engine kept that text under the old number); one whose attribute file changed
// on the way is found by its text, when its own number holds no note for it any
// more; what is left
// keeps its number when that number still holds a note no other one took. A
// note changed in place thus keeps its number even when another note now holds
// its old text (a version of it kept after a clash).
struct NoteOnDisk {
    NoteId id;
    NoteFileBytes bytes;
};
std::vector<std::optional<NoteId>> FindMovedNotes(const std::vector<NoteOnDisk>& before,
                                                  const std::vector<NoteOnDisk>& after);

} // namespace store

#pragma once

namespace store {

// After a sync engine brought another computer's files, a category's note count
// and files may disagree: both computers added a note at the same number, or one
// deleted and renumbered while the other added, and the count came from one side
// and the files from the other.
//
// Lists every note that is on disk: a count below the whole notes (both files)
// that follow it on disk is raised; notes beyond a gap (a note number below the
// count with no file at all) are moved down to close it, each under its title,
// or under its caption where it lay beyond the count. A count above the notes
// on disk is left as it is (a note arriving may have sent its count first). One change of
// the store (StoreChange) per category. A category whose count cannot be read,
// or lies above five, and one where a move would go over a file that is not a
// listed note's, is left as it is. A folder whose counts agree with its files is
// never written.
void RepairListedNotes();

} // namespace store

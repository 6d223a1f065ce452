#pragma once

#include "store_error.h"

#include <string>
#include <vector>

namespace store {

// The files of a note could not be moved; `note` is its number before the move.
class NoteMoveError : public StoreError {
public:
    NoteMoveError(int note, const std::string& what, const std::string& reason = {})
        : StoreError(what, reason), m_note(note) {}
    int note() const { return m_note; }

private:
    int m_note;
};

struct NoteRemoval {
    int category = 0;
    // The notes that go, ascending.
    std::vector<int> removed;
    // The notes the category holds now.
    int count = 0;
    // The titles of the notes left, in their new order.
    std::vector<std::string> titlesLeft;
    // The titles of the notes that go, in the order of `removed`, and the
    // category's: what each kept note records of where it came from.
    std::vector<std::string> titlesRemoved;
    std::string categoryTitle;
    // The notes that go are kept for Undo Delete, rather than deleted.
    bool keep = false;
};

// Deletes both files of the removed notes, or with `keep` keeps them in the
// kept folder (kept_deletes.h) with a record of each, as one delete that Undo
// Delete can bring back (where that folder cannot be made they are deleted).
// Then moves each later note down by the
// number of removed notes before it, so the notes left are numbered 0, 1, ...
// in their order, and writes the new count and titles (title records from the
// new count up stay as they were; a category left empty loses its note title
// file). A file of a pair that does not exist is left out, as a missing text
// file is.
//
// All or nothing, one change of the store (StoreChange): whenever the program
// is stopped, the next start shows every note as before or exactly the notes
// left, and each removed note either in its place or kept whole. Deletes
// beyond what is kept at the least go afterwards. When a file cannot be moved, everything is put
// back before NoteMoveError names the note.
void RemoveNotesAndRenumber(const NoteRemoval& removal);

} // namespace store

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
};

// Deletes both files of the removed notes, moves each later note down by the
// number of removed notes before it, so the notes left are numbered 0, 1, ...
// in their order, and writes the new count and titles (title records from the
// new count up stay as they were; a category left empty loses its note title
// file). A file of a pair that does not exist is left out, as a missing text
// file is.
//
// All or nothing, one change of the store (StoreChange): whenever the program
// is stopped, the next start shows every note as before or exactly the notes
// left. When a file cannot be moved, everything is put back before
// NoteMoveError names the note.
void RemoveNotesAndRenumber(const NoteRemoval& removal);

} // namespace store

#pragma once

#include "store_error.h"

#include <vector>

namespace store {

// The files of a note could not be moved; `note` is its number before the move.
class NoteMoveError : public StoreError {
public:
    NoteMoveError(int note, const std::string& what) : StoreError(what), m_note(note) {}
    int note() const { return m_note; }

private:
    int m_note;
};

// Deletes both files of the `removed` notes (ascending) of a category holding
// `count` notes and moves each later note down by the number of removed notes
// before it, so the notes left are numbered 0, 1, ... in their order.
//
// All or nothing: the removed notes' files are first moved aside, then the later
// notes are moved down in ascending order (each target name is free by then), and
// only then are the files set aside deleted. When a move fails, the moves made so
// far are undone and the set-aside files put back before NoteMoveError names the
// note; no note's files are then lost, overwritten or left outside the count.
// A file of a pair that does not exist is left out, as a missing text file is.
void RemoveNotesAndRenumber(int category, const std::vector<int>& removed, int count);

// The name a removed note's file is kept under until the removal is complete.
std::string setAsideFileName(const std::string& fileName);

} // namespace store

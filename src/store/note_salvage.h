#pragma once

#include "note_id.h"

#include <cstdint>
#include <string>

namespace store {

// Keeping every note that is on disk listed, and no new note written over one,
// when the index (Category.itm, Category.Ino, a note title file) was damaged by a
// crash, a disk error or a copy from another machine.

// The title a note is listed under when neither its title file nor its own
// attribute file holds one.
inline constexpr const char* kUntitledNote = "Untitled Jotlet";

// Both files of the note are in the program folder.
bool NoteFilesExist(NoteId id);

// The notes of the category that are on disk: counted from note 0 up while both
// files of a note exist, at most the five a category holds.
std::int16_t NotesOnDisk(int category);

// The note count of the category as the Control Center lists it: the stored
// count, or the notes on disk when Category.itm cannot be read at all (a folder
// or FIFO in its place, no permission), which no repair can rewrite then.
std::int16_t ListedNoteCount(int category);

// The category count as the Control Center shows it: the stored count, or,
// when Category.itm cannot be read, the categories the titles give (from
// category 1 up to the first empty or unreadable title; category 1 always).
std::int16_t ListedCategoryCount();

// The title note n is listed under: its entry in the category's note title file.
// When that entry is empty or cannot be read while the note is on disk, the
// title its attribute file holds (kUntitledNote when that is empty too) is
// written back into the entry, so that opening the note finds it, and listed.
// Empty when the note is not to be listed.
std::string ListedNoteTitle(NoteId id);

} // namespace store

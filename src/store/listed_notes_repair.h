#pragma once

#include <optional>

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
//
// Beyond the count, one file of a note alone may be the first of a note still
// arriving (LoneNoteFiles::Wait leaves it). Once the folder has settled, or
// before a new note takes a number, such a file is a note all the same, of
// which the other computer kept only one file (an edit there beat a delete
// here): LoneNoteFiles::List lists it with the file it lacks written anew, an
// empty text, or a new note's records under its title entry, so that no number
// whose files exist is ever hidden or given to another note.
enum class LoneNoteFiles { Wait, List };
void RepairListedNotes(LoneNoteFiles lone = LoneNoteFiles::Wait);

// The category count as the titles and the notes on disk show it, whatever
// count a crash or an engine's clash left in Category.itm (a category removed
// there while one was added here, or the other way round): a category with
// notes on disk but no title (its title lost, or the other computer removed it
// while this one wrote into it), and every one before it, is titled "Category"
// and its number, so that no tab is blank and no note hidden; the count then
// runs from category 1 up to the first empty title. An untitled category's
// note count is zero. A count that cannot be read leaves it as it is.
void RepairCategoryCount();

// Every repair of the index, by one rule, at start (once a first start has
// titled category 1) and once the folder settles after files arrived: the
// category count, note counts below the notes on disk raised, and every note
// on disk listed (RepairListedNotes, LoneNoteFiles::List). Each step goes on
// past a failing one.
void RepairStoreIndex();

// A note count above five, which the Control Center reports as damage when its
// tab is selected: the notes on disk are counted again (NotesOnDisk) and that
// count stored, so that none is hidden and the next new note is not written over
// one of them. Returns the count, or nothing when it could not be stored.
std::optional<int> RecountNotesAboveFive(int category);

// The number a new note of the category takes: the one after the last listed,
// once every note on disk is listed (RepairListedNotes, LoneNoteFiles::List),
// and only when no file of that number is there. Nothing when the category is
// full, or its count cannot be read.
std::optional<int> NewNoteNumber(int category);

} // namespace store

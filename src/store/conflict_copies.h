#pragma once

#include "conflict_copy_names.h"
#include "other_version.h"
#include "store_file_merge.h"

#include <vector>

namespace store {

// What bringing in the conflict copies kept or merged, for the user to be told.
struct BroughtInCopies {
    // Note texts and titles that no note held, each now a note of its own or a
    // kept file, in the order of the copies' names.
    std::vector<KeptVersion> kept;
    // Settings groups where both sides set a setting each its own way.
    std::vector<SettingsGroup> settingsClashed;
    // Categories retitled on both sides.
    std::vector<CategoryTitleClash> categoryTitlesClashed;
    // Notes whose colours or font both sides set each their own way.
    std::vector<NoteId> noteLooksClashed;
    // The titles of notes typed into on one side while a delete on the other
    // renumbered them, whose typing went back into them.
    std::vector<std::string> typingPutBack;
    // Notes written on one side into a category that the other removed, which
    // gave their number to a note of the next category: each now a note of its
    // own after the notes of the category its number belongs to.
    std::vector<KeptVersion> placedElsewhere;

    bool empty() const {
        return kept.empty() && settingsClashed.empty() && categoryTitlesClashed.empty() &&
               noteLooksClashed.empty() && typingPutBack.empty() && placedElsewhere.empty();
    }
};

// Brings in the conflict copies of store files in the program folder, each once.
// The listed notes are repaired first (RepairListedNotes); a note whose files
// clashed is listed under its own caption.
//
// Each copy is read before it goes:
//   - CC.pos and Category.Ino merge into their files (MergeSettingsFile,
//     MergeCategoryTitles) first, since a note's untouched records come from the
//     settings;
//   - a copy of a note's text file that a listed note already holds goes; any
//     other becomes a note of its own, or a kept file (KeepOtherVersion,
//     kFromConflictCopy), with the records of the attribute file's copy from the
//     same clash, or of the note's attribute file, or a new note's;
//   - a copy of an attribute file that no such note took merges into the note's
//     attribute file (MergeNoteAttributes); a caption both sides set each its own
//     way stays, and the copy's becomes a note of its own "<caption> (conflict
//     copy)" with the note's text and records, unless a listed note has that
//     title already;
//   - a copy of a note title file merges into it after them (MergeNoteTitles);
//   - a copy of Category.itm goes: the repair has counted the notes on disk.
// A copy of an attribute or title file whose file the folder no longer has goes
// unmerged: its note or category was removed. A copy that cannot be read or kept
// stays, with its attribute file's copy, for the next time.
//
// What is written depends only on what the files hold, so two computers bringing
// in the same copy at once write the same bytes. A folder without conflict
// copies costs one listing and is left as it is.
BroughtInCopies BringInConflictCopies();

} // namespace store

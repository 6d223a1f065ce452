#pragma once

#include "store_error.h"

#include <string>

namespace store {

// Removing a category renames the files of every later category down by one
// number. So that an end of the program half-way (a kill, a power cut of the
// session) never leaves one category's notes under another's number, the
// removal first writes what it is about to do into a journal file, then ticks
// off each rename in it, and deletes it only when the store is whole again. A
// start that finds the journal finishes the removal, or finishes putting it back
// when it was being undone (FinishInterruptedRemoval).
inline constexpr const char* kRemovalJournalFile = "Category.jnl";
// The journal while it is being written; it counts only once it has its name.
inline constexpr const char* kRemovalJournalDraftFile = "Category.jnl.new";

// A file of the removal could not be moved, or a record not written: everything
// done so far was put back, and the category is still there.
class CategoryRemovalError : public StoreError {
public:
    using StoreError::StoreError;
};

struct CategoryRemoval {
    // The category that goes; it holds no notes.
    int category = 0;
    // The categories there are: the ones after `category` move down by one.
    int categoryCount = 0;
    // The category count written at the end.
    int newCategoryCount = 0;
};

// Removes an empty category: the later categories' note files and note title
// files take the next lower number, their titles and note counts move down, the
// last title becomes empty and the category count is written. The removed
// category's own note title file is deleted; when it is the last category
// nothing moves and its note title file stays. A file that is not there is
// passed over. Throws CategoryRemovalError, with the store as it was, when a
// file cannot be moved or a record cannot be written.
void RemoveEmptyCategory(const CategoryRemoval& removal);

// Completes a removal that the end of the program interrupted: forward when it
// was moving, backward when it was putting things back. Returns whether there
// was one. Run at start, before anything reads the category files.
bool FinishInterruptedRemoval();

} // namespace store

#pragma once

#include "store_error.h"

namespace store {

// A file of the removal could not be moved, or a record not written: everything
// done so far was put back, and the category is still there.
class CategoryRemovalError : public StoreError {
public:
    using StoreError::StoreError;
};

// The category holds a note's file after all (another computer wrote a note into
// it since it was counted): nothing was changed.
class CategoryNotEmptyError : public CategoryRemovalError {
public:
    using CategoryRemovalError::CategoryRemovalError;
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
// files (every one on disk, listed or not) take the next lower number, their
// titles and note counts move down, the
// last title becomes empty and the category count is written. The removed
// category's own note title file is deleted; when it is the last category
// nothing moves and its note title file stays. A file that is not there is
// passed over.
//
// All or nothing, one change of the store (StoreChange): whenever the program
// is stopped, the next start shows the categories as before or as after.
// Throws CategoryRemovalError, with the store as it was, when a file cannot be
// moved or a record cannot be written, and CategoryNotEmptyError when a file of
// a note of the category is on disk.
void RemoveEmptyCategory(const CategoryRemoval& removal);

} // namespace store

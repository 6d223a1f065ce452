#pragma once

#include "kept_deletes.h"
#include "note_id.h"
#include "store_error.h"

namespace store {

// Why a kept note could not come back; the store is as it was.
class RestoreError : public StoreError {
public:
    enum class Reason {
        // The category holds five notes now, or is gone.
        NoRoom,
        // A file the record names is not there (yet).
        Incomplete,
        // A file could not be moved or written.
        Failed,
    };
    RestoreError(Reason why, const std::string& what, const std::string& reason = {})
        : StoreError(what, reason), m_why(why) {}
    Reason why() const { return m_why; }

private:
    Reason m_why;
};

// Brings a kept note back as the last note of `category`: its files as they
// were kept, its title after the category's others, the count one more, and its
// record gone from the kept folder. One change of the store (StoreChange):
// whenever the program is stopped, the next start finds the note still kept or
// back whole in the category, never both. Returns where it is now.
NoteId RestoreKeptNote(const KeptNote& kept, int category);

} // namespace store

#pragma once

#include "store/note_id.h"

#include <ostream>

namespace store {

// Failing comparisons show a note as category and number rather than as bytes.
inline void PrintTo(const NoteId& id, std::ostream* out) {
    *out << "note " << id.category << '.' << id.note;
}

} // namespace store

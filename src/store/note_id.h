#pragma once

namespace store {

// Which note: its category (1 to 3) and its number in that category, from 0.
struct NoteId {
    int category = 0;
    int note = 0;
    bool operator==(const NoteId&) const = default;
};

} // namespace store

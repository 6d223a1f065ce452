#pragma once

#include "store/note_id.h"

#include <cstdint>

class NoteWindow;

struct NotePlace {
    std::int16_t top;
    std::int16_t left;
    std::int16_t width;
    std::int16_t height;
};

// The place and size to store for a note window: its own while it is normal (the
// stored ones while it stands moved onto a screen only to be seen), the stored
// ones while it is minimised or maximised, so it comes back where it was.
NotePlace currentOrStoredPlace(NoteWindow* window, store::NoteId id);

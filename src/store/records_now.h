#pragma once

#include "note_id.h"

#include <cstdint>
#include <optional>
#include <string>

namespace store {

// What a record holds at this moment, for a writer that read it earlier and
// looks again just before it writes: a sync engine may have brought another
// computer's version of the file meanwhile, and that one is not to be written
// over. Unlike the ordinary reads these never create a missing file, which would
// put an empty file where the other computer has just removed one; a missing
// file reads as the empty file an ordinary read would have made, so that the two
// reads compare. nullopt when the file cannot be read or the record is damaged:
// the writer then meets the failure on its own write.
std::optional<std::int16_t> CategoryCountNow();
std::optional<std::int16_t> NoteCountNow(int category);
std::optional<std::string> CategoryTitleNow(int category);
std::optional<std::string> NoteTitleNow(NoteId id);
std::optional<std::string> NoteCaptionNow(NoteId id);

} // namespace store

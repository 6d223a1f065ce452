#include "note_file_records.h"

namespace store {

std::string noteAttributeFileName(NoteId id) {
    return std::to_string(id.category) + "." + std::to_string(id.note);
}

std::string noteTextFileName(NoteId id) {
    return "Pad" + noteAttributeFileName(id);
}

} // namespace store

#include "note_place.h"

#include "notes/pad.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "store/note_files.h"

#include <algorithm>

namespace {
std::int16_t toRecord(int twips) {
    return std::int16_t(std::clamp(twips, -32768, 32767));
}
} // namespace

NotePlace currentOrStoredPlace(const Pad* window, int category, int note) {
    using namespace store;
    if (platform::windowState(window) == platform::kNormal) {
        return {toRecord(platform::windowTopTwips(window)),
                toRecord(platform::windowLeftTwips(window)),
                toRecord(platform::windowWidthTwips(window)),
                toRecord(platform::windowHeightTwips(window))};
    }
    NotePlace stored{};
    stored.height = ReadNoteAttribute(category, note, NoteRecord::PadHeight);
    stored.width = ReadNoteAttribute(category, note, NoteRecord::PadWidth);
    stored.top = ReadNoteAttribute(category, note, NoteRecord::PadTop);
    stored.left = ReadNoteAttribute(category, note, NoteRecord::PadLeft);
    return stored;
}

#include "note_place.h"

#include "notes/pad.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "store/note_files.h"
#include "store/record_file.h"

NotePlace currentOrStoredPlace(const Pad* window, int category, int note) {
    using namespace store;
    if (platform::windowState(window) == platform::kNormal) {
        return {toInt16Record(platform::windowTopTwips(window)),
                toInt16Record(platform::windowLeftTwips(window)),
                toInt16Record(platform::windowWidthTwips(window)),
                toInt16Record(platform::windowHeightTwips(window))};
    }
    NotePlace stored{};
    stored.height = ReadNoteAttribute(category, note, NoteRecord::PadHeight);
    stored.width = ReadNoteAttribute(category, note, NoteRecord::PadWidth);
    stored.top = ReadNoteAttribute(category, note, NoteRecord::PadTop);
    stored.left = ReadNoteAttribute(category, note, NoteRecord::PadLeft);
    return stored;
}

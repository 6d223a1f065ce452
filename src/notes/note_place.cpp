/*
 * Chooses which place and size to save for a note window: the live rectangle in twips, converted
 * to 16-bit values, while its state is normal, and otherwise the four values already stored under
 * the note's id.
 */
#include "note_place.h"

#include "notes/note_window.h"
#include "platform/on_screen.h"
#include "platform/window_state.h"
#include "store/note_files.h"
#include "store/record_file.h"

NotePlace currentOrStoredPlace(NoteWindow* window, store::NoteId id) {
    using namespace store;
    if (platform::windowState(window) == platform::WindowState::Normal) {
        const QRect place = platform::placeToKeepTwips(window);
        // Follows the field order of NotePlace, with top before left.
        return {toInt16Record(place.top()), toInt16Record(place.left()),
                toInt16Record(place.width()), toInt16Record(place.height())};
    }
    NotePlace stored{};
    stored.height = ReadNoteAttribute(id, NoteRecord::PadHeight);
    stored.width = ReadNoteAttribute(id, NoteRecord::PadWidth);
    stored.top = ReadNoteAttribute(id, NoteRecord::PadTop);
    stored.left = ReadNoteAttribute(id, NoteRecord::PadLeft);
    return stored;
}

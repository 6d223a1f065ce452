/*
 * Picks a note window's place from the live window or from the note's stored records, depending on
 * the window's state.
 */
#include "note_place.h"

#include "notes/pad.h"
#include "platform/on_screen.h"
#include "platform/window_state.h"
#include "store/note_files.h"
#include "store/record_file.h"

NotePlace currentOrStoredPlace(Pad* window, int category, int note) {
    using namespace store;
    if (platform::windowState(window) == platform::WindowState::Normal) {
        const QRect place = platform::placeToKeepTwips(window);
        // The order follows NotePlace's fields, top before left; swapped values would compile
        // unnoticed.
        return {toInt16Record(place.top()), toInt16Record(place.left()),
                toInt16Record(place.width()), toInt16Record(place.height())};
    }
    NotePlace stored{};
    // A window maximised over a stored height of 2790 still yields 2790, not its present height.
    stored.height = ReadNoteAttribute(category, note, NoteRecord::PadHeight);
    stored.width = ReadNoteAttribute(category, note, NoteRecord::PadWidth);
    stored.top = ReadNoteAttribute(category, note, NoteRecord::PadTop);
    stored.left = ReadNoteAttribute(category, note, NoteRecord::PadLeft);
    return stored;
}

/*
 * Gathers what a save of a note window is to write. One of the noteWindowLook overloads first
 * collects caption, font and status text; noteWindowContent then joins that look with the window's
 * place, state, colours and text. The overloads differ in where the status text comes from and
 * share lookWithStatus for the rest.
 */
#include "save_note_window.h"

#include "notes/note_place.h"
#include "notes/note_window.h"
#include "platform/colors.h"
#include "platform/text_box.h"
#include "platform/window_state.h"
#include "store/note_files.h"
#include "store/note_versions.h"

NoteWindowContent noteWindowContent(NoteWindow* window, store::Flag openFlag,
                                    const store::StoredNoteLook& look) {
    // The note's id goes along because the place may have to come from the store instead of the
    // window. The window state is recorded separately below, so a maximised note keeps both its
    // state and its normal place.
    const NotePlace place = currentOrStoredPlace(window, window->noteId());
    return {.records = {.top = place.top,
                        .left = place.left,
                        .width = place.width,
                        .height = place.height,
                        .openFlag = openFlag,
                        .backColor = platform::backColor(window->textBox),
                        .windowState = platform::storedWindowState(platform::windowState(window)),
                        .fontBold = look.fontBold,
                        .fontItalic = look.fontItalic,
                        .foreColor = platform::foreColor(window->textBox),
                        .fontSize = look.fontSize,
                        .caption = look.caption,
                        .fontName = look.fontName,
                        .statusText = look.statusText},
            .text = window->textToStore()};
}

namespace {

store::StoredNoteLook lookWithStatus(NoteWindow* window, std::string statusText) {
    using namespace store;
    return {.caption = window->windowTitle().toStdString(),
            .fontName = window->fontName().toStdString(),
            .fontSize = window->fontSize(),
            .fontBold = flagOf(window->fontBold()),
            .fontItalic = flagOf(window->fontItalic()),
            .statusText = std::move(statusText)};
}

} // namespace

// The read is not guarded here, so an exception from the store reaches the caller before any look
// is built.
store::StoredNoteLook noteWindowLook(NoteWindow* window) {
    using namespace store;
    return lookWithStatus(window, ReadNoteAttribute(window->noteId(), NoteRecord::PadStatusText));
}

store::StoredNoteLook noteWindowLook(NoteWindow* window,
                                     const std::optional<std::string>& attributes) {
    return lookWithStatus(window, store::ParseNoteRecords(attributes).statusText);
}

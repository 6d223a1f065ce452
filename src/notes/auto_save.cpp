#include "auto_save.h"

#include "commands/control_center.h"
#include "notes/note_window.h"
#include "platform/loaded_windows.h"
#include "store/category_files.h"
#include "store/guarded.h"
#include "store/note_files.h"
#include "store/note_salvage.h"

#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The windows whose typing waits for the auto-save, in the order of their notes.
// Held by pointers that a window closed meanwhile (a save may follow a delete
// made elsewhere) clears, so that the tick passes over it.
std::vector<QPointer<NoteWindow>> unsavedWindows() {
    std::vector<NoteWindow*> unsaved;
    for (NoteWindow* pad : platform::loadedWindowsOf<NoteWindow>()) {
        if (pad->isUnsaved())
            unsaved.push_back(pad);
    }
    std::ranges::stable_sort(unsaved, {}, [](const NoteWindow* pad) {
        return std::pair(pad->noteId().category, pad->noteId().note);
    });
    return {unsaved.begin(), unsaved.end()};
}

// Whether the note is listed: the counts as the Control Center lists the notes,
// so that a note listed from the disk past a damaged Category.itm is saved too.
bool isListed(store::NoteId id) {
    return id.category >= 1 && id.category <= store::ListedCategoryCount() && id.note >= 0 &&
           id.note < store::ListedNoteCount(id.category);
}

// Returns false when the window's note could not be written.
bool autoSaveWindow(NoteWindow& window) {
    using namespace store;
    const StoredNoteLook look = ReadNoteLook(window.noteId());
    // A window whose caption is not the one stored at its last save (a retitle
    // waits for the window's own save) is left to that save.
    if (!window.isUnsaved() || window.windowTitle() != QString::fromStdString(look.caption))
        return true;
    window.setUnsaved(false);
    try {
        // The font stays as stored: a font dialog's change reaches the store through
        // the window's own saves.
        window.writeNote(kShowAgain, look);
    } catch (const StoreError& error) {
        // Still unsaved: the window stays marked, so that the next tick tries again.
        window.saveFailed(error);
        return false;
    }
    window.saveSucceeded();
    return true;
}

} // namespace

void RunAutoSaveTick(ControlCenter& controlCenter) {
    controlCenter.autoSaveTaken();
    // A note that cannot be read or written is passed over and tried again at the
    // next tick; the others are saved.
    bool allSaved = true;
    for (const QPointer<NoteWindow>& window : unsavedWindows()) {
        if (!window || !platform::isLoaded(window) || !isListed(window->noteId()))
            continue;
        bool saved = true;
        if (!store::tryStep([&] { saved = autoSaveWindow(*window); }) || !saved)
            allSaved = false;
    }
    controlCenter.storePlaceOrTell();
    if (!allSaved)
        controlCenter.requestAutoSave();
}

#include "auto_save.h"

#include "control_center/control_center.h"
#include "notes/note_place.h"
#include "notes/note_texts.h"
#include "notes/open_note.h"
#include "notes/pad.h"
#include "platform/loaded_windows.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/window_state.h"
#include "store/category_files.h"
#include "store/guarded.h"
#include "store/note_files.h"
#include "store/note_salvage.h"

#include <QLabel>

#include <algorithm>
#include <vector>

namespace {

// The notes whose windows wait for the auto-save. Only for these can the search by
// the stored caption find a window, so only their captions need reading. The tick
// changes no mark but those of the windows it saves, so one look at the windows
// when it starts serves every note.
std::vector<store::NoteId> notesWithUnsavedWindows() {
    std::vector<store::NoteId> notes;
    for (const Pad* pad : platform::loadedWindowsOf<Pad>()) {
        if (pad->SaveNeeded->text() == QLatin1String(kUnsavedMark))
            notes.push_back(pad->noteId());
    }
    return notes;
}

// Returns false when a window's note could not be written.
bool autoSaveNote(int c, int n) {
    using namespace store;
    const StoredNoteLook look = ReadNoteLook(c, n);
    const int found = FindUnsavedNote(QString::fromStdString(look.caption), {c, n});
    if (found == -1)
        return true;
    auto* window = static_cast<Pad*>(platform::loadedWindows().at(found));
    window->SaveNeeded->setText(kSavedMark);
    try {
        // The font stays as stored: a font dialog's change reaches the store through
        // the window's own saves.
        window->writeNote(kShowAgain, look);
    } catch (const StoreError& error) {
        // Still unsaved: the window stays marked, so that the next tick tries again.
        window->saveFailed(error);
        return false;
    }
    window->saveSucceeded();
    return true;
}

} // namespace

void RunAutoSaveTick(ControlCenter& controlCenter) {
    controlCenter.autoSaveTaken();
    // A note that cannot be read or written is passed over and tried again at the
    // next tick; the others are saved.
    // The counts as the Control Center lists the notes, so that a note listed
    // from the disk past a damaged Category.itm is saved too.
    const int categories = store::ListedCategoryCount();
    const std::vector<store::NoteId> unsaved = notesWithUnsavedWindows();
    bool allSaved = true;
    for (int c = 1; c <= categories; ++c) {
        const int notes = store::ListedNoteCount(c);
        for (int n = 0; n < notes; ++n) {
            if (std::find(unsaved.begin(), unsaved.end(), store::NoteId{c, n}) == unsaved.end())
                continue;
            bool saved = true;
            if (!store::tryStep([&] { saved = autoSaveNote(c, n); }) || !saved)
                allSaved = false;
        }
    }
    controlCenter.storePlaceOrTell();
    if (!allSaved)
        controlCenter.requestAutoSave();
}

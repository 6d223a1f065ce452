#include "auto_save.h"

#include "control_center/cc.h"
#include "notes/note_place.h"
#include "notes/open_note.h"
#include "notes/pad.h"
#include "platform/colors.h"
#include "platform/loaded_windows.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/window_state.h"
#include "store/category_files.h"
#include "store/guarded.h"
#include "store/note_files.h"

#include <QLabel>

namespace {

// Returns false when a window's note could not be written.
bool autoSaveNote(int c, int n) {
    using namespace store;
    const std::string caption = ReadNoteAttribute(c, n, NoteRecord::PadCaption);
    const int found = FindUnsavedNote(QString::fromStdString(caption), n, c);
    if (found == -1)
        return true;
    auto* window = static_cast<Pad*>(platform::loadedWindows().at(found));
    window->SaveNeeded->setText("Needed");
    try {
        const NotePlace place = currentOrStoredPlace(window, c, n);
        // The font stays as stored: a font dialog's change reaches the store through
        // the window's own saves.
        const StoredNoteLook look = ReadNoteLook(c, n);
        SaveNoteFiles(
            c, n, place.top, place.left, place.width, place.height, window->STextBox->textUtf8(),
            caption, -1, platform::backColor(window->STextBox),
            std::int16_t(platform::windowState(window)), look.fontName, look.fontSize,
            look.fontBold, look.fontItalic, look.statusText, platform::foreColor(window->STextBox));
    } catch (const StoreError&) {
        // Still unsaved: the mark stays so that the next tick tries again.
        window->SaveNeeded->setText("SaveMe!");
        return false;
    }
    return true;
}

} // namespace

void RunAutoSaveTick(CC* controlCenter) {
    controlCenter->AutoSaveTimer->setEnabled(false);
    // A note that cannot be read or written is passed over and tried again at the
    // next tick; the others are saved.
    int categories = 0;
    store::tryStep([&] { categories = store::ReadCategoryCount(); });
    bool allSaved = true;
    for (int c = 1; c <= categories; ++c) {
        const int notes = store::ReadNoteCount(c);
        for (int n = 0; n < notes; ++n)
            store::tryStep([&] { allSaved &= autoSaveNote(c, n); });
    }
    store::tryStep([controlCenter] { controlCenter->StoreControlCenterPlace(); });
    if (!allSaved)
        controlCenter->AutoSaveTimer->setEnabled(true);
}

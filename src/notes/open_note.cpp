#include "open_note.h"

#include "notes/note_window.h"
#include "platform/loaded_windows.h"
#include "platform/window_state.h"
#include "store/guarded.h"
#include "store/note_files.h"
#include "store/note_salvage.h"
#include "store/note_versions.h"

#include <optional>

namespace {

NoteWindow* findNote(const QString& title, store::NoteId id, bool unsavedOnly) {
    for (NoteWindow* pad : platform::loadedWindowsOf<NoteWindow>()) {
        if (pad->noteId() == id && pad->windowTitle() == title &&
            (!unsavedOnly || pad->isUnsaved()))
            return pad;
    }
    return nullptr;
}

} // namespace

NoteWindow* FindOpenNote(const QString& title, store::NoteId id) {
    return findNote(title, id, false);
}

NoteWindow* FindUnsavedNote(const QString& title, store::NoteId id) {
    return findNote(title, id, true);
}

void OpenNote(store::NoteId id) {
    using namespace store;
    // The title the note is listed under: a title lost from the title file comes
    // back from the note's own file, as in the note list. A window opened without
    // its title would store the empty caption over the one the note still holds.
    std::string listed = ListedNoteTitle(id);
    if (listed.empty())
        tryStep([&] { listed = ReadNoteAttribute(id, NoteRecord::PadCaption); });
    const QString title = QString::fromStdString(listed);

    if (NoteWindow* window = FindOpenNote(title, id)) {
        platform::setWindowState(window, platform::WindowState::Normal);
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }

    auto* pad = new NoteWindow;
    // The save's mirror: what it wrote is read back in one reading of each file,
    // and a value that cannot be read is left out. The window remembers the
    // bytes, so that a change made elsewhere since is never written over.
    std::optional<NoteFileBytes> files;
    tryStep([&] { files = ReadNoteFileBytes(id); });
    pad->setNoteIdentity(id);
    // The font before the text: a text already in the box would be laid out
    // again for it.
    pad->showStoredRecords(ParseNoteRecords(files ? files->attributes : std::nullopt),
                           allNoteRecords());
    pad->setTextFromFile(QString::fromStdString(ParseNoteText(files ? files->text : std::nullopt)));
    pad->setWindowTitle(title);
    pad->show();
    if (files)
        pad->rememberStoredFiles(*files);
}

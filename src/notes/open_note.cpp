#include "open_note.h"

#include "notes/note_texts.h"
#include "notes/pad.h"
#include "notes/show_stored_note.h"
#include "platform/loaded_windows.h"
#include "platform/window_state.h"
#include "store/guarded.h"
#include "store/note_files.h"
#include "store/note_salvage.h"
#include "store/note_versions.h"

#include <QLabel>

#include <optional>

namespace {

int findNote(const QString& title, store::NoteId id, bool unsavedOnly) {
    const QList<QWidget*> windows = platform::loadedWindows();
    const QString noteText = QString::number(id.note);
    const QString categoryText = QString::number(id.category);
    for (qsizetype i = 1; i < windows.size(); ++i) {
        auto* pad = qobject_cast<Pad*>(windows[i]);
        if (!pad)
            continue;
        if (pad->windowTitle() == title && pad->PadNumber->text() == noteText &&
            pad->CatNumber->text() == categoryText &&
            (!unsavedOnly || pad->SaveNeeded->text() == QLatin1String(kUnsavedMark)))
            return int(i);
    }
    return -1;
}

} // namespace

int FindOpenNote(const QString& title, store::NoteId id) {
    return findNote(title, id, false);
}

Pad* FindOpenNoteWindow(const QString& title, store::NoteId id) {
    const int found = FindOpenNote(title, id);
    return found == -1 ? nullptr : static_cast<Pad*>(platform::loadedWindows().at(found));
}

int FindUnsavedNote(const QString& title, store::NoteId id) {
    return findNote(title, id, true);
}

void OpenNote(store::NoteId id) {
    using namespace store;
    const auto [c, n] = id;
    // The title the note is listed under: a title lost from the title file comes
    // back from the note's own file, as in the note list. A window opened without
    // its title would store the empty caption over the one the note still holds.
    std::string listed = ListedNoteTitle(c, n);
    if (listed.empty())
        tryStep([&, c = c, n = n] { listed = ReadNoteAttribute(c, n, NoteRecord::PadCaption); });
    const QString title = QString::fromStdString(listed);

    const int found = FindOpenNote(title, id);
    if (found != -1) {
        QWidget* window = platform::loadedWindows().at(found);
        platform::setWindowState(window, platform::WindowState::Normal);
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }

    auto* pad = new Pad;
    // The save's mirror: what it wrote is read back in one reading of each file,
    // and a value that cannot be read is left out. The window remembers the
    // bytes, so that a change made elsewhere since is never written over.
    std::optional<NoteFileBytes> files;
    tryStep([&] { files = ReadNoteFileBytes(id); });
    pad->setNoteIdentity(id);
    // The font before the text: a text already in the box would be laid out
    // again for it.
    showStoredRecords(pad, ParseNoteRecords(files ? files->attributes : std::nullopt),
                      allNoteRecords());
    pad->setTextFromFile(QString::fromStdString(ParseNoteText(files ? files->text : std::nullopt)));
    pad->setWindowTitle(title);
    pad->show();
    if (files)
        pad->rememberStoredFiles(*files);
}

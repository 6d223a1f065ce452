#include "retitle_note.h"

#include "commands/control_center.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "store/category_files.h"
#include "store/records_now.h"

void RetitleNote(ControlCenter& controlCenter, const QString& title, store::NoteId id) {
    const std::optional<QString> listed = controlCenter.listedTitle(id);
    if (!listed)
        return;
    const QString& old = *listed;
    // The window is found by the title it has now, before anything changes.
    NoteWindow* window = FindOpenNote(old, id);
    store::WriteNoteTitle(id, title.toStdString());
    if (window)
        window->setWindowTitle(title);
    controlCenter.retitleListedNote(id, title);
}

NoteAsRead ReadNoteForRetitle(store::NoteId id, const QString& listedTitle) {
    const std::optional<std::string> title = store::NoteTitleNow(id);
    return {.id = id,
            .title = title ? QString::fromStdString(*title) : listedTitle,
            .caption = store::NoteCaptionNow(id)};
}

bool ChangedSinceRead(const NoteAsRead& asRead) {
    const auto [c, n] = asRead.id;
    if (const std::optional<std::int16_t> count = store::NoteCountNow(c); count && n >= *count)
        return true;
    if (const std::optional<std::string> title = store::NoteTitleNow(asRead.id);
        title && QString::fromStdString(*title) != asRead.title)
        return true;
    const std::optional<std::string> caption = store::NoteCaptionNow(asRead.id);
    if (!caption || !asRead.caption || *caption == *asRead.caption)
        return false;
    // The note's own window here writes its caption at every save: a caption
    // that window stored meanwhile is no change from elsewhere.
    const NoteWindow* window = FindOpenNote(asRead.title, asRead.id);
    return !window || window->windowTitle().toStdString() != *caption;
}

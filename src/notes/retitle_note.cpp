#include "retitle_note.h"

#include "control_center/control_center.h"
#include "notes/open_note.h"
#include "notes/pad.h"
#include "store/category_files.h"

void RetitleNote(ControlCenter& controlCenter, const QString& title, int category, int note) {
    const std::optional<QString> listed = controlCenter.listedTitle(note);
    if (!listed)
        return;
    const QString old = *listed;
    // The window is found by the title it has now, before anything changes.
    Pad* window = FindOpenNoteWindow(old, {category, note});
    store::WriteNoteTitle(category, note, title.toStdString());
    if (window)
        window->setWindowTitle(title);
    controlCenter.retitleListedNote(note, title);
}

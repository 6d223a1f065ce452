#include "retitle_note.h"

#include "control_center/cc.h"
#include "control_center/control_center_access.h"
#include "notes/open_note.h"
#include "notes/pad.h"
#include "store/category_files.h"

#include <QListWidget>

void RetitleNote(const QString& title, int category, int note) {
    CC* cc = controlCenter();
    if (!cc)
        return;
    QListWidgetItem* item = cc->JotletLB->item(note);
    if (!item)
        return;
    const QString old = item->text();
    // The window is found by the title it has now, before anything changes.
    Pad* window = FindOpenNoteWindow(old, {category, note});
    store::WriteNoteTitle(category, note, title.toStdString());
    if (window)
        window->setWindowTitle(title);
    item->setText(title);
}

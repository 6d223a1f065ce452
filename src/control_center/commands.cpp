/*
 * Runs commands straight on the loaded Control Center and does nothing when there is none. New and
 * View read its note list before they open a window.
 */
#include "commands.h"

#include "control_center/cc.h"
#include "control_center/control_center_access.h"
#include "notes/new_jotlet.h"
#include "notes/open_note.h"
#include "platform/loaded_windows.h"

#include <QListWidget>

void RunNewCommand() {
    CC* cc = controlCenter();
    if (!cc || cc->JotletLB->count() >= 5)
        return;
    if (auto* open = platform::findLoadedWindow<NewJotlet>("Writing Jotlet...")) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* dialog = new NewJotlet;
    dialog->show();
}

void ViewSelectedNotes() {
    CC* cc = controlCenter();
    if (!cc)
        return;
    // Taken once, before the first note opens, so each collected index goes with the category it
    // was read from.
    const int c = cc->CurrentCategory();
    // Opening a note moves the list's selection to it, so the selection is taken first.
    QList<int> selected;
    for (int k = 0; k < cc->JotletLB->count(); ++k) {
        if (cc->JotletLB->item(k)->isSelected())
            selected.append(k);
    }
    // Ascending, since the loop above collected the indexes from 0 upwards.
    for (const int k : selected)
        OpenNote(c, k);
}

void RunExitCommand() {
    if (CC* cc = controlCenter())
        cc->close();
}

void RunToolbarButton(const QString& key) {
    if (key == "New")
        RunNewCommand();
}

#include "waiting_windows.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace platform {

bool endWaitingWindows() {
    bool ended = false;
    // A pop-up menu runs its own event loop until it closes.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        const QPointer<QWidget> guard = popup;
        popup->close();
        if (guard && guard->isVisible())
            break; // it stays: no use asking again
        ended = true;
    }
    // Innermost first. A message box may have no button that a close presses,
    // so a dialog is ended rather than asked to close.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        const QPointer<QWidget> guard = modal;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
        if (guard && guard->isVisible())
            break;
        ended = true;
    }
    return ended;
}

} // namespace platform

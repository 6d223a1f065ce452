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
        QPointer<QWidget> guard = popup;
        popup->close();
        ended = true;
        if (guard && guard->isVisible())
            break;
    }
    // Innermost first; a message box may have no button that a close presses,
    // so a dialog is ended rather than asked to close.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        QPointer<QWidget> guard = modal;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
        ended = true;
        if (guard && guard->isVisible() && QApplication::activeModalWidget() == modal)
            break;
    }
    return ended;
}

} // namespace platform

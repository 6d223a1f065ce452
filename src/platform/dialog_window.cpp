/*
 * Prepares a dialog before its controls are made: registration, unloading on close if asked, then
 * the font.
 */
#include "dialog_window.h"

#include "dialog_font.h"
#include "loaded_windows.h"

#include <QDialog>

namespace platform {

void startDialog(QDialog* dialog, OnDialogClose onClose) {
    registerLoadedWindow(dialog);
    if (onClose == OnDialogClose::Unload)
        unloadOnClose(dialog);
    dialog->setFont(dialogFont());
}

} // namespace platform

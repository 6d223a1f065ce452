/*
 * Looks up the dialog by its caption, then the box by its object name; a miss at either step gives
 * nullptr.
 */
#include "new_note_list.h"

#include "control_center/program_texts.h"
#include "platform/loaded_windows.h"

#include <QComboBox>
#include <QWidget>

QComboBox* newNoteCategoryList() {
    const QList<QWidget*> dialogs = platform::loadedWindowsWithCaption(kNewNoteCaption);
    return dialogs.isEmpty() ? nullptr : dialogs.first()->findChild<QComboBox*>("CategoryList");
}

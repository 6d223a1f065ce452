/*
 * Rebuilds a combo box of mounted volumes in place each time it drops down. A flag held during the
 * rebuild keeps its index changes from reaching changed().
 */
#include "drive_list.h"

#include "volumes.h"

namespace platform {

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    refresh();
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_refreshing)
            emit changed();
    });
}

void DriveList::setDrive(const QString& drive) {
    int index = findText(drive);
    if (index < 0) {
        m_refreshing = true;
        addItem(drive);
        m_refreshing = false;
        index = count() - 1;
    }
    setCurrentIndex(index);
}

void DriveList::refresh() {
    const QString shown = drive();
    m_refreshing = true;
    clear();
    addItems(drives());
    if (!shown.isEmpty()) {
        // A volume unmounted since is put back at the end, so the rebuild does not switch drives.
        if (findText(shown) < 0)
            addItem(shown);
        setCurrentIndex(findText(shown));
    }
    m_refreshing = false;
}

void DriveList::showPopup() {
    refresh();
    QComboBox::showPopup();
}

} // namespace platform

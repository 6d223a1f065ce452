#pragma once

#include <QComboBox>

namespace platform {

// A drive list: the mounted volumes a user picks from (see drives()), each shown by
// its mount point. The list is read again each time it drops down, so a volume
// mounted since shows up. changed() is raised whenever another drive is shown,
// picked by the user or set by code.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // The mount point shown.
    QString drive() const { return currentText(); }
    // Shows that drive; one not in the list (unmounted since, say) is added to it.
    void setDrive(const QString& drive);
    // Reads the mounted volumes again, keeping the drive shown.
    void refresh();

    void showPopup() override;

signals:
    void changed();

private:
    bool m_refreshing = false;
};

} // namespace platform

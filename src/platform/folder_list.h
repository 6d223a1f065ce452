#pragma once

#include <QListWidget>

namespace platform {

// A folder list: the path of the current folder, from the root of its drive down,
// then the current folder's subfolders (hidden ones are left out), each indented
// under its parent. A double-click or Enter on a row opens that folder; a folder
// that cannot be read is not opened and openFailed() tells so. changed() is raised
// whenever the current folder changes, opened by the user or set by code.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    QString path() const { return m_path; }
    // The drive the current folder lies on: the list's first row.
    QString drive() const;
    // Makes the folder current; false, with nothing changed, when it cannot be read.
    bool setPath(const QString& folder);
    // The folder a row stands for.
    QString folderAt(int row) const;

signals:
    void changed();
    void openFailed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openRow(int row);

    QString m_path;
    // The style's folder pictures, read once per list rather than at every change.
    QIcon m_openFolder;
    QIcon m_closedFolder;
};

} // namespace platform

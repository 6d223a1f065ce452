/*
 * Shows one folder's files as rows, read and sorted before the old rows are cleared. The selection
 * is the only record of the chosen file, and both the name and the path are worked out from it.
 */
#include "file_list.h"

#include "folder_entries.h"
#include "volumes.h"

#include <QDir>
#include <QKeyEvent>

namespace platform {

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Folders of thousands of files: rows of one height are laid out without
    // measuring each.
    setUniformItemSizes(true);
}

bool FileList::setPath(const QString& folder) {
    // A relative folder starts from the one listed now: with m_path "/home/a", "../b" gives
    // "/home/b".
    const QString target = QDir::cleanPath(QDir(m_path).absoluteFilePath(folder));
    std::optional<FolderEntries> entries = readFolder(target);
    if (!entries)
        return false;
    sortNames(entries->files);
    clear();
    addItems(entries->files);
    m_path = target;
    return true;
}

bool FileList::refresh() {
    return setPath(m_path);
}

QString FileList::fileName() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

QString FileList::filePath() const {
    const QString name = fileName();
    return name.isEmpty() ? QString() : joinPath(m_path, name);
}

void FileList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    emit clicked();
}

void FileList::keyPressEvent(QKeyEvent* event) {
    const int before = currentRow();
    const QString selected = fileName();
    QListWidget::keyPressEvent(event);
    // A key can select a row that is already current, so the name is compared as well as the row.
    if (currentRow() != before || fileName() != selected)
        emit clicked();
}

} // namespace platform

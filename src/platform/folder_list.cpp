/*
 * Shows a place in the folder tree as a flat list. setPath reads the folder first, then replaces
 * the rows with one for each step down from the drive and one for each subfolder, storing full
 * path and depth in the item's data. The delegate turns depth into indentation, and openRow hands
 * a row's stored path back to setPath.
 */
#include "folder_list.h"

#include "folder_entries.h"
#include "volumes.h"

#include <QDir>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace platform {

namespace {

constexpr int kFolderRole = Qt::UserRole;
constexpr int kLevelRole = Qt::UserRole + 1;
constexpr int kIndentPixels = 8;

// Moves each row right by its depth below the drive.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented = option;
        indented.rect.setLeft(option.rect.left() + indent(index));
        QStyledItemDelegate::paint(painter, indented, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
    }

private:
    static int indent(const QModelIndex& index) {
        return index.data(kLevelRole).toInt() * kIndentPixels;
    }
};

} // namespace

FolderList::FolderList(QWidget* parent)
    : QListWidget(parent), m_openFolder(style()->standardIcon(QStyle::SP_DirOpenIcon)),
      m_closedFolder(style()->standardIcon(QStyle::SP_DirIcon)) {
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // Only the row number is passed on, because setPath deletes the item when it clears the list.
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openRow(row(item)); });
}

QString FolderList::drive() const {
    return count() > 0 ? folderAt(0) : QString();
}

QString FolderList::folderAt(int row) const {
    const QListWidgetItem* it = item(row);
    return it ? it->data(kFolderRole).toString() : QString();
}

bool FolderList::setPath(const QString& folder) {
    const QString target = QDir::cleanPath(QDir(m_path).absoluteFilePath(folder));
    const std::optional<FolderEntries> entries = readFolder(target);
    if (!entries)
        return false;

    // The path from the drive's root down to the folder, then its subfolders.
    QString drive = driveOf(drives(), target);
    if (drive.isEmpty())
        drive = QStringLiteral("/");
    QStringList chain{drive};
    // For drive "/media/usb" and target "/media/usb/a/b" this is "/a/b", and the chain gets three
    // entries. Under drive "/" the rest has no leading slash; skipping empty parts makes both
    // split alike.
    const QString below = target.mid(drive.size());
    for (const QString& name : below.split(u'/', Qt::SkipEmptyParts))
        chain.append(joinPath(chain.back(), name));
    QStringList subfolders;
    for (const QString& name : entries->folders) {
        if (!name.startsWith(u'.'))
            subfolders.append(name);
    }
    sortNames(subfolders);

    clear();
    for (int level = 0; level < chain.size(); ++level) {
        // The drive's row shows its whole mount point, the others just their last name:
        // "/media/usb/a" shows as "a".
        auto* row =
            new QListWidgetItem(m_openFolder, level == 0 ? drive : chain[level].section(u'/', -1));
        row->setData(kFolderRole, chain[level]);
        row->setData(kLevelRole, level);
        addItem(row);
    }
    for (const QString& name : subfolders) {
        auto* row = new QListWidgetItem(m_closedFolder, name);
        row->setData(kFolderRole, joinPath(target, name));
        row->setData(kLevelRole, int(chain.size()));
        addItem(row);
    }
    // The last row of the chain is the folder itself: row 2 when the chain has 3 entries.
    setCurrentRow(int(chain.size()) - 1);

    // m_path is set before the signal, so a slot that asks path() gets the new folder. Listing the
    // same folder again rebuilds the rows silently.
    const bool moved = target != m_path;
    m_path = target;
    if (moved)
        emit changed();
    return true;
}

void FolderList::openRow(int row) {
    const QString folder = folderAt(row);
    // The path is empty when there is no such row, as with Enter while no row is current.
    if (folder.isEmpty() || folder == m_path)
        return;
    if (!setPath(folder))
        emit openFailed();
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openRow(currentRow());
        // An accepted key does not travel up to the dialog, where Enter could press the default
        // button.
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace platform

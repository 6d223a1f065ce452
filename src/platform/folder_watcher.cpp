#include "folder_watcher.h"

namespace platform {

FolderWatcher::FolderWatcher(const QString& folder, QObject* parent) : QObject(parent) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &FolderWatcher::changed);
    // The first change of a burst starts the count; the rest do not put it off,
    // so a steady stream of changes is still told every kSettleMs.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!m_settle.isActive())
            m_settle.start();
    });
    m_watcher.addPath(folder);
}

} // namespace platform

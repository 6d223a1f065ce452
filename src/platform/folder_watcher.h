#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace platform {

// Tells when a folder's entries changed: a file added, removed, renamed over
// another (as sync engines and this program's own saves put new versions in
// place) or its attributes changed. The kernel tells (inotify), nothing polls:
// an idle program is not woken. Changes that come in a burst (an engine
// bringing several files) are told once, a moment after the first.
class FolderWatcher : public QObject {
    Q_OBJECT
public:
    explicit FolderWatcher(const QString& folder, QObject* parent = nullptr);

    // How long after the first change of a burst it is told.
    static constexpr int kSettleMs = 150;

signals:
    void changed();

private:
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
};

} // namespace platform

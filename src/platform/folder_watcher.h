#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QSocketNotifier;

namespace platform {

// Tells when a folder's entries changed: a file added, removed, renamed over
// another (as sync engines and this program's own saves put new versions in
// place), its attributes changed, or a file written in place (a shared drive,
// an engine that rewrites a file and keeps its modification time). The kernel
// tells (inotify, one watch on the folder, whatever number of files it holds),
// nothing polls: an idle program is not woken. Changes that come in a burst (an
// engine bringing several files) are told once, a moment after the first.
class FolderWatcher : public QObject {
    Q_OBJECT
public:
    explicit FolderWatcher(const QString& folder, QObject* parent = nullptr);
    ~FolderWatcher() override;

    // How long after the first change of a burst it is told.
    static constexpr int kSettleMs = 150;

signals:
    void changed();

private:
    void changeSeen();
    void readEvents();

    int m_inotify = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    // Where the kernel's watch cannot be had: Qt's own, which sees no write in
    // place.
    std::unique_ptr<QFileSystemWatcher> m_fallback;
    QTimer m_settle;
};

} // namespace platform

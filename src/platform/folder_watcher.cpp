#include "folder_watcher.h"

#include <QFile>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

namespace {

// Qt's own watch of a folder sees entries and attributes only: a file written
// in place, without a change of attributes, tells the kernel IN_MODIFY alone.
// IN_CLOSE_WRITE tells once more when such a writer is done.
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                        IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE_SELF |
                                        IN_MOVE_SELF;

} // namespace

FolderWatcher::FolderWatcher(const QString& folder, QObject* parent) : QObject(parent) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &FolderWatcher::changed);

    m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify >= 0 &&
        ::inotify_add_watch(m_inotify, QFile::encodeName(folder).constData(), kFolderEvents) >= 0) {
        m_notifier = std::make_unique<QSocketNotifier>(m_inotify, QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &FolderWatcher::readEvents);
        return;
    }
    if (m_inotify >= 0)
        ::close(m_inotify);
    m_inotify = -1;
    m_fallback = std::make_unique<QFileSystemWatcher>();
    connect(m_fallback.get(), &QFileSystemWatcher::directoryChanged, this,
            &FolderWatcher::changeSeen);
    m_fallback->addPath(folder);
}

FolderWatcher::~FolderWatcher() {
    m_notifier.reset();
    if (m_inotify >= 0)
        ::close(m_inotify);
}

void FolderWatcher::changeSeen() {
    // The first change of a burst starts the count; the rest do not put it off,
    // so a steady stream of changes is still told every kSettleMs.
    if (!m_settle.isActive())
        m_settle.start();
}

void FolderWatcher::readEvents() {
    // What changed is looked at by the listener; the events only say that
    // something did. An overflow of the kernel's queue says so too.
    alignas(inotify_event) std::array<char, 4096> buffer{};
    bool any = false;
    for (;;) {
        const ssize_t got = ::read(m_inotify, buffer.data(), buffer.size());
        if (got > 0) {
            any = true;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        break;
    }
    if (any)
        changeSeen();
}

} // namespace platform

#pragma once

#include <QObject>
#include <QString>

#include <sys/types.h>

class QSocketNotifier;

namespace platform {

// How a later start reaches the copy that runs on the same program folder: a
// local socket in the user's runtime folder, which only the user can enter, named
// after the program folder, so that copies in other folders and other users'
// copies never hear it. The running copy listens; a later start asks it to show
// itself and ends.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(const QString& programFolder, QObject* parent = nullptr);
    ~InstanceChannel() override;

    // For the copy that holds the program folder's lock, so no other copy can be
    // listening: a socket a killed copy left behind is taken over. False when no
    // socket can be made (no runtime folder); the program runs on unreachable.
    bool listen();
    // Asks the running copy to show itself; false when none listens (yet).
    bool askToShow();

    // The socket's path, empty without a runtime folder.
    QString path() const { return m_path; }

signals:
    void showRequested();

private:
    void takeCallers();

    QString m_path;
    int m_listener = -1;
    QSocketNotifier* m_listening = nullptr;
    // The socket file this copy made, so that it removes only its own.
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace platform

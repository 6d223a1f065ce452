#include "instance_channel.h"

#include "folder_key.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// The one request there is. Anything else a client sends is ignored.
constexpr char kShowRequest[] = "show\n";
constexpr qsizetype kRequestLength = sizeof(kShowRequest) - 1;
// A running copy answers at once from its event loop; one that is busy (a modal
// box open) still takes the connection through the kernel, up to its backlog.
constexpr int kConnectTimeoutMs = 1000;
constexpr int kBacklog = 8;

QString channelPath(const QString& programFolder) {
    // The runtime folder is the user's alone (Qt checks its owner and mode and
    // makes a private one when the session has none).
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    return QDir(runtime).filePath("dederuv-" + programFolderKey(programFolder));
}

// The socket address of `path`; none when the path does not fit one.
std::optional<sockaddr_un> socketAddress(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return address;
}

// One connection from a later start: it is read until the request's length has
// come, the caller hangs up or something fails, and then it is closed.
class Caller : public QSocketNotifier {
public:
    Caller(int socket, QObject* parent) : QSocketNotifier(socket, QSocketNotifier::Read, parent) {}
    ~Caller() override {
        setEnabled(false);
        ::close(int(socket()));
    }

    // True once the caller is done with: the request complete, or the line closed.
    bool readSome() {
        while (m_received.size() < kRequestLength) {
            char bytes[kRequestLength];
            const ssize_t got =
                ::read(int(socket()), bytes, size_t(kRequestLength - m_received.size()));
            if (got > 0)
                m_received.append(bytes, got);
            else if (got < 0 && errno == EINTR)
                continue;
            else
                return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
        return true;
    }
    bool askedToShow() const { return m_received == QByteArray(kShowRequest, kRequestLength); }

private:
    QByteArray m_received;
};

} // namespace

InstanceChannel::InstanceChannel(const QString& programFolder, QObject* parent)
    : QObject(parent), m_path(channelPath(programFolder)) {}

InstanceChannel::~InstanceChannel() {
    if (m_listener < 0)
        return;
    delete m_listening;
    ::close(m_listener);
    // The socket file goes with the listener, unless another copy has put its own there.
    struct stat now {};
    const QByteArray name = QFile::encodeName(m_path);
    if (::lstat(name.constData(), &now) == 0 && now.st_dev == m_device && now.st_ino == m_inode)
        ::unlink(name.constData());
}

bool InstanceChannel::listen() {
    if (m_listener >= 0)
        return true;
    const std::optional<sockaddr_un> address = socketAddress(m_path);
    if (!address)
        return false;
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0)
        return false;
    // Only the lock's holder listens, so a socket file already there is a killed
    // copy's. The folder is the user's alone, so nobody else can put one there in
    // between; nobody can connect before the mode is set, as nothing listens yet.
    const char* name = address->sun_path;
    ::unlink(name);
    struct stat made {};
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::chmod(name, S_IRUSR | S_IWUSR) != 0 || ::lstat(name, &made) != 0 ||
        ::listen(listener, kBacklog) != 0) {
        ::close(listener);
        return false;
    }
    m_listener = listener;
    m_device = made.st_dev;
    m_inode = made.st_ino;
    m_listening = new QSocketNotifier(listener, QSocketNotifier::Read, this);
    connect(m_listening, &QSocketNotifier::activated, this, &InstanceChannel::takeCallers);
    return true;
}

void InstanceChannel::takeCallers() {
    for (;;) {
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0) {
            if (errno == EINTR)
                continue;
            return; // none waiting, or one that hung up before it was taken
        }
        auto* caller = new Caller(socket, this);
        connect(caller, &QSocketNotifier::activated, this, [this, caller] {
            if (!caller->readSome())
                return;
            // Deleted later: this runs in the notifier's own signal.
            caller->setEnabled(false);
            caller->deleteLater();
            if (caller->askedToShow())
                emit showRequested();
        });
    }
}

bool InstanceChannel::askToShow() {
    const std::optional<sockaddr_un> address = socketAddress(m_path);
    if (!address)
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    // Bounds both the wait for room in a busy copy's backlog and the write.
    const timeval timeout{kConnectTimeoutMs / 1000, (kConnectTimeoutMs % 1000) * 1000};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    bool sent = false;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0) {
        ssize_t written;
        do
            written = ::send(socket, kShowRequest, size_t(kRequestLength), MSG_NOSIGNAL);
        while (written < 0 && errno == EINTR);
        sent = written == kRequestLength;
    }
    ::close(socket);
    return sent;
}

} // namespace platform

#include "instance_channel.h"

#include "folder_key.h"
#include "timer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// The one request there is. Anything else a client sends is ignored.
constexpr char kShowRequest[] = "show\n";
constexpr qsizetype kRequestLength = sizeof(kShowRequest) - 1;
// The running copy's answer once it has taken the request: what tells a later
// start that this program, not another one, listens there.
constexpr char kShownAnswer[] = "shown\n";
constexpr qsizetype kAnswerLength = sizeof(kShownAnswer) - 1;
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

QString kindOf(mode_t mode) {
    if (S_ISREG(mode))
        return QStringLiteral("a regular file");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return QStringLiteral("something other");
}

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Connects `socket` to the address; false with errno when nobody takes it.
bool connectTo(int socket, const sockaddr_un& address) {
    int connected;
    do
        connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (connected != 0 && errno == EINTR);
    return connected == 0;
}

// Whether the socket's other end is this user's: the folder keeps others out,
// and what listens there must not be anyone else's either.
bool peerIsThisUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

// One connection from a later start: it is read until the request's length has
// come, the caller hangs up, something fails or its time is up, and then it is
// closed.
class Caller : public QSocketNotifier {
public:
    Caller(int socket, QObject* parent)
        : QSocketNotifier(socket, QSocketNotifier::Read, parent),
          m_timeout(InstanceChannel::kCallerTimeoutMs, true, this) {}
    ~Caller() override {
        setEnabled(false);
        ::close(int(socket()));
    }

    platform::Timer& timeout() { return m_timeout; }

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
    // Never waits: a caller that does not read its answer loses it.
    void answer() {
        ::send(int(socket()), kShownAnswer, size_t(kAnswerLength), MSG_NOSIGNAL | MSG_DONTWAIT);
    }

private:
    QByteArray m_received;
    platform::Timer m_timeout;
};

} // namespace

InstanceChannel::InstanceChannel(const QString& programFolder, QObject* parent)
    : QObject(parent), m_path(channelPath(programFolder)) {}

InstanceChannel::~InstanceChannel() {
    if (m_listener < 0)
        return;
    qDeleteAll(m_callers);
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
    m_problem.clear();
    const std::optional<sockaddr_un> address = socketAddress(m_path);
    if (!address) {
        m_problem = m_path.isEmpty() ? QStringLiteral("there is no runtime folder")
                                     : m_path + QStringLiteral(" is too long for a socket");
        return false;
    }
    const char* name = address->sun_path;
    // Only the lock's holder listens, so a socket there that nobody listens on is
    // a killed copy's, and is taken over. The folder is the user's alone, so
    // nobody else can put one there in between. Anything else is not this
    // program's, and removing it could harm what made it.
    struct stat there {};
    if (::lstat(name, &there) == 0) {
        if (!S_ISSOCK(there.st_mode)) {
            m_problem = m_path + " is " + kindOf(there.st_mode) + ", not Dederuv's socket";
            return false;
        }
        if (there.st_uid != ::geteuid()) {
            m_problem = m_path + " is another user's socket";
            return false;
        }
        const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        const bool listened = probe >= 0 && (connectTo(probe, *address) || errno == EAGAIN);
        if (probe >= 0)
            ::close(probe);
        if (listened) {
            m_problem = "another program listens on " + m_path;
            return false;
        }
        ::unlink(name);
    } else if (errno != ENOENT) {
        m_problem = m_path + ": " + systemReason();
        return false;
    }
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) {
        m_problem = systemReason();
        return false;
    }
    // Nobody can connect before the mode is set, as nothing listens yet.
    struct stat made {};
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::chmod(name, S_IRUSR | S_IWUSR) != 0 || ::lstat(name, &made) != 0 ||
        ::listen(listener, kBacklog) != 0) {
        m_problem = m_path + ": " + systemReason();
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

void InstanceChannel::drop(QObject* caller) {
    if (!m_callers.removeOne(caller))
        return;
    // Deleted later: this may run in the caller's own signal.
    static_cast<QSocketNotifier*>(caller)->setEnabled(false);
    caller->deleteLater();
}

void InstanceChannel::takeCallers() {
    for (;;) {
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0) {
            if (errno == EINTR)
                continue;
            return; // none waiting, or one that hung up before it was taken
        }
        // The newest caller is the one most likely still to speak: the oldest
        // goes to make room for it.
        if (m_callers.size() >= kMaxCallers)
            drop(m_callers.first());
        auto* caller = new Caller(socket, this);
        m_callers.append(caller);
        connect(&caller->timeout(), &platform::Timer::tick, this, [this, caller] { drop(caller); });
        connect(caller, &QSocketNotifier::activated, this, [this, caller] {
            if (!caller->readSome())
                return;
            const bool asked = caller->askedToShow();
            if (asked)
                caller->answer();
            drop(caller);
            if (asked)
                emit showRequested();
        });
    }
}

InstanceChannel::Answer InstanceChannel::askToShow(int answerMs) {
    m_problem.clear();
    const std::optional<sockaddr_un> address = socketAddress(m_path);
    if (!address) {
        m_problem = m_path.isEmpty() ? QStringLiteral("there is no runtime folder")
                                     : m_path + QStringLiteral(" is too long for a socket");
        return Answer::NobodyListens;
    }
    struct stat there {};
    if (::lstat(address->sun_path, &there) != 0) {
        m_problem = m_path + ": " + systemReason();
        return Answer::NobodyListens;
    }
    if (!S_ISSOCK(there.st_mode)) {
        m_problem = m_path + " is " + kindOf(there.st_mode) + ", not Dederuv's socket";
        return Answer::NotASocket;
    }
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        m_problem = systemReason();
        return Answer::NobodyListens;
    }
    // Bounds both the wait for room in a busy copy's backlog and the write.
    const timeval timeout{kConnectTimeoutMs / 1000, suseconds_t{kConnectTimeoutMs % 1000} * 1000};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    Answer answer = Answer::Unanswered;
    if (!connectTo(socket, *address)) {
        m_problem =
            errno == ECONNREFUSED ? "nobody listens on " + m_path : m_path + ": " + systemReason();
        answer = Answer::NobodyListens;
    } else if (!peerIsThisUser(socket)) {
        m_problem = "another user listens on " + m_path;
        answer = Answer::NotASocket;
    } else {
        ssize_t written;
        do
            written = ::send(socket, kShowRequest, size_t(kRequestLength), MSG_NOSIGNAL);
        while (written < 0 && errno == EINTR);
        QByteArray heard;
        pollfd reply{socket, POLLIN, 0};
        while (written == kRequestLength && heard.size() < kAnswerLength &&
               ::poll(&reply, 1, answerMs) > 0) {
            char bytes[kAnswerLength];
            const ssize_t got = ::recv(socket, bytes, size_t(kAnswerLength - heard.size()), 0);
            if (got <= 0)
                break;
            heard.append(bytes, got);
        }
        if (heard == QByteArray(kShownAnswer, kAnswerLength))
            answer = Answer::Shown;
        else
            m_problem = "what listens on " + m_path + " did not answer as Dederuv does";
    }
    ::close(socket);
    return answer;
}

} // namespace platform

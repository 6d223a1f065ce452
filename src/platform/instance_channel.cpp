#include "instance_channel.h"

#include "folder_key.h"
#include "timer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <algorithm>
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

// A request is one line: its action, then the launcher's id and token as
// key=value fields, each a run of printable characters without blanks. Any other
// line, and a field the running copy does not know, is ignored.
constexpr char kShowAction[] = "show";
constexpr char kNewNoteAction[] = "new";
constexpr char kStartupIdKey[] = "startup-id=";
constexpr char kActivationTokenKey[] = "activation-token=";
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

// Whether an id or a token can travel in a field: it cannot end the field or the
// line, and nothing the running copy hands to the window system is unbounded.
bool fitsAField(const QByteArray& value) {
    if (value.isEmpty() || value.size() > InstanceChannel::kMaxTokenLength)
        return false;
    return std::all_of(value.begin(), value.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

QByteArray requestLine(const InstanceRequest& request) {
    QByteArray line =
        request.action == InstanceRequest::Action::NewNote ? kNewNoteAction : kShowAction;
    if (fitsAField(request.startupId))
        line += QByteArray(" ") + kStartupIdKey + request.startupId;
    if (fitsAField(request.activationToken))
        line += QByteArray(" ") + kActivationTokenKey + request.activationToken;
    return line + '\n';
}

std::optional<InstanceRequest> parseRequest(const QByteArray& line) {
    const QList<QByteArray> fields = line.split(' ');
    InstanceRequest request;
    if (fields.first() == kShowAction)
        request.action = InstanceRequest::Action::Show;
    else if (fields.first() == kNewNoteAction)
        request.action = InstanceRequest::Action::NewNote;
    else
        return std::nullopt;
    for (const QByteArray& field : fields.mid(1)) {
        QByteArray* value = nullptr;
        QByteArray given;
        if (field.startsWith(kStartupIdKey)) {
            value = &request.startupId;
            given = field.mid(qsizetype(sizeof kStartupIdKey - 1));
        } else if (field.startsWith(kActivationTokenKey)) {
            value = &request.activationToken;
            given = field.mid(qsizetype(sizeof kActivationTokenKey - 1));
        }
        if (value && fitsAField(given))
            *value = given;
    }
    return request;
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

    // True once the caller is done with: its line complete, too long, or the
    // line closed.
    bool readSome() {
        while (!m_received.contains('\n')) {
            if (m_received.size() > InstanceChannel::kMaxRequestLength)
                return true;
            char bytes[256];
            const ssize_t got = ::read(int(socket()), bytes, sizeof bytes);
            if (got > 0)
                m_received.append(bytes, got);
            else if (got < 0 && errno == EINTR)
                continue;
            else
                return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
        return true;
    }
    // The request, when a whole one came. Nothing may follow the line: a caller
    // waits for the answer before it says more.
    std::optional<InstanceRequest> request() const {
        const qsizetype end = m_received.indexOf('\n');
        if (end < 0 || end > InstanceChannel::kMaxRequestLength || end + 1 != m_received.size())
            return std::nullopt;
        return parseRequest(m_received.left(end));
    }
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
            const std::optional<InstanceRequest> request = caller->request();
            if (request)
                caller->answer();
            drop(caller);
            if (request)
                emit requested(*request);
        });
    }
}

InstanceChannel::Answer InstanceChannel::ask(const InstanceRequest& request, int answerMs) {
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
        const QByteArray line = requestLine(request);
        ssize_t written;
        do
            written = ::send(socket, line.constData(), size_t(line.size()), MSG_NOSIGNAL);
        while (written < 0 && errno == EINTR);
        QByteArray heard;
        pollfd reply{socket, POLLIN, 0};
        while (written == line.size() && heard.size() < kAnswerLength &&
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

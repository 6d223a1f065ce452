/*
 * Carries a signal from the handler, which can interrupt other code at almost any point, to an
 * ordinary Qt signal through a socket pair. The constructor opens the pair and then installs the
 * handler; onSignal writes one byte, which wakes the notifier in the event loop, and readPending
 * emits received() for each byte it reads. The globals tie this to one living object, and the
 * destructor undoes the steps in reverse.
 */
#include "termination_signals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

// The socket pair: the handler writes to [1], the notifier reads [0].
// A signal handler can reach only globals.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
int g_sockets[2] = {-1, -1};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::array<struct sigaction, kSignals.size()> g_previous{};

void onSignal(int signalNumber) {
    // Only async-signal-safe calls here. A full socket drops the byte: a request
    // to end is waiting to be read already.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_sockets[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (g_sockets[0] >= 0)
        throw std::logic_error("termination signals are handled already");
    // Non-blocking at both ends: the handler cannot hang on a full socket, and readPending's loop
    // ends once the socket is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_sockets) != 0)
        throw std::runtime_error("no socket pair for the termination signals");
    m_notifier = new QSocketNotifier(g_sockets[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
}

TerminationSignals::~TerminationSignals() {
    // The earlier handling comes back first, so that no later signal makes onSignal write to a
    // closed descriptor; the notifier goes before the descriptor it watches.
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    delete m_notifier;
    ::close(g_sockets[0]);
    ::close(g_sockets[1]);
    // Lets a later object pass the constructor's check.
    g_sockets[0] = g_sockets[1] = -1;
}

void TerminationSignals::readPending() {
    unsigned char bytes[16];
    for (;;) {
        const ssize_t got = ::read(g_sockets[0], bytes, sizeof bytes);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        for (ssize_t i = 0; i < got; ++i)
            emit received(bytes[i]);
    }
}

} // namespace platform

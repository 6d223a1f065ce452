#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// The signals by which the system asks the program to end (SIGTERM, SIGHUP,
// SIGINT), told on the user-interface thread as a Qt signal. A signal handler may
// do almost nothing safely, so it only writes the signal's number to a socket;
// a socket notifier reads it in the event loop. One at a time: while it lives,
// it handles the three signals; when it goes, they get their earlier handling.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace platform

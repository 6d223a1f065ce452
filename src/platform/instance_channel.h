#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <sys/types.h>

class QSocketNotifier;

namespace platform {

// What a later start asks of the running copy, with what its launcher gave it to
// bring a window to the front: the startup notification id (X) and the activation
// token (Wayland). A window manager that guards against focus stealing raises a
// window another program asks for only with one of them.
struct InstanceRequest {
    enum class Action {
        Show,    // the Control Center in front
        NewNote, // the new-note dialog
    };
    Action action = Action::Show;
    QByteArray startupId;
    QByteArray activationToken;
    bool operator==(const InstanceRequest&) const = default;
};

// How a later start reaches the copy that runs on the same program folder: a
// local socket in the user's runtime folder, which only the user can enter, named
// after the program folder, so that copies in other folders and other users'
// copies never hear it. The running copy listens; a later start asks it to show
// itself or to open the new-note dialog, the copy answers, and the start ends.
//
// A caller that has not sent its request within a few seconds is hung up on, and
// only the latest few callers are held at once: callers that connect and say
// nothing cost the running copy no more than that, and never keep a later start
// out.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    // What a later start heard.
    enum class Answer {
        Shown,         // the running copy took the request and answered
        Unanswered,    // the request went out, but no answer came in time
        NobodyListens, // nothing at the path, or a socket nobody listens on
        NotASocket,    // something else sits at the path: never this program's
    };

    explicit InstanceChannel(const QString& programFolder, QObject* parent = nullptr);
    ~InstanceChannel() override;

    // For the copy that holds the program folder's lock, so no other copy can be
    // listening: a socket a killed copy left behind, which nobody listens on, is
    // taken over. Anything else at the path (a file, a folder, another program's
    // socket) is left as it is. False when the channel cannot be set up; problem()
    // then says why, and the program runs on unreachable.
    bool listen();
    // Sends the request to the running copy and waits up to `answerMs` for its
    // answer; problem() says why when it did not answer.
    Answer ask(const InstanceRequest& request, int answerMs = 1000);
    // Asks the running copy to show itself.
    Answer askToShow(int answerMs = 1000) { return ask({}, answerMs); }

    // The socket's path, empty without a runtime folder.
    QString path() const { return m_path; }
    // Why the last listen() or askToShow() did not succeed, in words for a person.
    QString problem() const { return m_problem; }

    // How long a caller may take to send its request, and how many are held.
    static constexpr int kCallerTimeoutMs = 5000;
    static constexpr int kMaxCallers = 16;
    // The longest request line, and the longest id or token it carries: a
    // caller that sends more is hung up on.
    static constexpr qsizetype kMaxRequestLength = 1024;
    static constexpr qsizetype kMaxTokenLength = 400;

signals:
    void requested(const platform::InstanceRequest& request);

private:
    void takeCallers();
    void drop(QObject* caller);

    QString m_path;
    QString m_problem;
    int m_listener = -1;
    QSocketNotifier* m_listening = nullptr;
    // The callers held, oldest first.
    QList<QObject*> m_callers;
    // The socket file this copy made, so that it removes only its own.
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace platform

#include "session.h"

#include "program_command.h"

#include "commands/control_center.h"
#include "commands/control_center_access.h"
#include "control_center/exit_sequence.h"
#include "notes/note_window.h"
#include "platform/loaded_windows.h"
#include "platform/message_box.h"
#include "store/note_files.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

namespace {

// The session manager's word that the session ends reaches Qt as a request to
// quit; the program ends through its own exit instead of Qt's closing of windows
// in whatever order they come.
class SessionEnd : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != qApp || event->type() != QEvent::Quit)
            return false;
        ExitAtSystemRequest();
        return true;
    }
};

} // namespace

void saveForSession() {
    // The session manager waits on the program: nobody may be asked anything.
    const bool wasAnswered = !platform::noOneToAnswer();
    platform::setNoOneToAnswer(true);
    for (NoteWindow* note : platform::loadedWindowsOf<NoteWindow>())
        note->saveNote(store::kShowAgain);
    if (ControlCenter* cc = controlCenter(); cc && !cc->exiting())
        cc->storePlaceOrTell();
    if (wasAnswered)
        platform::setNoOneToAnswer(false);
}

QStringList restartCommand(const QSessionManager& session) {
    return {programCommand(), QStringLiteral("-session"),
            session.sessionId() + QLatin1Char('_') + session.sessionKey()};
}

void takePartInSession(QObject& owner) {
    // Asked to save, the program saves and runs on: a logout may yet be
    // cancelled, and a checkpoint ends nothing.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &owner,
                     [](QSessionManager&) { saveForSession(); });
    // The state a session restores is which notes are open and where they
    // stand, which the note files hold: a save of the state alone (a session
    // manager's "local" save) saves them as well.
    QObject::connect(qApp, &QGuiApplication::saveStateRequest, &owner,
                     [](QSessionManager& session) {
                         saveForSession();
                         session.setRestartCommand(restartCommand(session));
                         session.setRestartHint(QSessionManager::RestartIfRunning);
                     });
    qApp->installEventFilter(new SessionEnd(&owner));
}

#include "exit_sequence.h"

#include "commands/control_center.h"
#include "commands/control_center_access.h"
#include "platform/loaded_windows.h"
#include "platform/message_box.h"
#include "platform/termination_signals.h"
#include "platform/waiting_windows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

void runExitSequence(ControlCenter* controlCenter) {
    controlCenter->storePlaceOrTell();

    const QString tag = platform::windowTag(controlCenter);
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : platform::loadedWindows())
        windows.append(window);
    for (auto i = windows.size() - 1; i >= 1; --i) {
        // A window closed by an earlier one's closing is gone already.
        if (windows[i] && platform::windowTag(windows[i]) != tag)
            windows[i]->close();
    }
    QCoreApplication::exit(0);
}

void ExitAtSystemRequest() {
    // No one may be there to answer: the exit tells nothing and waits on no box.
    platform::setNoOneToAnswer(true);
    // Run inside a box's or a menu's own event loop, the exit would close and
    // delete windows whose code waits on that box, to go on with them once it
    // ends. The box ends first, unanswered; the exit follows from the loop
    // the box was opened from.
    if (platform::endWaitingWindows()) {
        QTimer::singleShot(0, qApp, [] { ExitAtSystemRequest(); });
        return;
    }
    ControlCenter* cc = controlCenter();
    // Before start-up has loaded the Control Center nothing is open to be saved.
    // An exit under way that waits on a box goes on once the box has ended.
    if (!cc || cc->exiting()) {
        QCoreApplication::exit(0);
        return;
    }
    cc->close();
}

void exitOnSystemRequests(platform::TerminationSignals* termination) {
    QObject::connect(termination, &platform::TerminationSignals::received, termination,
                     [] { ExitAtSystemRequest(); });
}

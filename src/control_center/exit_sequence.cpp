#include "exit_sequence.h"

#include "control_center/cc.h"
#include "control_center/control_center.h"
#include "control_center/control_center_access.h"
#include "platform/loaded_windows.h"
#include "platform/termination_signals.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>

void runExitSequence(CC* controlCenter) {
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
    ControlCenter* cc = controlCenter();
    // Before start-up has loaded the Control Center nothing is open to be saved.
    if (!cc || cc->exiting()) {
        QCoreApplication::exit(0);
        return;
    }
    cc->close();
}

void exitOnSystemRequests(platform::TerminationSignals* termination) {
    QObject::connect(termination, &platform::TerminationSignals::received, termination,
                     [] { ExitAtSystemRequest(); });
    // Logging out or shutting down: the session manager asks for the data first.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, termination,
                     [](QSessionManager&) { ExitAtSystemRequest(); });
}

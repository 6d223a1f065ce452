#include "second_start.h"

#include "commands/command_map.h"
#include "commands/control_center.h"
#include "commands/control_center_access.h"
#include "notes/note_texts.h"
#include "platform/activation.h"
#include "platform/loaded_windows.h"
#include "platform/single_instance.h"
#include "startup/startup_splash.h"

#include <QCoreApplication>
#include <QWidget>

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kLockFileName = "Dederuv.lock";
// Long enough for a copy that has the lock to start listening on a busy machine;
// a copy that can never be reached (no runtime folder) costs a later start this.
constexpr int kHandOverMs = 3000;
constexpr int kRetryMs = 50;

constexpr const char* kUnreachedText =
    "Dederuv already runs on this program folder, but this start cannot reach it: %1.\n";
constexpr const char* kUnreachableText =
    "Dederuv runs, but a later start cannot reach it: %1. It runs on; close it before "
    "starting Dederuv again.\n";

void tell(const char* text, const QString& reason) {
    std::fputs(QString::fromLatin1(text).arg(reason).toLocal8Bit().constData(), stderr);
}

platform::Activation activationOf(const platform::InstanceRequest& request) {
    return {request.startupId, request.activationToken};
}

void bringForward(const platform::Activation& activation) {
    ControlCenter* cc = controlCenter();
    if (!cc || cc->exiting())
        return;
    platform::useActivation(cc, activation);
    cc->ShowInFront();
    // Out of the tray the window is made afresh: the new one shows the id too.
    platform::useActivation(cc, activation);
}

QWidget* newNoteDialog() {
    for (QWidget* window : platform::loadedWindows())
        if (window->windowTitle() == QLatin1String(kNewNoteCaption))
            return window;
    return nullptr;
}

void openNewNote(const platform::Activation& activation) {
    ControlCenter* cc = controlCenter();
    if (!cc || cc->exiting())
        return;
    // The dialog's first showing carries the launcher's time as well as its raising.
    platform::useActivation(nullptr, activation);
    runCommand(Command::New);
    QWidget* dialog = newNoteDialog();
    if (!dialog)
        return;
    platform::useActivation(dialog, activation);
    dialog->raise();
    dialog->activateWindow();
}

void doRequest(const platform::InstanceRequest& request) {
    if (request.action == platform::InstanceRequest::Action::NewNote)
        openNewNote(activationOf(request));
    else
        bringForward(activationOf(request));
}

} // namespace

StartRole takeOrHandOver(platform::SingleInstanceLock& lock, platform::InstanceChannel& channel,
                         const QString& localFolder, const platform::InstanceRequest& request) {
    const QDeadlineTimer deadline(kHandOverMs);
    for (;;) {
        if (lock.tryLock(localFolder, kLockFileName)) {
            if (!channel.listen())
                tell(kUnreachableText, channel.problem());
            return StartRole::Run;
        }
        if (!lock.heldByAnother())
            return StartRole::Run;
        // The whole of the time left for an answer: a copy busy for a moment
        // still answers, and the request goes out once.
        using platform::InstanceChannel;
        const InstanceChannel::Answer answer =
            channel.ask(request, int(std::max<qint64>(deadline.remainingTime(), 1)));
        if (answer == InstanceChannel::Answer::Shown)
            return StartRole::HandedOver;
        // Nobody listens yet: a copy that has only just taken the lock listens a
        // moment later. Anything else will not mend by waiting.
        if (answer != InstanceChannel::Answer::NobodyListens || deadline.hasExpired()) {
            tell(kUnreachedText, channel.problem());
            return StartRole::Unreached;
        }
        QThread::msleep(kRetryMs);
    }
}

void answerRequest(const platform::InstanceRequest& request) {
    // During the start-up the Control Center is not shown yet, or goes
    // straight to the tray: the request is done once the splash window is gone.
    const QList<StartupSplash*> starting = platform::loadedWindowsOf<StartupSplash>();
    if (starting.isEmpty()) {
        doRequest(request);
        return;
    }
    QObject::connect(
        starting.first(), &QObject::destroyed, qApp, [request] { doRequest(request); },
        Qt::QueuedConnection);
}

void bringForwardOnRequest(platform::InstanceChannel& channel) {
    QObject::connect(&channel, &platform::InstanceChannel::requested, &channel, &answerRequest);
}

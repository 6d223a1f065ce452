#include "second_start.h"

#include "commands/control_center.h"
#include "commands/control_center_access.h"
#include "platform/instance_channel.h"
#include "platform/loaded_windows.h"
#include "platform/single_instance.h"
#include "startup/startup_splash.h"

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

void bringForward() {
    ControlCenter* cc = controlCenter();
    if (!cc || cc->exiting())
        return;
    cc->ShowInFront();
}

} // namespace

StartRole takeOrHandOver(platform::SingleInstanceLock& lock, platform::InstanceChannel& channel,
                         const QString& localFolder) {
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
            channel.askToShow(int(std::max<qint64>(deadline.remainingTime(), 1)));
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

void bringForwardOnRequest(platform::InstanceChannel& channel) {
    QObject::connect(&channel, &platform::InstanceChannel::showRequested, &channel, [&channel] {
        // During the start-up the Control Center is not shown yet, or goes
        // straight to the tray: it comes forward once the splash window is gone.
        const QList<StartupSplash*> starting = platform::loadedWindowsOf<StartupSplash>();
        if (starting.isEmpty()) {
            bringForward();
            return;
        }
        QObject::connect(starting.first(), &QObject::destroyed, &channel, &bringForward,
                         Qt::QueuedConnection);
    });
}

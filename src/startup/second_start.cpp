#include "second_start.h"

#include "control_center/control_center.h"
#include "control_center/control_center_access.h"
#include "platform/instance_channel.h"
#include "platform/loaded_windows.h"
#include "platform/single_instance.h"
#include "startup/startup.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {

constexpr const char* kLockFileName = "Dederuv.lock";
// Long enough for a copy that has the lock to start listening on a busy machine;
// a copy that can never be reached (no runtime folder) costs a later start this.
constexpr int kHandOverMs = 3000;
constexpr int kRetryMs = 50;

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
            channel.listen();
            return StartRole::Run;
        }
        if (!lock.heldByAnother())
            return StartRole::Run;
        if (channel.askToShow() || deadline.hasExpired())
            return StartRole::HandedOver;
        QThread::msleep(kRetryMs);
    }
}

void bringForwardOnRequest(platform::InstanceChannel& channel) {
    QObject::connect(&channel, &platform::InstanceChannel::showRequested, &channel, [&channel] {
        // During the start-up the Control Center is not shown yet, or goes
        // straight to the tray: it comes forward once the splash window is gone.
        const QList<Startup*> starting = platform::loadedWindowsOf<Startup>();
        if (starting.isEmpty()) {
            bringForward();
            return;
        }
        QObject::connect(starting.first(), &QObject::destroyed, &channel, &bringForward,
                         Qt::QueuedConnection);
    });
}

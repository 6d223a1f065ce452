#include "support/window_test.h"

#include "control_center/cc.h"
#include "control_center/control_center_access.h"
#include "platform/instance_channel.h"
#include "platform/single_instance.h"
#include "platform/timer.h"
#include "platform/tray_icon.h"
#include "platform/window_state.h"
#include "startup/second_start.h"
#include "startup/startup.h"
#include "store/settings.h"
#include "support/control_center_controls.h"

#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <thread>

using namespace test_support;

namespace Setting = store::Setting;
using test_support::StoreImage;

namespace {

class SecondStartTest : public WindowTest {
protected:
    // A copy that runs on the program folder: it holds the lock (in the folder
    // of this computer's own files) and listens.
    struct RunningCopy {
        RunningCopy(const QString& folder, const QString& localFolder) : channel(folder) {
            locked = lock.tryLock(localFolder, "Dederuv.lock");
            listening = channel.listen();
        }
        platform::SingleInstanceLock lock;
        platform::InstanceChannel channel;
        bool locked = false;
        bool listening = false;
    };

    QString folder() const { return m_folder.path(); }
    QString localFolder() const { return m_localFolder.path(); }
};

TEST_F(SecondStartTest, TheFirstStartRunsAndListensALaterOneHandsOver) {
    platform::SingleInstanceLock lock;
    platform::InstanceChannel channel(folder());
    ASSERT_EQ(takeOrHandOver(lock, channel, localFolder()), StartRole::Run);
    EXPECT_TRUE(lock.isLocked());
    QSignalSpy asked(&channel, &platform::InstanceChannel::showRequested);

    platform::SingleInstanceLock laterLock;
    platform::InstanceChannel laterChannel(folder());
    EXPECT_EQ(takeOrHandOver(laterLock, laterChannel, localFolder()), StartRole::HandedOver);
    EXPECT_FALSE(laterLock.isLocked());
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked.count() == 1; }, 5000));
}

// The copy that held the lock ends while a later start waits to reach it: that
// start runs in its place instead of ending with nothing running.
TEST_F(SecondStartTest, ACopyThatEndsWhileALaterStartWaitsLeavesTheRunToIt) {
    auto ending = std::make_unique<platform::SingleInstanceLock>();
    ASSERT_TRUE(ending->tryLock(localFolder(), "Dederuv.lock")); // holds, never listens
    std::thread end([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ending->unlock();
    });
    platform::SingleInstanceLock lock;
    platform::InstanceChannel channel(folder());
    const StartRole role = takeOrHandOver(lock, channel, localFolder());
    end.join();
    EXPECT_EQ(role, StartRole::Run);
    EXPECT_TRUE(lock.isLocked());
    EXPECT_TRUE(platform::InstanceChannel(folder()).askToShow()) << "it listens in turn";
}

// A folder where no lock file can be made is run in: the start then says it
// cannot keep notes there.
TEST_F(SecondStartTest, AFolderWithoutRoomForTheLockIsRunIn) {
    const QString missing = folder() + "/missing";
    platform::SingleInstanceLock lock;
    platform::InstanceChannel channel(missing);
    EXPECT_EQ(takeOrHandOver(lock, channel, missing), StartRole::Run);
}

// A later start's request brings the Control Center out of the tray; one that
// comes while the start-up runs is kept until the start-up has shown it, even
// when that start goes straight to the tray.
TEST_F(SecondStartTest, ARequestBringsTheControlCenterOutOfTheTrayAlsoDuringTheStartUp) {
    writeStore(StoreImage()
                   .set(Setting::CCWindowState, 1)
                   .set(Setting::CCTop, 1500)
                   .set(Setting::CCLeft, 900)
                   .set(Setting::TrayOnMinimize, -1));
    RunningCopy running(folder(), localFolder());
    ASSERT_TRUE(running.locked && running.listening);
    bringForwardOnRequest(running.channel);
    QSignalSpy asked(&running.channel, &platform::InstanceChannel::showRequested);
    const auto askFromALaterStart = [&] {
        const qsizetype before = asked.count();
        ASSERT_TRUE(platform::InstanceChannel(folder()).askToShow());
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked.count() > before; }, 5000));
        settle();
    };

    auto* splash = new Startup;
    ASSERT_TRUE(splash->MainTimer->tickNow());
    askFromALaterStart();
    ControlCenter* cc = controlCenter();
    ASSERT_NE(cc, nullptr);
    EXPECT_FALSE(cc->isVisible()) << "the start-up is not done";
    ASSERT_TRUE(splash->CCTimer->tickNow());
    ASSERT_TRUE(splash->UnloadTimer->tickNow());
    settle();
    EXPECT_TRUE(QTest::qWaitForWindowActive(cc));
    EXPECT_EQ(platform::windowState(cc), platform::WindowState::Normal);
    EXPECT_EQ(m_tray.events(), (QStringList{"add Dederuv '95", "remove Dederuv '95"}));
    const QRect place = cc->frameGeometry();

    platform::setWindowState(cc, platform::WindowState::Minimized);
    settle();
    ASSERT_TRUE(trayIcon(cc)->isInTray());
    askFromALaterStart();
    EXPECT_TRUE(QTest::qWaitForWindowActive(cc));
    EXPECT_FALSE(trayIcon(cc)->isInTray());
    EXPECT_EQ(platform::windowState(cc), platform::WindowState::Normal);
    EXPECT_EQ(cc->frameGeometry(), place);
    EXPECT_EQ(storedSetting(Setting::CCWindowState), 0);
    delete cc;
    settle();
}

} // namespace

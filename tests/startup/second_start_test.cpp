#include "support/window_test.h"

#include "commands/control_center_access.h"
#include "control_center/control_center_window.h"
#include "notes/new_note_dialog.h"
#include "platform/instance_channel.h"
#include "platform/loaded_windows.h"
#include "platform/single_instance.h"
#include "platform/timer.h"
#include "platform/tray_icon.h"
#include "platform/window_state.h"
#include "startup/second_start.h"
#include "startup/startup_splash.h"
#include "store/settings.h"
#include "support/control_center_controls.h"

#include <QSignalSpy>
#include <QTest>

#include <QDir>
#include <QFile>
#include <QLocalServer>

#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include <sys/stat.h>

using namespace test_support;

namespace Setting = store::Setting;
using test_support::StoreImage;

namespace {

using Answer = platform::InstanceChannel::Answer;

// Runs `start` in a thread of its own, as a later start runs in a process of its
// own, while this thread's event loop lets the running copy answer.
template <typename Start> auto fromALaterStart(Start start) {
    auto result = std::async(std::launch::async, start);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        10000));
    return result.get();
}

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
    QSignalSpy asked(&channel, &platform::InstanceChannel::requested);

    platform::SingleInstanceLock laterLock;
    platform::InstanceChannel laterChannel(folder());
    EXPECT_EQ(
        fromALaterStart([&] { return takeOrHandOver(laterLock, laterChannel, localFolder()); }),
        StartRole::HandedOver);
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
    EXPECT_EQ(fromALaterStart([this] { return platform::InstanceChannel(folder()).askToShow(); }),
              Answer::Shown)
        << "it listens in turn";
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
    QSignalSpy asked(&running.channel, &platform::InstanceChannel::requested);
    const auto askFromALaterStart = [&] {
        const qsizetype before = asked.count();
        ASSERT_EQ(
            fromALaterStart([this] { return platform::InstanceChannel(folder()).askToShow(); }),
            Answer::Shown);
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked.count() > before; }, 5000));
        settle();
    };

    auto* splash = new StartupSplash;
    ASSERT_TRUE(splash->loadTimer->tickNow());
    askFromALaterStart();
    ControlCenter* cc = controlCenter();
    ASSERT_NE(cc, nullptr);
    EXPECT_FALSE(cc->isVisible()) << "the start-up is not done";
    ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
    ASSERT_TRUE(splash->finishTimer->tickNow());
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

// What may sit at the channel's path in place of the running copy's socket.
struct AtThePath {
    const char* name;
    // Makes it at `path`; a server it starts is kept in `server`.
    std::function<void(const QString& path, QLocalServer& server)> make;
    // What the running copy and a later start say they found (%1: the path).
    const char* runningFound;
    const char* found;
};

const std::vector<AtThePath> kAtThePath = {
    {"a regular file",
     [](const QString& path, QLocalServer&) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
     },
     "%1 is a regular file, not Dederuv's socket", "%1 is a regular file, not Dederuv's socket"},
    {"a folder", [](const QString& path, QLocalServer&) { ASSERT_TRUE(QDir().mkdir(path)); },
     "%1 is a folder, not Dederuv's socket", "%1 is a folder, not Dederuv's socket"},
    {"another program's socket",
     [](const QString& path, QLocalServer& server) { ASSERT_TRUE(server.listen(path)); },
     "another program listens on %1", "what listens on %1 did not answer as Dederuv does"},
};

// Something other than the running copy's socket at the channel's path: the
// copy that runs says on standard error that a later start cannot reach it, and
// a later start says what it found there and ends without running a second copy.
// What is there is left as it was.
TEST_F(SecondStartTest, SomethingElseAtTheChannelsPathIsToldByBothStarts) {
    for (const AtThePath& at : kAtThePath) {
        SCOPED_TRACE(at.name);
        platform::InstanceChannel probe(folder());
        const QString path = probe.path();
        QLocalServer server;
        at.make(path, server);
        struct stat before {};
        ASSERT_EQ(lstat(QFile::encodeName(path), &before), 0);
        const QString found = QString(at.found).arg(path);

        platform::SingleInstanceLock lock;
        platform::InstanceChannel channel(folder());
        testing::internal::CaptureStderr();
        EXPECT_EQ(takeOrHandOver(lock, channel, localFolder()), StartRole::Run);
        const QString running = QString::fromStdString(testing::internal::GetCapturedStderr());
        EXPECT_TRUE(lock.isLocked());
        const QString runningFound = QString(at.runningFound).arg(path);
        EXPECT_EQ(running, "Dederuv runs, but a later start cannot reach it: " + runningFound +
                               ". It runs on; close it before starting Dederuv again.\n");

        platform::SingleInstanceLock laterLock;
        platform::InstanceChannel laterChannel(folder());
        testing::internal::CaptureStderr();
        EXPECT_EQ(
            fromALaterStart([&] { return takeOrHandOver(laterLock, laterChannel, localFolder()); }),
            StartRole::Unreached);
        EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStderr()),
                  "Dederuv already runs on this program folder, but this start cannot reach it: " +
                      found + ".\n");
        EXPECT_FALSE(laterLock.isLocked());

        struct stat after {};
        ASSERT_EQ(lstat(QFile::encodeName(path), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        server.close();
        QFile::remove(path);
        QDir().rmdir(path);
    }
}

// A copy that holds the lock but listens nowhere (a socket left by a kill that
// nobody took over): a later start waits its while, then says nobody listens.
TEST_F(SecondStartTest, ALaterStartThatFindsNobodyListeningSaysSo) {
    platform::SingleInstanceLock holder;
    ASSERT_TRUE(holder.tryLock(localFolder(), "Dederuv.lock"));
    platform::SingleInstanceLock lock;
    platform::InstanceChannel channel(folder());
    testing::internal::CaptureStderr();
    EXPECT_EQ(takeOrHandOver(lock, channel, localFolder()), StartRole::Unreached);
    const QString told = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(told.startsWith(
        "Dederuv already runs on this program folder, but this start cannot reach it: " +
        channel.path() + ": "))
        << told.toStdString();
}

} // namespace

// `dederuv --new` while Dederuv runs: the running copy opens the new-note dialog,
// once its start-up is done, as the tray menu's New does, leaving the Control
// Center in the tray; asked again, it brings the same dialog forward.
TEST_F(SecondStartTest, ANewNoteRequestOpensTheNewNoteDialogOnceTheStartUpIsDone) {
    writeStore(StoreImage()
                   .addNote(1, {.title = "Kept"})
                   .set(Setting::CCWindowState, 1)
                   .set(Setting::TrayOnMinimize, -1));
    RunningCopy running(folder(), localFolder());
    ASSERT_TRUE(running.locked && running.listening);
    bringForwardOnRequest(running.channel);
    QSignalSpy asked(&running.channel, &platform::InstanceChannel::requested);
    const platform::InstanceRequest newNote{
        platform::InstanceRequest::Action::NewNote, "launcher_TIME42", {}};
    const auto startWithNew = [&] {
        const qsizetype before = asked.count();
        platform::SingleInstanceLock laterLock;
        platform::InstanceChannel laterChannel(folder());
        ASSERT_EQ(fromALaterStart([&] {
                      return takeOrHandOver(laterLock, laterChannel, localFolder(), newNote);
                  }),
                  StartRole::HandedOver);
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked.count() > before; }, 5000));
        settle();
    };

    auto* splash = new StartupSplash;
    ASSERT_TRUE(splash->loadTimer->tickNow());
    startWithNew();
    EXPECT_TRUE(platform::loadedWindowsOf<NewNoteDialog>().isEmpty()) << "the start-up is not done";
    ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
    ASSERT_TRUE(splash->finishTimer->tickNow());
    settle();
    const QList<NewNoteDialog*> dialogs = platform::loadedWindowsOf<NewNoteDialog>();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs.first()->isVisible());
    EXPECT_EQ(dialogs.first()->windowTitle(), "Writing Jotlet...");
    ControlCenter* cc = controlCenter();
    ASSERT_NE(cc, nullptr);
    EXPECT_TRUE(trayIcon(cc)->isInTray()) << "the Control Center stays where it was";

    startWithNew();
    EXPECT_EQ(platform::loadedWindowsOf<NewNoteDialog>(), dialogs);
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialogs.first()));
    delete cc;
    settle();
}

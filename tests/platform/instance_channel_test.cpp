#include "platform/instance_channel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Waits until a request has been taken in by the running copy's event loop.
bool heardWithin(QSignalSpy& spy, int count) {
    return QTest::qWaitFor([&] { return spy.count() >= count; }, 5000) && spy.count() == count;
}

TEST(InstanceChannelTest, ALaterStartOnTheSameFolderIsHeardOnceAndNoOtherFolderHearsIt) {
    QTemporaryDir folder;
    QTemporaryDir otherFolder;
    ASSERT_TRUE(folder.isValid() && otherFolder.isValid());
    platform::InstanceChannel running(folder.path());
    ASSERT_TRUE(running.listen());
    QSignalSpy shown(&running, &platform::InstanceChannel::showRequested);

    // The same folder by another path is the same program.
    const QString link = otherFolder.filePath("link");
    ASSERT_TRUE(QFile::link(folder.path(), link));
    platform::InstanceChannel later(link + "/");
    EXPECT_EQ(later.path(), running.path());
    EXPECT_TRUE(later.askToShow());
    EXPECT_TRUE(heardWithin(shown, 1));

    platform::InstanceChannel elsewhere(otherFolder.path());
    EXPECT_NE(elsewhere.path(), running.path());
    EXPECT_FALSE(elsewhere.askToShow()) << "nobody runs on that folder";
    QTest::qWait(100);
    EXPECT_EQ(shown.count(), 1);
}

// The socket is the user's alone: in a folder only the user can enter, and
// itself closed to the group and the others.
TEST(InstanceChannelTest, TheChannelIsPrivateToTheUser) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    platform::InstanceChannel running(folder.path());
    ASSERT_TRUE(running.listen());
    const QFileInfo socket(running.path());
    const QFileInfo runtime(socket.path());
    EXPECT_EQ(socket.ownerId(), getuid());
    EXPECT_EQ(runtime.ownerId(), getuid());
    const auto othersAndGroup = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(runtime.permissions() & othersAndGroup, 0) << runtime.filePath().toStdString();
    EXPECT_EQ(socket.permissions() & othersAndGroup, 0);
}

// A copy that was killed leaves its socket behind, with nothing listening: a later
// start hears no answer there, and the next copy to hold the lock takes it over.
TEST(InstanceChannelTest, ASocketLeftByAKilledCopyIsTakenOver) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    platform::InstanceChannel next(folder.path());
    const QByteArray path = QFile::encodeName(next.path());
    ASSERT_LT(size_t(path.size()), sizeof(sockaddr_un::sun_path));
    const int left = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(left, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(left); // bound and never listened on: what a kill leaves
    ASSERT_TRUE(QFileInfo::exists(next.path()));

    EXPECT_FALSE(platform::InstanceChannel(folder.path()).askToShow());
    ASSERT_TRUE(next.listen());
    QSignalSpy shown(&next, &platform::InstanceChannel::showRequested);
    EXPECT_TRUE(platform::InstanceChannel(folder.path()).askToShow());
    EXPECT_TRUE(heardWithin(shown, 1));
}

// Only the one request counts; anything else written to the socket is dropped.
TEST(InstanceChannelTest, AnythingButTheRequestIsIgnored) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    platform::InstanceChannel running(folder.path());
    ASSERT_TRUE(running.listen());
    QSignalSpy shown(&running, &platform::InstanceChannel::showRequested);
    for (const QByteArray& bytes : {QByteArray("shoW\n"), QByteArray("sh"), QByteArray(),
                                    QByteArray("open /etc/passwd\n"), QByteArray(5, '\0')}) {
        QLocalSocket client;
        client.connectToServer(running.path());
        ASSERT_TRUE(client.waitForConnected(5000));
        client.write(bytes);
        client.waitForBytesWritten(5000);
        client.disconnectFromServer();
    }
    QTest::qWait(200);
    EXPECT_EQ(shown.count(), 0);
    EXPECT_TRUE(platform::InstanceChannel(folder.path()).askToShow());
    EXPECT_TRUE(heardWithin(shown, 1));
}

} // namespace

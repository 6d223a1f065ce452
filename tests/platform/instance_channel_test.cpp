#include "platform/instance_channel.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A plain client of the socket at `path`, connected; -1 when it cannot be.
int connectTo(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (size_t(name.size()) >= sizeof address.sun_path)
        return -1;
    address.sun_family = AF_UNIX;
    memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int client = socket(AF_UNIX, SOCK_STREAM, 0);
    if (client >= 0 &&
        connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(client);
        return -1;
    }
    return client;
}

bool writeAll(int client, const QByteArray& bytes) {
    return write(client, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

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
        const int client = connectTo(running.path());
        ASSERT_GE(client, 0);
        EXPECT_TRUE(writeAll(client, bytes));
        close(client);
    }
    QTest::qWait(200);
    EXPECT_EQ(shown.count(), 0);
    EXPECT_TRUE(platform::InstanceChannel(folder.path()).askToShow());
    EXPECT_TRUE(heardWithin(shown, 1));
}

// A request that comes in pieces is heard when it is whole, and a caller that
// connects and says nothing holds up no other.
TEST(InstanceChannelTest, ARequestInPiecesIsHeardBesideASilentCaller) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    platform::InstanceChannel running(folder.path());
    ASSERT_TRUE(running.listen());
    QSignalSpy shown(&running, &platform::InstanceChannel::showRequested);
    const int silent = connectTo(running.path());
    const int slow = connectTo(running.path());
    ASSERT_GE(silent, 0);
    ASSERT_GE(slow, 0);
    ASSERT_TRUE(writeAll(slow, "sh"));
    QTest::qWait(100);
    EXPECT_EQ(shown.count(), 0) << "not whole yet";
    EXPECT_TRUE(platform::InstanceChannel(folder.path()).askToShow());
    EXPECT_TRUE(heardWithin(shown, 1));
    ASSERT_TRUE(writeAll(slow, "ow\n"));
    EXPECT_TRUE(heardWithin(shown, 2));
    close(slow);
    close(silent);
}

// A copy that ends takes its socket file with it, but never another copy's.
TEST(InstanceChannelTest, AnEndingCopyRemovesOnlyItsOwnSocket) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString path;
    {
        platform::InstanceChannel running(folder.path());
        ASSERT_TRUE(running.listen());
        path = running.path();
        ASSERT_TRUE(QFileInfo::exists(path));
    }
    EXPECT_FALSE(QFileInfo::exists(path));

    auto first = std::make_unique<platform::InstanceChannel>(folder.path());
    ASSERT_TRUE(first->listen());
    platform::InstanceChannel second(folder.path());
    ASSERT_TRUE(second.listen()); // as after a lock taken over from a hung copy
    first.reset();
    QSignalSpy shown(&second, &platform::InstanceChannel::showRequested);
    EXPECT_TRUE(platform::InstanceChannel(folder.path()).askToShow());
    EXPECT_TRUE(heardWithin(shown, 1));
}

} // namespace

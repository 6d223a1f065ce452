#include "platform/instance_channel.h"
#include "platform/timer.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>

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

using Answer = platform::InstanceChannel::Answer;

// What a later start on the folder hears. It asks from a thread of its own, as
// from a process of its own, while this one's event loop lets the running copy
// answer.
Answer askFromALaterStart(const QString& folder, int answerMs = 1000) {
    std::future<Answer> answer = std::async(std::launch::async, [folder, answerMs] {
        return platform::InstanceChannel(folder).askToShow(answerMs);
    });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        10000));
    return answer.get();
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
    QSignalSpy shown(&running, &platform::InstanceChannel::requested);

    // The same folder by another path is the same program.
    const QString link = otherFolder.filePath("link");
    ASSERT_TRUE(QFile::link(folder.path(), link));
    platform::InstanceChannel later(link + "/");
    EXPECT_EQ(later.path(), running.path());
    EXPECT_EQ(askFromALaterStart(link + "/"), Answer::Shown);
    EXPECT_TRUE(heardWithin(shown, 1));

    platform::InstanceChannel elsewhere(otherFolder.path());
    EXPECT_NE(elsewhere.path(), running.path());
    EXPECT_EQ(elsewhere.askToShow(), Answer::NobodyListens) << "nobody runs on that folder";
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

    platform::InstanceChannel later(folder.path());
    EXPECT_EQ(later.askToShow(), Answer::NobodyListens);
    EXPECT_EQ(later.problem(), "nobody listens on " + next.path());
    ASSERT_TRUE(next.listen());
    QSignalSpy shown(&next, &platform::InstanceChannel::requested);
    EXPECT_EQ(askFromALaterStart(folder.path()), Answer::Shown);
    EXPECT_TRUE(heardWithin(shown, 1));
}

// Only the one request counts; anything else written to the socket is dropped.
TEST(InstanceChannelTest, AnythingButTheRequestIsIgnored) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    platform::InstanceChannel running(folder.path());
    ASSERT_TRUE(running.listen());
    QSignalSpy shown(&running, &platform::InstanceChannel::requested);
    for (const QByteArray& bytes : {QByteArray("shoW\n"), QByteArray("sh"), QByteArray(),
                                    QByteArray("open /etc/passwd\n"), QByteArray(5, '\0')}) {
        const int client = connectTo(running.path());
        ASSERT_GE(client, 0);
        EXPECT_TRUE(writeAll(client, bytes));
        close(client);
    }
    QTest::qWait(200);
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(askFromALaterStart(folder.path()), Answer::Shown);
    EXPECT_TRUE(heardWithin(shown, 1));
}

// What a later start asks reaches the running copy whole: the new-note dialog or
// the Control Center, with the launcher's id and token. An id or token that
// could break the line (a blank, a control character) or is longer than any
// launcher makes is left out, and a field the copy does not know is passed over.
TEST(InstanceChannelTest, ARequestCarriesItsActionAndTheLaunchersIdAndToken) {
    using platform::InstanceRequest;
    using Action = InstanceRequest::Action;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    platform::InstanceChannel running(folder.path());
    ASSERT_TRUE(running.listen());
    QList<InstanceRequest> heard;
    QObject::connect(&running, &platform::InstanceChannel::requested,
                     [&heard](const InstanceRequest& request) { heard.append(request); });

    const QByteArray tooLong(platform::InstanceChannel::kMaxTokenLength + 1, 'x');
    const struct {
        const char* name;
        InstanceRequest asked;
        InstanceRequest arrives;
    } cases[] = {
        {"a plain start", {}, {}},
        {"--new from a launcher on X",
         {Action::NewNote, "launcher-1-host_TIME5678", {}},
         {Action::NewNote, "launcher-1-host_TIME5678", {}}},
        {"under Wayland", {Action::Show, {}, "0a1b-token"}, {Action::Show, {}, "0a1b-token"}},
        {"both", {Action::NewNote, "id", "token"}, {Action::NewNote, "id", "token"}},
        {"an id with a blank", {Action::Show, "a b", "token"}, {Action::Show, {}, "token"}},
        {"a token with a line break", {Action::Show, "id", "x\nshow"}, {Action::Show, "id", {}}},
        {"a token too long", {Action::NewNote, "id", tooLong}, {Action::NewNote, "id", {}}},
    };
    for (const auto& requestCase : cases) {
        SCOPED_TRACE(requestCase.name);
        heard.clear();
        std::future<Answer> answer = std::async(std::launch::async, [&] {
            return platform::InstanceChannel(folder.path()).ask(requestCase.asked);
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 1; }, 5000));
        EXPECT_EQ(answer.get(), Answer::Shown);
        EXPECT_TRUE(heard.first() == requestCase.arrives);
    }

    // Lines as another program might write them.
    const struct {
        QByteArray line;
        std::optional<InstanceRequest> arrives;
    } lines[] = {
        {"new\n", InstanceRequest{Action::NewNote, {}, {}}},
        {"show startup-id=x colour=blue\n", InstanceRequest{Action::Show, "x", {}}},
        {"new startup-id=\x01\n", InstanceRequest{Action::NewNote, {}, {}}},
        {"new\nshow\n", std::nullopt},
        {"show startup-id=" + QByteArray(platform::InstanceChannel::kMaxRequestLength, 'y') + "\n",
         std::nullopt},
    };
    for (const auto& lineCase : lines) {
        SCOPED_TRACE(lineCase.line.left(40).toStdString());
        heard.clear();
        const int client = connectTo(running.path());
        ASSERT_GE(client, 0);
        EXPECT_TRUE(writeAll(client, lineCase.line));
        if (lineCase.arrives) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 1; }, 5000));
            EXPECT_TRUE(heard.first() == *lineCase.arrives);
        } else {
            QTest::qWait(200);
            EXPECT_TRUE(heard.isEmpty());
        }
        close(client);
    }
}

// A request that comes in pieces is heard when it is whole, and a caller that
// connects and says nothing holds up no other.
TEST(InstanceChannelTest, ARequestInPiecesIsHeardBesideASilentCaller) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    platform::InstanceChannel running(folder.path());
    ASSERT_TRUE(running.listen());
    QSignalSpy shown(&running, &platform::InstanceChannel::requested);
    const int silent = connectTo(running.path());
    const int slow = connectTo(running.path());
    ASSERT_GE(silent, 0);
    ASSERT_GE(slow, 0);
    ASSERT_TRUE(writeAll(slow, "sh"));
    QTest::qWait(100);
    EXPECT_EQ(shown.count(), 0) << "not whole yet";
    EXPECT_EQ(askFromALaterStart(folder.path()), Answer::Shown);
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
    EXPECT_FALSE(second.listen()) << "the first copy still listens there";
    // As after the runtime folder was cleared under the first copy: the next
    // copy puts its own socket in the first one's place.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(second.listen());
    first.reset();
    QSignalSpy shown(&second, &platform::InstanceChannel::requested);
    EXPECT_EQ(askFromALaterStart(folder.path()), Answer::Shown);
    EXPECT_TRUE(heardWithin(shown, 1));
}

// Callers that connect and never send, as QLocalSocket clients.
struct SilentCallers {
    SilentCallers(const QString& path, int count) {
        for (int k = 0; k < count; ++k) {
            clients.push_back(std::make_unique<QLocalSocket>());
            clients.back()->connectToServer(path);
            // The running copy takes each in turn from its event loop.
            QLocalSocket& client = *clients.back();
            EXPECT_TRUE(QTest::qWaitFor(
                [&client] { return client.state() == QLocalSocket::ConnectedState; }, 2000));
            QTest::qWait(1);
        }
    }
    // Which of them the running copy still holds, after it has had its turn.
    std::vector<int> held() {
        QTest::qWait(200);
        std::vector<int> still;
        for (std::size_t k = 0; k < clients.size(); ++k) {
            // A hung-up line reads as its end.
            clients[k]->waitForReadyRead(0);
            if (clients[k]->state() == QLocalSocket::ConnectedState)
                still.push_back(int(k));
        }
        return still;
    }
    std::vector<std::unique_ptr<QLocalSocket>> clients;
};

// The time each caller has for its request, as its timers tick.
void letTheirTimeRunOut(platform::InstanceChannel& running) {
    for (platform::Timer* timer : running.findChildren<platform::Timer*>())
        timer->tickNow();
}

// A caller that has not sent its request when its time is up is hung up on; one
// that is still in time stays, and is heard when its request is whole.
TEST(InstanceChannelTest, ACallerThatSaysNothingInTimeIsHungUpOn) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    platform::InstanceChannel running(folder.path());
    ASSERT_TRUE(running.listen());
    QSignalSpy shown(&running, &platform::InstanceChannel::requested);
    SilentCallers silent(running.path(), 3);
    silent.clients[1]->write("sh");
    silent.clients[1]->flush();
    EXPECT_EQ(silent.held(), (std::vector<int>{0, 1, 2})) << "their time is not up yet";

    letTheirTimeRunOut(running);
    EXPECT_EQ(silent.held(), std::vector<int>{}) << "a request begun counts as none";
    EXPECT_EQ(shown.count(), 0);

    SilentCallers inTime(running.path(), 1);
    ASSERT_EQ(inTime.held(), std::vector<int>{0});
    inTime.clients[0]->write("show\n");
    inTime.clients[0]->flush();
    EXPECT_TRUE(heardWithin(shown, 1));
    ASSERT_TRUE(inTime.clients[0]->waitForReadyRead(2000) ||
                inTime.clients[0]->bytesAvailable() > 0);
    EXPECT_EQ(inTime.clients[0]->readAll(), "shown\n") << "the running copy answers";
}

// However many callers connect and stay silent, only the newest few are held:
// the running copy's descriptors stay few, and a later start is still heard.
TEST(InstanceChannelTest, OnlyTheNewestCallersAreHeld) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    platform::InstanceChannel running(folder.path());
    ASSERT_TRUE(running.listen());
    QSignalSpy shown(&running, &platform::InstanceChannel::requested);
    constexpr int kCallers = 120;
    SilentCallers silent(running.path(), kCallers);
    std::vector<int> newest;
    for (int k = kCallers - platform::InstanceChannel::kMaxCallers; k < kCallers; ++k)
        newest.push_back(k);
    EXPECT_EQ(silent.held(), newest);

    EXPECT_EQ(askFromALaterStart(folder.path()), Answer::Shown);
    EXPECT_TRUE(heardWithin(shown, 1));
    // The last silent caller is among those held: it is heard when it speaks.
    ASSERT_EQ(silent.clients.back()->state(), QLocalSocket::ConnectedState);
    silent.clients.back()->write("show\n");
    silent.clients.back()->flush();
    EXPECT_TRUE(heardWithin(shown, 2));
}

// What else may sit at the channel's path, which is never this program's socket.
struct SomethingElse {
    const char* name;
    std::function<void(const QString& path)> make;
    Answer heard;
    const char* problem; // %1: the path
};

const std::vector<SomethingElse> kSomethingElse = {
    {"a regular file",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("not a socket");
     },
     Answer::NotASocket, "%1 is a regular file, not Dederuv's socket"},
    {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }, Answer::NotASocket,
     "%1 is a folder, not Dederuv's socket"},
    {"a FIFO", [](const QString& path) { ASSERT_EQ(mkfifo(QFile::encodeName(path), 0600), 0); },
     Answer::NotASocket, "%1 is a FIFO, not Dederuv's socket"},
    {"a symbolic link",
     [](const QString& path) { ASSERT_TRUE(QFile::link(path + ".elsewhere", path)); },
     Answer::NotASocket, "%1 is a symbolic link, not Dederuv's socket"},
};

// Something else at the path is left as it is; the copy that would listen says
// why it cannot, and a later start says what it found there.
TEST(InstanceChannelTest, SomethingElseAtThePathIsLeftAndTold) {
    for (const SomethingElse& something : kSomethingElse) {
        SCOPED_TRACE(something.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        platform::InstanceChannel running(folder.path());
        something.make(running.path());
        struct stat before {};
        ASSERT_EQ(lstat(QFile::encodeName(running.path()), &before), 0);

        EXPECT_FALSE(running.listen());
        EXPECT_EQ(running.problem(), QString(something.problem).arg(running.path()));
        platform::InstanceChannel later(folder.path());
        EXPECT_EQ(later.askToShow(), something.heard);
        EXPECT_EQ(later.problem(), QString(something.problem).arg(running.path()));

        struct stat after {};
        ASSERT_EQ(lstat(QFile::encodeName(running.path()), &after), 0) << "it is still there";
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
    }
}

// Another program's socket at the path: it is left listening, the copy that
// would listen says so, and a later start, unanswered, says so too.
TEST(InstanceChannelTest, AnotherProgramsSocketAtThePathIsLeftAndTold) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    platform::InstanceChannel running(folder.path());
    QLocalServer other;
    ASSERT_TRUE(other.listen(running.path()));

    EXPECT_FALSE(running.listen());
    EXPECT_EQ(running.problem(), "another program listens on " + running.path());
    platform::InstanceChannel later(folder.path());
    std::future<Answer> answer =
        std::async(std::launch::async, [&later] { return later.askToShow(300); });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        10000));
    EXPECT_EQ(answer.get(), Answer::Unanswered);
    EXPECT_EQ(later.problem(),
              "what listens on " + running.path() + " did not answer as Dederuv does");
    EXPECT_TRUE(other.isListening());
    QLocalSocket stillThere;
    stillThere.connectToServer(running.path());
    EXPECT_TRUE(stillThere.waitForConnected(1000)) << "the other program is still reached there";
}

} // namespace

#include "support/window_test.h"

#include "commands/control_center.h"
#include "commands/control_center_access.h"
#include "platform/instance_channel.h"
#include "platform/single_instance.h"
#include "platform/tab_strip.h"
#include "platform/timer.h"
#include "startup/prepare_folder.h"
#include "startup/second_start.h"
#include "startup/startup_splash.h"
#include "store/category_removal.h"
#include "store/computer_mark.h"
#include "store/store_change.h"
#include "store/store_error.h"
#include "support/control_center_controls.h"
#include "support/crash_points.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QTemporaryDir>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace test_support;

namespace {

// Another computer's start, holding the lock of the program folder as a copy
// of an earlier version would, or as the lock file a sync engine brought would
// be held there: a process of its own with flock on <folder>/Dederuv.lock, until
// the object goes.
class LockHeldElsewhere {
public:
    explicit LockHeldElsewhere(const QString& folder) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(m_release) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            // Only the parent's end may keep the pipe open, so that its close
            // ends the wait below.
            ::close(m_release[1]);
            ::close(ready[0]);
            const QByteArray path = QFile::encodeName(folder + "/Dederuv.lock");
            const int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0644);
            const char held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
            if (::write(ready[1], &held, 1) != 1)
                ::_exit(1);
            char ignored;
            while (::read(m_release[0], &ignored, 1) < 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(m_release[0]);
        char held = 'n';
        m_held = ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
    }
    ~LockHeldElsewhere() {
        ::close(m_release[1]);
        if (m_child > 0)
            ::waitpid(m_child, nullptr, 0);
    }
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;
    bool held() const { return m_held; }

private:
    pid_t m_child = -1;
    int m_release[2] = {-1, -1};
    bool m_held = false;
};

class ForeignFilesTest : public WindowTest {
public:
    const StoreImage m_notes = StoreImage()
                                   .setCategoryTitle(1, "Empty")
                                   .addCategory("Work")
                                   .addCategory("Home")
                                   .addNotes(2, {"w0", "w1"})
                                   .addNotes(3, {"h0"});
    const QString m_shown = "Empty{} Work{w0,w1} Home{h0}";

    QString shownNotes(ControlCenter* cc) const {
        QStringList tabs;
        for (int c = 1; c <= categoryTabs(cc)->tabCount(); ++c) {
            categoryTabs(cc)->selectTab(c);
            QStringList notes;
            for (int i = 0; i < noteList(cc)->count(); ++i)
                notes << noteList(cc)->item(i)->text();
            tabs << categoryTabs(cc)->tabCaption(c) + "{" + notes.join(",") + "}";
        }
        return tabs.join(" ");
    }

    // The start-up's three phases, run as their timers would.
    void runStartUp() {
        auto* splash = new StartupSplash;
        ASSERT_TRUE(splash->loadTimer->tickNow());
        ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
        ASSERT_TRUE(splash->finishTimer->tickNow());
        settle();
    }

    QString localPath(const QString& name) const { return m_localFolder.filePath(name); }
    // A file of the program folder, or one elsewhere by its absolute path.
    QString at(const QString& name) const { return QDir::isAbsolutePath(name) ? name : path(name); }
    // Stands for a folder of the user's where an export was written.
    QTemporaryDir m_user;

    void put(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // The journal of this computer's removal of the first category, taken just
    // as it is in place and before any file has moved: one that describes the
    // folder as it is, which a start would finish where this computer keeps it.
    QByteArray journalOfThisFolder() {
        const QString journal = localPath(store::kJournalFile);
        for (int n = 0; n < 20; ++n) {
            QFile::remove(journal);
            crash_points::endedAtChange(n, [] {
                store::RemoveEmptyCategory(
                    {.category = 1, .categoryCount = 3, .newCategoryCount = 2});
            });
            QFile file(journal);
            if (file.open(QIODevice::ReadOnly))
                return file.readAll();
        }
        return {};
    }
};

const QString kOther = QString::fromStdString("not-" + store::computerMark());

// What another computer sharing the program folder (or an earlier version) may
// have left there. Each case writes it and names the files that must stay as
// they are.
struct Foreign {
    const char* name;
    std::function<QStringList(ForeignFilesTest&)> make;
};

TEST_F(ForeignFilesTest, AStartGoesOnPastWhatAnotherComputerLeftAndLeavesItAsItWas) {
    const QList<Foreign> cases = {
        {"a journal that describes the folder",
         [](ForeignFilesTest& t) {
             const QByteArray journal = t.journalOfThisFolder();
             EXPECT_FALSE(journal.isEmpty());
             QFile::remove(t.localPath(store::kJournalFile));
             t.put(store::kJournalFile, journal);
             return QStringList{store::kJournalFile};
         }},
        {"a journal set aside there",
         [](ForeignFilesTest& t) {
             t.put(store::kSetAsideJournalFile, "Dederuv journal 1\nnot ours");
             return QStringList{store::kSetAsideJournalFile};
         }},
        {"another computer's saves and removals under way",
         [](ForeignFilesTest& t) {
             const QStringList names = {
                 "Pad2.0." + kOther + ".saving",  "2.1." + kOther + ".removed",
                 "Pad2.1." + kOther + ".removed", "Category.itm." + kOther + ".saving",
                 "CC.pos." + kOther + ".saving",  "Dederuv." + kOther + ".saving"};
             for (const QString& name : names)
                 t.put(name, "another computer's " + name.toUtf8());
             return names;
         }},
        {"an earlier version's passing files",
         [](ForeignFilesTest& t) {
             const QStringList names = {"Pad2.0.saving", "Category.jnl.new", "Pad3.1.removed"};
             for (const QString& name : names)
                 t.put(name, "old " + name.toUtf8());
             return names;
         }},
        {"another computer's record of an export",
         [](ForeignFilesTest& t) {
             // It names a file with a passing name that is there on this computer.
             const QString passing = t.m_user.filePath(".dederuv-export-abcd1234");
             QFile file(passing);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("a letter");
             file.close();
             t.put("Export.jnl", QFile::encodeName(passing) + '\0');
             return QStringList{"Export.jnl", passing};
         }},
    };
    for (const Foreign& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_folder.path()).removeRecursively();
        QDir(m_localFolder.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_folder.path()));
        ASSERT_TRUE(QDir().mkpath(m_localFolder.path()));
        writeStore(m_notes);
        const QStringList foreign = c.make(*this);
        QMap<QString, QByteArray> before;
        for (const QString& name : foreign) {
            QFile file(at(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            before.insert(name, file.readAll());
        }

        {
            // The lock another computer holds on the lock file in the folder.
            const LockHeldElsewhere elsewhere(m_folder.path());
            ASSERT_TRUE(elsewhere.held());
            platform::SingleInstanceLock lock;
            platform::InstanceChannel channel(m_folder.path());
            EXPECT_EQ(takeOrHandOver(lock, channel, m_localFolder.path()), StartRole::Run);
            EXPECT_TRUE(lock.isLocked());
            ASSERT_TRUE(PrepareProgramFolder());
            runStartUp();
        }
        ControlCenter* cc = controlCenter();
        ASSERT_NE(cc, nullptr);
        EXPECT_EQ(shownNotes(cc), m_shown);
        EXPECT_EQ(m_boxes.count(), 0);
        EXPECT_TRUE(QFile::exists(path("Dederuv.lock"))) << "the other computer's lock stays";
        for (const QString& name : foreign) {
            QFile file(at(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            EXPECT_EQ(file.readAll(), before.value(name)) << name.toStdString();
        }
        delete cc;
        settle();
    }
}

} // namespace

/*
 * Checks how the folder for this computer's own files is named, chosen, made and reported when no
 * place will do. The fixture lays out a state folder and a fallback inside a temporary tree, and
 * the tests spoil one or both with files, links, wrong modes or another owner before asking for a
 * choice. The last test covers how the two places are derived from environment variables.
 */
#include "support/scoped_variable.h"
#include "support/window_test.h"

#include "platform/folder_key.h"
#include "startup/local_folder_choice.h"
#include "startup/prepare_folder.h"
#include "store/computer_mark.h"
#include "store/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using test_support::ScopedVariable;

namespace {

// A state folder and a fallback in a fresh temporary tree.
class LocalFolderChoiceTest : public WindowTest {
public:
    QString tree(const QString& relative) const { return m_tree.filePath(relative); }
    LocalFolderPlaces places() const { return {tree("state"), tree("tmp/dederuv-1000")}; }
    QString name() const { return localFolderName(m_folder.path()); }

    // Gives -1 when nothing is there. lstat reports on a link itself instead of its target, and
    // the mask drops the file type but keeps the set-id and sticky bits, so a result equal to 0700
    // also shows that those are clear.
    static int modeOf(const QString& folder) {
        struct stat info {};
        if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
            return -1;
        return int(info.st_mode & 07777);
    }
    // A folder that is not this user's: nobody's for root, otherwise the root
    // folder's, which is root's.
    QString someoneElsesFolder() const {
        // Only root can give a folder away with chown, so an ordinary user has to borrow one that
        // already belongs to somebody else.
        if (::geteuid() != 0)
            return "/";
        const QString folder = tree("tmp/dederuv-1000");
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
        return folder;
    }

protected:
    QTemporaryDir m_tree;
};

TEST_F(LocalFolderChoiceTest, OneFolderPerComputerAndProgramFolder) {
    const QString mark = QString::fromStdString(store::computerMark());
    EXPECT_EQ(name(), mark + "-" + platform::programFolderKey(m_folder.path()));
    // Other spellings of the same path, with a trailing slash or a detour through "..", must give
    // the same name, or one program folder would end up with several local folders.
    EXPECT_EQ(localFolderName(m_folder.path() + "/"), name());
    EXPECT_EQ(localFolderName(m_folder.path() + "/sub/.."), name());
    QTemporaryDir other;
    EXPECT_NE(localFolderName(other.path()), name());
    EXPECT_EQ(platform::programFolderKey(m_folder.path()).size(), 32);
}

// The preparation is a function because it must run after the loop has emptied the tree; anything
// made while the table is built would be wiped before its case.
struct Choice {
    const char* name;
    // Prepares the tree; returns the places to choose from.
    std::function<LocalFolderPlaces(LocalFolderChoiceTest&)> prepare;
    // Where the folder is expected, relative to the tree, with the name added.
    const char* expected;
};

TEST_F(LocalFolderChoiceTest, TheFolderIsMadeOwnerOnlyInTheFirstPlaceThatServes) {
    const QList<Choice> cases = {
        {"in the state folder", [](LocalFolderChoiceTest& t) { return t.places(); },
         "state/dederuv"},
        {"one made before, left open to others, is closed",
         [](LocalFolderChoiceTest& t) {
             const QString folder = t.tree("state/dederuv/" + t.name());
             // mkdir makes one level at a time, so the list runs from the outermost folder
             // inwards. The wider mode is then set with chmod, since the umask could have narrowed
             // one given to mkdir.
             for (const QString& made : {t.tree("state"), t.tree("state/dederuv"), folder})
                 EXPECT_EQ(::mkdir(QFile::encodeName(made).constData(), 0700), 0);
             EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
             return t.places();
         },
         "state/dederuv"},
        {"a file in place of the state folder",
         [](LocalFolderChoiceTest& t) {
             // With a plain file at "state", no folder can be made below it, and the choice has to
             // move on to the fallback.
             QFile file(t.tree("state"));
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             return t.places();
         },
         "tmp/dederuv-1000"},
        {"a link in place of the folder",
         [](LocalFolderChoiceTest& t) {
             EXPECT_TRUE(QDir().mkpath(t.tree("state/dederuv")));
             EXPECT_TRUE(QDir().mkpath(t.tree("elsewhere")));
             // The link leads to a real, writable folder, so a choice that followed it would
             // appear to succeed. Expecting the fallback shows that the link itself is refused.
             EXPECT_TRUE(QFile::link(t.tree("elsewhere"), t.tree("state/dederuv/" + t.name())));
             return t.places();
         },
         "tmp/dederuv-1000"},
        {"no home",
         [](LocalFolderChoiceTest& t) {
             return LocalFolderPlaces{{}, t.tree("tmp/dederuv-1000")};
         },
         "tmp/dederuv-1000"},
        {"a fallback of ours left open to others is closed",
         [](LocalFolderChoiceTest& t) {
             EXPECT_TRUE(QDir().mkpath(t.tree("tmp/dederuv-1000")));
             // Here the open mode is on the fallback, which is the parent of the chosen folder;
             // the check on the parent's mode below sees it go from 0777 to 0700.
             EXPECT_EQ(::chmod(QFile::encodeName(t.tree("tmp/dederuv-1000")).constData(), 0777), 0);
             return LocalFolderPlaces{{}, t.tree("tmp/dederuv-1000")};
         },
         "tmp/dederuv-1000"},
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(c.name);
        // This removes the tree's root as well, so it is made again along with "tmp", the parent
        // of the fallback. No case sees what the one before it left.
        QDir(m_tree.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_tree.path()));
        ASSERT_TRUE(QDir().mkpath(tree("tmp")));
        const LocalFolderPlaces places = c.prepare(*this);
        const LocalFolder chosen = chooseLocalFolder(m_folder.path(), places);
        // For the first case this gives state/dederuv/<name> inside the tree; the fallback cases
        // give tmp/dederuv-1000/<name>, with no further level between.
        const QString expected = tree(QString(c.expected) + "/" + name());
        EXPECT_EQ(chosen.path, expected) << chosen.reason.toStdString();
        EXPECT_EQ(modeOf(expected), 0700);
        EXPECT_EQ(modeOf(QFileInfo(expected).path()), 0700) << "the folder it is in";
        // isDir follows links, so the second test is needed to tell a real folder from a link to
        // one.
        EXPECT_TRUE(QFileInfo(expected).isDir() && !QFileInfo(expected).isSymLink());
        EXPECT_TRUE(QDir(m_folder.path()).isEmpty()) << "nothing goes into the program folder";
    }
}

TEST_F(LocalFolderChoiceTest, AFallbackSomeoneElseMadeIsRefusedAndTheFirstPlaceIsTold) {
    QFile file(tree("state"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString fallback = someoneElsesFolder();
    // Both places fail here for different reasons: the first because "state" is a file, the
    // fallback because of its owner. The path and reason reported must both belong to the first,
    // so ENOTDIR is expected and not the ownership message.
    const LocalFolder chosen = chooseLocalFolder(m_folder.path(), {tree("state"), fallback});
    EXPECT_TRUE(chosen.path.isEmpty()) << chosen.path.toStdString();
    EXPECT_EQ(chosen.tried, tree("state/dederuv/" + name()));
    EXPECT_EQ(chosen.reason, QString::fromLocal8Bit(std::strerror(ENOTDIR)));

    // Without a home, the fallback itself is named.
    const LocalFolder none = chooseLocalFolder(m_folder.path(), {{}, fallback});
    EXPECT_TRUE(none.path.isEmpty());
    EXPECT_EQ(none.tried, fallback + "/" + name());
    EXPECT_EQ(none.reason, "it belongs to another user");
}

TEST_F(LocalFolderChoiceTest, WithoutAFolderOfItsOwnTheStartSaysSoAndEnds) {
    QFile file(tree("state"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString fallback = someoneElsesFolder();
    // The same double failure as above, now through the start-up step: it returns false and shows
    // exactly one box, naming the first place and the system's reason.
    EXPECT_FALSE(PrepareLocalFolder(m_folder.path(), {tree("state"), fallback}));
    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_EQ(m_boxes.last().text,
              QString("Dederuv cannot keep the files of this computer in\r\n%1\r\nbecause it "
                      "cannot write there: %2.\r\nDederuv is ending.")
                  .arg(tree("state/dederuv/" + name()), std::strerror(ENOTDIR)));
    EXPECT_EQ(m_boxes.last().title, "Dederuv");
    EXPECT_EQ(m_boxes.last().icon, platform::Icon::Critical);
    EXPECT_EQ(store::localFolder(), "");

    // With the file gone the first place works, so a second call in the same process succeeds and
    // sets the store's folder. The count of boxes stays at one, as success shows none.
    ASSERT_TRUE(QFile::remove(tree("state")));
    EXPECT_TRUE(PrepareLocalFolder(m_folder.path(), places()));
    EXPECT_EQ(QString::fromStdString(store::localFolder()), tree("state/dederuv/" + name()));
    EXPECT_EQ(m_boxes.count(), 1);
}

// An empty optional stands for a variable that is not set, which is a different case from one
// holding an unusable value.
struct Environment {
    const char* name;
    std::optional<QString> stateHome;
    std::optional<QString> home;
    QString expected;
};

// The state folder comes from XDG_STATE_HOME if that is absolute, less its trailing slash, and
// otherwise from HOME, so "/h" gives "/h/.local/state". A home that is unset, relative or the root
// gives no state folder.
TEST_F(LocalFolderChoiceTest, ThePlacesComeFromTheEnvironment) {
    const QList<Environment> cases = {
        {"XDG_STATE_HOME", "/s/state/", "/h", "/s/state"},
        {"a relative XDG_STATE_HOME is ignored", "state", "/h", "/h/.local/state"},
        {"unset", std::nullopt, "/h", "/h/.local/state"},
        {"no home", std::nullopt, std::nullopt, ""},
        {"a relative home", std::nullopt, "h", ""},
        {"the root for a home", std::nullopt, "/", ""},
    };
    for (const Environment& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedVariable state("XDG_STATE_HOME", c.stateHome);
        const ScopedVariable home("HOME", c.home);
        const LocalFolderPlaces places = localFolderPlaces();
        EXPECT_EQ(places.stateHome, c.expected);
        // The fallback depends on the effective user id alone, whatever the variables hold: user
        // 1000 gets /var/tmp/dederuv-1000.
        EXPECT_EQ(places.fallback, QString("/var/tmp/dederuv-%1").arg(::geteuid()));
    }
}

} // namespace

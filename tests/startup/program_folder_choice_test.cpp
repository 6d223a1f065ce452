#include "support/scoped_variable.h"
#include "support/unprivileged_files.h"
#include "support/window_test.h"

#include "startup/prepare_folder.h"
#include "startup/program_folder_choice.h"
#include "store/program_folder.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

using test_support::ScopedVariable;

// An executable's folder and a home folder in a fresh temporary tree, all of it
// the user's (nobody's, when the tests run as root), and the window thread's file
// accesses made as that user.
class ProgramFolderChoiceTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(QDir(m_tree.path()).mkpath("opt/dederuv"));
        ASSERT_TRUE(QDir(m_tree.path()).mkpath("home"));
        test_support::giveToNobody(m_tree.path(), 0755);
        test_support::giveToNobody(executableFolder(), 0755);
        test_support::giveToNobody(home(), 0755);
        m_user.emplace();
    }
    void TearDown() override {
        m_user.reset();
        WindowTest::TearDown();
    }

    QString executableFolder() const { return m_tree.filePath("opt/dederuv"); }
    QString home() const { return m_tree.filePath("home"); }

    QTemporaryDir m_tree;
    std::optional<test_support::UnprivilegedFiles> m_user;
};

TEST_F(ProgramFolderChoiceTest, AWritableExecutableFolderKeepsTheFiles) {
    const ScopedVariable data("XDG_DATA_HOME", home() + "/data");
    EXPECT_EQ(chooseProgramFolder(executableFolder()), executableFolder());
    EXPECT_FALSE(QFileInfo::exists(home() + "/data")) << "no user folder is made for nothing";
}

// An installed copy: its folder cannot be written, and the user's data folder,
// made on the first start, keeps the files instead.
TEST_F(ProgramFolderChoiceTest, AReadOnlyExecutableFolderSendsTheFilesToTheUsersDataFolder) {
    struct Case {
        const char* what;
        std::optional<QString> dataHome;
        QString expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", home() + "/data", home() + "/data/dederuv"},
        {"XDG_DATA_HOME set and ending in /", home() + "/data/", home() + "/data/dederuv"},
        {"XDG_DATA_HOME unset", std::nullopt, home() + "/.local/share/dederuv"},
        {"XDG_DATA_HOME empty", QString(), home() + "/.local/share/dederuv"},
        {"XDG_DATA_HOME relative, to be ignored", QString("data"),
         home() + "/.local/share/dederuv"},
    };
    test_support::setMode(executableFolder(), 0555);
    const ScopedVariable homeVariable("HOME", home());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedVariable data("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(programFolderFor(executableFolder()), c.expected);
        EXPECT_FALSE(QFileInfo::exists(c.expected)) << "only looking makes nothing";

        EXPECT_EQ(chooseProgramFolder(executableFolder()), c.expected);
        const QFileInfo made(c.expected);
        EXPECT_TRUE(made.isDir());
        EXPECT_EQ(made.permissions() & 0x7077, // the owner's, the group's, the others'
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
            << "the notes are the user's alone";
        // The next start finds it and keeps it.
        EXPECT_EQ(chooseProgramFolder(executableFolder()), c.expected);
        for (const char* madeHere : {"data", ".local"})
            QDir(home() + '/' + madeHere).removeRecursively();
    }
    EXPECT_TRUE(QDir(executableFolder()).isEmpty());
}

// An executable under /usr is an installed copy whoever runs it: root, who may
// write the package's folder, keeps its notes in its own data folder too.
TEST_F(ProgramFolderChoiceTest, AnExecutableUnderUsrUsesTheUsersDataFolderEvenWhereItCanWrite) {
    // The test's own user: root where the tests run as root, who can write /usr.
    m_user.reset();
    const QString link = m_tree.filePath("to-usr-lib");
    ASSERT_TRUE(QFile::link("/usr/lib", link));
    const struct {
        const char* what;
        QString executableFolder;
        bool installed;
    } cases[] = {
        {"the package's folder", "/usr/lib/dederuv", true},
        {"an install into /usr/local", "/usr/local/bin", true},
        {"/usr itself", "/usr", true},
        {"/usr by an untidy path", "/usr//lib/../lib/dederuv/", true},
        {"a folder reached through a link into /usr", link, true},
        {"an unpacked package's tree elsewhere", m_tree.filePath("root/usr/lib/dederuv"), false},
        {"a copy of one's own", executableFolder(), false},
    };
    ASSERT_TRUE(QDir().mkpath(m_tree.filePath("root/usr/lib/dederuv")));
    const ScopedVariable data("XDG_DATA_HOME", home() + "/data");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(programFolderFor(c.executableFolder),
                  c.installed ? home() + "/data/dederuv" : c.executableFolder);
    }
}

// A user folder that cannot be made is the one the start names as it ends.
TEST_F(ProgramFolderChoiceTest, AUserFolderThatCannotBeMadeIsToldAtStart) {
    test_support::setMode(executableFolder(), 0555);
    test_support::setMode(home(), 0555);
    const ScopedVariable data("XDG_DATA_HOME", home() + "/data");
    const QString folder = chooseProgramFolder(executableFolder());
    EXPECT_EQ(folder, home() + "/data/dederuv");
    store::setProgramFolder(folder.toStdString());
    EXPECT_FALSE(PrepareProgramFolder());
    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_TRUE(m_boxes.last().text.contains("\r\n" + folder + "\r\n"))
        << m_boxes.last().text.toStdString();
}

} // namespace

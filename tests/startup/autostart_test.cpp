#include "support/window_test.h"

#include "commands/control_center.h"
#include "commands/control_center_access.h"
#include "platform/timer.h"
#include "startup/autostart.h"
#include "startup/program_command.h"
#include "startup/startup_splash.h"
#include "support/control_center_controls.h"
#include "support/scoped_variable.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

using test_support::menuItem;
using test_support::menuOf;

namespace {

// The lines of the entry's own group, in order, without blank lines.
QStringList entryLines(const QString& file) {
    QFile entry(file);
    if (!entry.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no entry)")};
    QStringList lines = QString::fromUtf8(entry.readAll()).split(u'\n');
    lines.removeAll(QString());
    return lines;
}

QString valueIn(const QStringList& lines, const QString& key) {
    for (const QString& line : lines)
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    return {};
}

} // namespace

// The program started with the user's configuration folder a fresh one, the
// autostart folder not there yet.
class AutostartTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        auto* splash = new StartupSplash;
        ASSERT_TRUE(splash->loadTimer->tickNow());
        ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
        ASSERT_TRUE(splash->finishTimer->tickNow());
        settle();
        ASSERT_NE(controlCenter(), nullptr);
    }

    QString entry() const { return m_config.filePath("autostart/org.dederuv.dederuv.desktop"); }
    // The Setup menu opened, as a person sees its check item.
    bool shownChecked() const {
        QMenu* setup = menuOf(controlCenter(), "mnuFSetup");
        emit setup->aboutToShow();
        return menuItem(controlCenter(), "mnuFStartAtLogin")->isChecked();
    }
    void choose() const { menuItem(controlCenter(), "mnuFStartAtLogin")->trigger(); }
    void writeEntry(const QByteArray& text) const {
        QDir().mkpath(m_config.filePath("autostart"));
        QFile file(entry());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir m_config;
    test_support::ScopedVariable m_configHome{"XDG_CONFIG_HOME", m_config.path()};
};

TEST_F(AutostartTest, TheCheckItemWritesTheEntryThatStartsThisProgramAndRemovesIt) {
    const QAction* item = menuItem(controlCenter(), "mnuFStartAtLogin");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(shownChecked());

    choose();
    EXPECT_TRUE(shownChecked());
    const QStringList lines = entryLines(entry());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "[Desktop Entry]");
    EXPECT_EQ(valueIn(lines, "Type"), "Application");
    EXPECT_EQ(valueIn(lines, "Name"), "Dederuv");
    EXPECT_EQ(valueIn(lines, "Icon"), "org.dederuv.dederuv");
    EXPECT_EQ(valueIn(lines, "Exec"), '"' + QCoreApplication::applicationFilePath() + '"');
    EXPECT_EQ(valueIn(lines, "Hidden"), "");
    EXPECT_EQ(m_boxes.count(), 0);

    choose();
    EXPECT_FALSE(QFile::exists(entry()));
    EXPECT_FALSE(shownChecked());
    EXPECT_EQ(m_boxes.count(), 0);
}

// A user's own entry counts as it says: one that hides itself or is turned off
// shows the item clear, and choosing it puts this program's entry in its place.
TEST_F(AutostartTest, AUsersOwnEntryThatIsTurnedOffShowsOffAndIsReplaced) {
    const struct {
        const char* name;
        QByteArray text;
        bool on;
    } cases[] = {
        {"hidden", "[Desktop Entry]\nType=Application\nExec=somewhere\nHidden=true\n", false},
        {"hidden, with blanks", "[Desktop Entry]\nExec=somewhere\nHidden = true \n", false},
        {"turned off for GNOME", "[Desktop Entry]\nExec=x\nX-GNOME-Autostart-enabled=false\n",
         false},
        {"hidden in another group only",
         "[Desktop Entry]\nExec=x\n[Desktop Action a]\nHidden=true\n", true},
        {"shown", "[Desktop Entry]\nType=Application\nExec=somewhere\nHidden=false\n", true},
    };
    for (const auto& entryCase : cases) {
        SCOPED_TRACE(entryCase.name);
        writeEntry(entryCase.text);
        EXPECT_EQ(shownChecked(), entryCase.on);
        if (entryCase.on)
            continue;
        choose();
        EXPECT_TRUE(shownChecked());
        const QStringList lines = entryLines(entry());
        EXPECT_EQ(valueIn(lines, "Exec"), '"' + QCoreApplication::applicationFilePath() + '"');
        EXPECT_FALSE(lines.join(u'\n').contains("Hidden"));
    }
}

// Where the entry cannot be written, the person is told why and the item stays clear.
TEST_F(AutostartTest, AnEntryThatCannotBeWrittenIsTold) {
    QFile blocker(m_config.filePath("autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    choose();
    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_TRUE(m_boxes.last().text.startsWith("Dederuv cannot start at login: "))
        << m_boxes.last().text.toStdString();
    EXPECT_FALSE(shownChecked());
}

// The program's path goes into the Exec line as one argument, whatever it holds:
// quoted, with what the quotes and the format's escapes give a meaning to escaped.
TEST(AutostartEntry, ThePathIsOneQuotedArgumentOfTheExecLine) {
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/usr/bin/dederuv", R"("/usr/bin/dederuv")"},
        {"/home/a b/Dederuv/dederuv", R"("/home/a b/Dederuv/dederuv")"},
        {R"(/home/it's "mine"/dederuv)", R"("/home/it's \\"mine\\"/dederuv")"},
        {"/opt/$HOME/`x`/dederuv", R"("/opt/\\$HOME/\\`x\\`/dederuv")"},
        {R"(/opt/back\slash/dederuv)", R"("/opt/back\\\\slash/dederuv")"},
        {"/opt/100%/dederuv", R"("/opt/100%%/dederuv")"},
    };
    for (const auto& pathCase : cases) {
        SCOPED_TRACE(pathCase.path);
        const QStringList lines =
            autostart::entryText(QString::fromUtf8(pathCase.path)).split(u'\n');
        EXPECT_EQ(valueIn(lines, "Exec"), QString::fromUtf8(pathCase.exec));
    }
}

// The entry and the session's restart name the program by its name only when that
// name on PATH leads to this very executable, as the package's link does.
TEST(ProgramCommand, TheNameWhenPathLeadsHereTheFullPathOtherwise) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    for (const char* folder : {"usr/lib/dederuv", "usr/bin", "other/bin"})
        ASSERT_TRUE(dir.mkpath(QString::fromUtf8(folder)));
    const QString installed = dir.filePath("usr/lib/dederuv/dederuv");
    for (const QString& file : {installed, dir.filePath("other/bin/dederuv")}) {
        QFile program(file);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ASSERT_TRUE(QFile::link(installed, dir.filePath("usr/bin/dederuv")));

    const struct {
        const char* path;
        bool byName;
    } cases[] = {
        {"usr/bin", true}, {"other/bin:usr/bin", false}, {"usr/bin:other/bin", true},
        {"", false},       {"nowhere", false},
    };
    for (const auto& pathCase : cases) {
        SCOPED_TRACE(pathCase.path);
        QStringList folders;
        for (const QString& folder :
             QString::fromUtf8(pathCase.path).split(u':', Qt::SkipEmptyParts))
            folders.append(dir.filePath(folder));
        EXPECT_EQ(programCommandFor(installed, folders.join(u':')),
                  pathCase.byName ? QStringLiteral("dederuv") : installed);
    }
}

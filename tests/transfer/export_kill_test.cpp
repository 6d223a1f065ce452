/*
 * Ends an export in a forked child before a chosen change to the disk and checks in the parent
 * what is left. The first test repeats this with a rising change number until an export runs to
 * its end, and after each cut lets either another export or the start-up clean-up follow. The
 * second test calls that clean-up directly on records that name different kinds of entries.
 */
#include "store/program_folder.h"
#include "support/crash_points.h"
#include "support/qt_print.h"
#include "support/scripted_message_boxes.h"
#include "transfer/unfinished_exports.h"
#include "transfer/write_text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An export over an existing file in a child process, ended as a kill would at
// each change it makes to the disk in turn; then what the next export or the
// next start finds.
class ExportKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_program.isValid());
        ASSERT_TRUE(m_local.isValid());
        ASSERT_TRUE(m_user.isValid());
        store::setProgramFolder(m_program.path().toStdString());
        store::setLocalFolder(m_local.path().toStdString());
        // The interrupted export writes into exports and the next one into elsewhere, so the
        // clean-up has to find a leftover in a folder it is not writing to itself.
        ASSERT_TRUE(QDir(m_user.path()).mkpath("exports"));
        ASSERT_TRUE(QDir(m_user.path()).mkpath("elsewhere"));
    }

    QString inUser(const QString& relative) const { return m_user.filePath(relative); }
    // Hidden and system entries are included, so a leftover with a leading dot or a link that
    // points nowhere also counts.
    static QStringList entries(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    }
    // The substitute text keeps a file that cannot be opened apart from an empty one.
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    // The exit status of a child that answers Yes to the overwrite question and
    // exports the text to path, ended before its change number `change`.
    static int exportInChild(const QString& path, const QString& text, int change) {
        const pid_t child = ::fork();
        // The child leaves through _exit, so the destructors of its copied fixture do not run;
        // otherwise its QTemporaryDir copies would delete the folders the parent still uses.
        if (child == 0) {
            test_support::ScriptedMessageBoxes boxes;
            boxes.answerNext(platform::Answer::Yes);
            crash_points::endProcessAtChange(change);
            WriteTextFile(path, text);
            ::_exit(boxes.count() == 1 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Status 0 means the export ran to its end and asked exactly one question, 1 that it asked
        // another number of times, kEndedExitCode that it was cut short, and -1 that a signal
        // ended the child.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    QTemporaryDir m_program;
    QTemporaryDir m_local;
    QTemporaryDir m_user;
    test_support::ScriptedMessageBoxes m_boxes;
};

TEST_F(ExportKillTest, KilledAtAnyChangeNoPassingFileOutlivesTheNextExportOrStart) {
    const QString target = inUser("exports/A");
    const QString text(30000, u'n');
    const QByteArray old = "old A";
    struct Next {
        const char* what;
        std::function<void()> run;
    };
    const Next nexts[] = {
        {"the next export, into another folder",
         [&] { WriteTextFile(inUser("elsewhere/B"), "next"); }},
        {"the next start", [] { RemoveUnfinishedExports(); }},
    };
    for (const Next& next : nexts) {
        SCOPED_TRACE(next.what);
        bool passingFileSeen = false;
        // The number of changes is not known beforehand, so there is no upper bound: the loop ends
        // with the first child that finishes before its change number comes up.
        for (int change = 0;; ++change) {
            SCOPED_TRACE("ended before change " + std::to_string(change));
            // With B gone, the parent's export has nothing to overwrite and asks no question,
            // which the box count at the end relies on.
            QFile::remove(inUser("elsewhere/B"));
            {
                QFile file(target);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(old);
            }
            const int status = exportInChild(target, text, change);
            if (status == 0)
                break;
            ASSERT_EQ(status, crash_points::kEndedExitCode);
            const QByteArray now = contents(target);
            // An export adds a line end to the text, so the new file is 30000 + 2 = 30002 bytes;
            // anything between that and the old five bytes is a torn file.
            EXPECT_TRUE(now == old || now == text.toUtf8() + "\r\n")
                << "the file is old or new whole";
            // A lone entry is A itself, so a second one is the new text still under its passing
            // name.
            passingFileSeen = passingFileSeen || entries(inUser("exports")).size() > 1;

            next.run();
            EXPECT_EQ(entries(inUser("exports")), QStringList{"A"});
            EXPECT_EQ(entries(m_local.path()), QStringList()) << "no record is left either";
            EXPECT_EQ(entries(m_program.path()), QStringList());
            // A leftover from this round would also spoil the later ones, so the test stops at the
            // first change that fails.
            if (HasFailure())
                return;
        }
        // Without this check the test would also pass if no cut ever left a passing file to clean
        // up.
        EXPECT_TRUE(passingFileSeen)
            << "some end came while the new text was under its passing name";
    }
    EXPECT_EQ(m_boxes.count(), 0) << "the next exports were written without a word";
}

TEST_F(ExportKillTest, OnlyARecordedPlainFileWithAPassingNameIsRemoved) {
    // What the record may name by the time it is read: the passing file itself, a
    // link put under its name, a folder, a file of another name.
    const QString passing = unfinishedExportPath(inUser("exports"));
    // The three names are asked for before any of the files exists, and the test relies on them
    // being different.
    const QString linked = unfinishedExportPath(inUser("exports"));
    const QString folder = unfinishedExportPath(inUser("exports"));
    const QString other = inUser("exports/letter.txt");
    const QString keep = inUser("elsewhere/keep.txt");
    // The link and the folder are made further down under names of their own. The file keep is
    // never recorded; it is there to show whether removal follows the link.
    for (const QString& path : {passing, other, keep}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("text");
    }
    ASSERT_TRUE(QFile::link(keep, linked));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {passing, linked, folder, other})
        ASSERT_TRUE(recordUnfinishedExport(path));

    RemoveUnfinishedExports();
    EXPECT_FALSE(QFile::exists(passing));
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(contents(keep), "text") << "what the link points to is left";
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(contents(other), "text");
    // The records are dropped for the entries that were left in place too, so they are not tried
    // again at the next start.
    EXPECT_EQ(entries(m_local.path()), QStringList());
    EXPECT_EQ(entries(m_program.path()), QStringList());
}

} // namespace

/*
 * Checks the drive, folder and file lists against a small tree of real files. The fixture builds
 * the tree and then registers two of its folders as the mounted volumes, which are state shared by
 * the whole process, so they are put back after each test. The tests drive the lists through
 * setPath, setDrive, keys and mouse clicks, and count signals with spies to tell a real change
 * from a repeated one.
 */
#include "platform/drive_list.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/volumes.h"
#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList rows(const QListWidget& list) {
    QStringList texts;
    for (int k = 0; k < list.count(); ++k)
        texts << list.item(k)->text();
    return texts;
}

// Two drives, "disk" and "usb", in a temporary folder: disk holds home/ann with
// a few folders and files of every kind.
class FileListsTest : public testing::Test {
protected:
    // The tree has to exist before the volumes are set to point into it. A.txt and a.txt differ in
    // case alone, so the temporary folder must be on a case-sensitive file system.
    void SetUp() override {
        ASSERT_TRUE(m_tree.isValid());
        for (const char* folder : {"disk/home/ann/Music", "disk/home/ann/docs",
                                   "disk/home/ann/.cache", "disk/home/ann/Zeta", "usb"})
            ASSERT_TRUE(QDir().mkpath(path(folder)));
        for (const char* file : {"disk/home/ann/b.txt", "disk/home/ann/A.txt",
                                 "disk/home/ann/a.txt", "disk/home/ann/.hidden", "usb/stick.txt"}) {
            QFile f(path(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // A pipe is neither a folder nor a regular file, and the file list is expected to leave it
        // out. The two links after it stand for a file and a folder, and are expected among the
        // files and the folders.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path("disk/home/ann/pipe")).constData(), 0644), 0);
        ASSERT_TRUE(QFile::link(path("disk/home/ann/b.txt"), path("disk/home/ann/link.txt")));
        ASSERT_TRUE(QFile::link(path("disk/home/ann/docs"), path("disk/home/ann/linked")));
        platform::setVolumesForTest({path("disk"), path("usb")}, home());
    }
    void TearDown() override { platform::resetVolumes(); }

    QString path(const QString& relative) const { return m_tree.filePath(relative); }
    QString home() const { return path("disk/home/ann"); }

    QTemporaryDir m_tree;
};

TEST_F(FileListsTest, FolderListShowsThePathFromTheDriveThenTheSubfolders) {
    platform::FolderList list;
    QSignalSpy changed(&list, &platform::FolderList::changed);
    ASSERT_TRUE(list.setPath(home()));
    // The first three rows are the path down to the current folder, the rest its subfolders sorted
    // without regard to case: by character code, Music and Zeta would come before docs.
    EXPECT_EQ(rows(list),
              (QStringList{path("disk"), "home", "ann", "docs", "linked", "Music", "Zeta"}))
        << "hidden folders and files are left out";
    EXPECT_EQ(list.folderAt(1), path("disk/home"));
    EXPECT_EQ(list.folderAt(3), home() + "/docs");
    EXPECT_EQ(list.currentRow(), 2) << "the current folder is the current row";
    EXPECT_EQ(list.drive(), path("disk"));
    EXPECT_EQ(changed.count(), 1);

    // The trailing slash must be normalised away before the paths are compared, or this would
    // count as a second change.
    EXPECT_TRUE(list.setPath(home() + "/"));
    EXPECT_EQ(changed.count(), 1) << "the same folder is no change";

    ASSERT_TRUE(list.setPath(path("usb")));
    EXPECT_EQ(rows(list), QStringList{path("usb")});
    EXPECT_EQ(list.drive(), path("usb"));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(FileListsTest, FolderListOpensARowWithEnterAndRefusesOneThatIsGone) {
    platform::FolderList list;
    ASSERT_TRUE(list.setPath(home()));
    QSignalSpy failed(&list, &platform::FolderList::openFailed);
    list.setCurrentRow(1);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(list.path(), path("disk/home"));

    ASSERT_TRUE(list.setPath(home()));
    // The folder goes after the list was filled, so its row is still there to be opened.
    ASSERT_TRUE(QDir(home() + "/Zeta").removeRecursively());
    // Three path rows come first, then docs is row 3, linked 4, Music 5 and Zeta 6.
    list.setCurrentRow(6);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(list.path(), home()) << "nothing changes";
    EXPECT_FALSE(list.setPath(home() + "/nowhere"));
    EXPECT_EQ(list.path(), home());
}

TEST_F(FileListsTest, FileListShowsEveryFileHiddenOnesTooSorted) {
    platform::FileList list;
    ASSERT_TRUE(list.setPath(home()));
    EXPECT_EQ(rows(list), (QStringList{".hidden", "A.txt", "a.txt", "b.txt", "link.txt"}))
        << "no folders, no pipe";
    // Filling the list selects nothing, so there is no file name yet and the path is empty too,
    // not the bare folder.
    EXPECT_EQ(list.fileName(), "");
    EXPECT_EQ(list.filePath(), "");

    QSignalSpy clicked(&list, &platform::FileList::clicked);
    list.resize(200, 200);
    list.show();
    // visualItemRect() is in the viewport's coordinates, so the click goes to the viewport and not
    // to the list. Row 3 is b.txt, which leaves one row below it for the keys.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(3)).center());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(list.fileName(), "b.txt");
    EXPECT_EQ(list.filePath(), home() + "/b.txt");
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(clicked.count(), 2) << "the keys moving the selection click too";
    EXPECT_EQ(list.fileName(), "link.txt");
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(clicked.count(), 2) << "at the last file the selection stays";

    EXPECT_FALSE(list.setPath(home() + "/nowhere"));
    EXPECT_EQ(list.path(), home()) << "the list stays as it was";
    EXPECT_EQ(list.count(), 5);
    ASSERT_TRUE(list.setPath(path("usb")));
    EXPECT_EQ(rows(list), QStringList{"stick.txt"});
    // b.txt and link.txt were selected in the old folder; a new folder starts without a selection.
    EXPECT_EQ(list.fileName(), "");
}

TEST_F(FileListsTest, DriveListShowsTheDrivesAndTellsOfEveryChange) {
    platform::DriveList list;
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.drive(), path("disk"));
    QSignalSpy changed(&list, &platform::DriveList::changed);
    list.setDrive(path("usb"));
    EXPECT_EQ(list.drive(), path("usb"));
    EXPECT_EQ(changed.count(), 1);
    list.setDrive(path("usb"));
    EXPECT_EQ(changed.count(), 1) << "the same drive is no change";

    // The card folder was not created in the tree: the list shows the volumes it is told of,
    // whether or not they exist on disk.
    platform::setVolumesForTest({path("disk"), path("usb"), path("card")}, home());
    list.refresh();
    EXPECT_EQ(list.count(), 3) << "a volume mounted since";
    EXPECT_EQ(list.drive(), path("usb"));
    EXPECT_EQ(changed.count(), 1) << "reading the volumes again changes no drive";

    // The spy has counted the change to usb so far, and this makes the second.
    list.setDrive("/gone");
    EXPECT_EQ(list.drive(), "/gone") << "a drive no longer mounted can be shown";
    EXPECT_EQ(changed.count(), 2);
}

} // namespace

/*
 * Prepares the folder tree, the two drives and the transfer commands that the tests run on, and
 * supplies the file and mouse helpers they share. Paths given to the file helpers are relative to
 * the tree. Folders and files get open modes when they are made, so a test that wants one locked
 * sets the mode afterwards. The mouse helpers settle before returning, so callers can check
 * results at once.
 */
#include "transfer_fixture.h"

#include "control_center/control_center_window.h"
#include "platform/volumes.h"
#include "support/unprivileged_files.h"
#include "transfer/transfer_commands.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>

void TransferTest::SetUp() {
    NotesTest::SetUp();
    ASSERT_TRUE(m_tree.isValid());
    // Lets other users into the tree, which the steps run as an unprivileged user need.
    test_support::setMode(m_tree.path(), 0755);
    makeFolder("disk/home/ann");
    makeFolder("usb");
    setDrives({disk(), usb()});
    registerTransferCommands(*m_cc);
}

void TransferTest::TearDown() {
    NotesTest::TearDown();
    // Undoes setDrives, so the test's drives don't carry over to the next test.
    platform::resetVolumes();
}

QString TransferTest::inTree(const QString& relative) const {
    return m_tree.filePath(relative);
}

void TransferTest::writeFile(const QString& relative, const QByteArray& bytes) const {
    makeFolder(QFileInfo(relative).path());
    const QString path = inTree(relative);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    test_support::setMode(path, 0644);
}

void TransferTest::makeFolder(const QString& relative) const {
    ASSERT_TRUE(QDir().mkpath(inTree(relative)));
    // Whatever the umask, every folder on the way can be entered by any user.
    QString folder;
    // For "disk/home/ann" this sets the mode of "disk", "disk/home" and "disk/home/ann" in turn,
    // folders that existed before included.
    for (const QString& name : relative.split(u'/', Qt::SkipEmptyParts)) {
        folder = folder.isEmpty() ? name : folder + u'/' + name;
        test_support::setMode(inTree(folder), 0755);
    }
}

QByteArray TransferTest::readFile(const QString& relative) const {
    QFile file(inTree(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        // ASSERT macros can't be used in a function that returns a value, so the failure is
        // recorded by hand and the caller gets an empty array.
        ADD_FAILURE() << "cannot read " << relative.toStdString();
        return {};
    }
    return file.readAll();
}

void TransferTest::setDrives(const QStringList& drives) const {
    platform::setVolumesForTest(drives, home());
}

void TransferTest::clickRow(QListWidget* list, int row) {
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    settle();
}

void TransferTest::clickRow(QListWidget* list, const QString& text) {
    const QStringList shown = rows(list);
    // Stops before indexOf could give -1 and the click go to a row that doesn't exist.
    ASSERT_TRUE(shown.contains(text)) << text.toStdString() << " is not listed";
    clickRow(list, int(shown.indexOf(text)));
}

void TransferTest::doubleClickRow(QListWidget* list, const QString& text) {
    const QStringList shown = rows(list);
    ASSERT_TRUE(shown.contains(text)) << text.toStdString() << " is not listed";
    const QPoint at = list->visualItemRect(list->item(int(shown.indexOf(text)))).center();
    // What the window system sends for a double-click: the first click, then the
    // second press as a double-click, then its release.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    settle();
}

void TransferTest::clickBelowRows(QListWidget* list) {
    // Aims two pixels above the bottom edge, so the rows must be few enough to leave that spot
    // empty.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(4, list->viewport()->height() - 2));
    settle();
}

QStringList TransferTest::rows(const QListWidget* list) {
    QStringList texts;
    for (int k = 0; k < list->count(); ++k)
        texts << list->item(k)->text();
    return texts;
}

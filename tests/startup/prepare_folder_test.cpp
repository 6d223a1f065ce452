/*
 * Runs PrepareProgramFolder against a real temporary folder and checks its three outcomes: a
 * refused start with one message, leftovers of cut-short saves removed, and a cut-short export
 * removed from a folder outside the store. Each test takes an image of the store first and
 * compares it afterwards, so a cleanup that touched the user's notes would fail here.
 */
#include "support/read_only_folder.h"
#include "support/window_test.h"

#include "startup/prepare_folder.h"
#include "store/replace_file.h"
#include "transfer/unfinished_exports.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

using test_support::StoreImage;

using PrepareFolderTest = WindowTest;

TEST_F(PrepareFolderTest, AFolderThatCannotBeWrittenIsToldAndStopsTheStart) {
    writeStore(StoreImage().addNote(1, {.title = "Groceries"}));
    const StoreImage before = stored();
    {
        const test_support::ReadOnlyFolder readOnly(m_folder.path());
        EXPECT_FALSE(PrepareProgramFolder());
    }
    ASSERT_EQ(m_boxes.count(), 1);
    // The reason is built from EACCES, so a refusal for another cause, such as a missing folder,
    // does not pass.
    EXPECT_EQ(m_boxes.last().text,
              QString("Dederuv cannot keep notes in its folder\r\n%1\r\nbecause it cannot write "
                      "there: %2.\r\nDederuv is ending.")
                  .arg(QDir::toNativeSeparators(m_folder.path()), std::strerror(EACCES)));
    EXPECT_EQ(m_boxes.last().title, "Dederuv");
    EXPECT_EQ(m_boxes.last().icon, platform::Icon::Critical);
    EXPECT_EQ(stored(), before);
}

TEST_F(PrepareFolderTest, AStartRemovesWhatInterruptedSavesLeftAndGoesOn) {
    writeStore(StoreImage().addNote(1, {.title = "Groceries", .text = "whole"}));
    const StoreImage before = stored();
    for (const char* file : {"Pad1.0", "1.0", "CC.pos"}) {
        // The name comes from the store's own naming function, so the leftovers match what the
        // cleanup looks for. Each file is closed at the end of its pass, before the start runs.
        QFile cut(path(QString::fromStdString(store::unfinishedSaveName(file))));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(QByteArray(4096, 'x'));
    }
    EXPECT_TRUE(PrepareProgramFolder());
    EXPECT_EQ(m_boxes.count(), 0);
    EXPECT_EQ(stored(), before) << "exactly the store's own files are left, as they were";
}

TEST_F(PrepareFolderTest, AStartRemovesTheTextAnExportCutShortLeftInTheUsersFolder) {
    QTemporaryDir userFolder;
    ASSERT_TRUE(userFolder.isValid());
    const StoreImage before = stored();
    const QString passing = unfinishedExportPath(userFolder.path());
    // Recorded before the file exists: the later start can find a file in a folder of the user's
    // choosing only through this record.
    ASSERT_TRUE(recordUnfinishedExport(passing));
    {
        QFile cut(passing);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write("the note's text");
    }
    EXPECT_FALSE(QFile::exists(path("Export.jnl")))
        << "the record is this computer's, outside the program folder";
    // Shows that the record was really there, without which its absence after the start would
    // prove nothing.
    EXPECT_TRUE(QFile::exists(m_localFolder.filePath("Export.jnl")));
    EXPECT_TRUE(PrepareProgramFolder());
    EXPECT_FALSE(QFile::exists(passing));
    EXPECT_FALSE(QFile::exists(m_localFolder.filePath("Export.jnl"))) << "nor its record";
    EXPECT_EQ(stored(), before);
}

/*
 * Pins the byte layout of the store's count and title files. Read tests build the files from raw
 * bytes and ask the store's readers; write tests call the writers and compare slices of the file,
 * so an error that reader and writer share still shows. Counts are two bytes, low byte first, in
 * ten-byte records; titles are a two-byte length and the text, in records of 50 bytes for
 * categories and 100 for notes.
 */
#include "store_fixture.h"

#include "store/category_files.h"
#include "store/store_error.h"

using namespace store;

using CategoryFilesTest = StoreTest;

TEST_F(CategoryFilesTest, StoreWithOnlySettingsReadsNoCategoriesAndCreatesTheFiles) {
    writeFile("CC.pos", {});
    EXPECT_EQ(ReadCategoryCount(), 0);
    EXPECT_EQ(ReadCategoryTitle(1), "");
    EXPECT_EQ(ReadNoteCount(2), 0);
    EXPECT_TRUE(exists("Category.itm"));
    EXPECT_TRUE(exists("Category.Ino"));
    EXPECT_TRUE(readFile("Category.itm").empty());
    EXPECT_TRUE(readFile("Category.Ino").empty());
}

TEST_F(CategoryFilesTest, ReadsTheFilesOfAFirstRunByTheEarlierVersion) {
    Bytes counts(40, 0);
    // The category count follows the three ten-byte note count records, at 3 * 10 = 30.
    put(counts, 30, {0x01, 0x00});
    writeFile("Category.itm", counts);
    Bytes titles;
    put(titles, 0, {0x0A, 0x00, 'C', 'a', 't', 'e', 'g', 'o', 'r', 'y', ' ', '1'});
    writeFile("Category.Ino", titles);

    EXPECT_EQ(ReadCategoryCount(), 1);
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(ReadNoteCount(c), 0);
    EXPECT_EQ(ReadCategoryTitle(1), "Category 1");
    // No record was put at 50, where title 2 starts, so it must read as empty rather than fail.
    EXPECT_EQ(ReadCategoryTitle(2), "");
}

TEST_F(CategoryFilesTest, WritesCountsAndTitlesAtTheirRecords) {
    WriteCategoryTitle(1, "Category 1");
    WriteCategoryTitle(3, "Work");
    WriteCategoryCount(1);
    WriteNoteCount(1, 0);
    WriteNoteCount(3, 5);

    const Bytes titles = readFile("Category.Ino");
    EXPECT_EQ(slice(titles, 0, 12),
              (Bytes{10, 0, 'C', 'a', 't', 'e', 'g', 'o', 'r', 'y', ' ', '1'}));
    // Category 3 starts at (3 - 1) * 50 = 100.
    EXPECT_EQ(slice(titles, 100, 6), (Bytes{4, 0, 'W', 'o', 'r', 'k'}));
    const Bytes counts = readFile("Category.itm");
    EXPECT_EQ(slice(counts, 0, 2), (Bytes{0, 0}));
    EXPECT_EQ(slice(counts, 20, 2), (Bytes{5, 0}));
    EXPECT_EQ(slice(counts, 30, 2), (Bytes{1, 0}));
}

TEST_F(CategoryFilesTest, NoteTitlesAreHundredByteRecordsCountedFromZero) {
    Bytes titles;
    putText(titles, 0, "first");
    putText(titles, 400, "fifth");
    writeFile("Category.2", titles);
    EXPECT_EQ(ReadNoteTitle({2, 0}), "first");
    EXPECT_EQ(ReadNoteTitle({2, 4}), "fifth");
    EXPECT_EQ(ReadNoteTitle({2, 1}), "");

    WriteNoteTitle({3, 1}, "Shopping");
    EXPECT_EQ(slice(readFile("Category.3"), 100, 10),
              (Bytes{8, 0, 'S', 'h', 'o', 'p', 'p', 'i', 'n', 'g'}));
}

TEST_F(CategoryFilesTest, TitleLimitsFollowTheirRecordLengths) {
    // 48 is the 50-byte record less its two length bytes; notes have 100 - 2 = 98.
    const std::string category48(48, 'c');
    WriteCategoryTitle(2, category48);
    EXPECT_EQ(ReadCategoryTitle(2), category48);
    EXPECT_THROW(WriteCategoryTitle(2, category48 + "c"), StoreError);
    EXPECT_EQ(ReadCategoryTitle(2), category48);

    const std::string note98(98, 'n');
    WriteNoteTitle({1, 0}, note98);
    EXPECT_EQ(ReadNoteTitle({1, 0}), note98);
    EXPECT_THROW(WriteNoteTitle({1, 0}, note98 + "n"), StoreError);
}

TEST_F(CategoryFilesTest, UnreadableCountFileYieldsMinusOneAndStaysAsItWas) {
    Bytes counts(40, 0);
    put(counts, 10, {0x03, 0x00});
    writeFile("Category.itm", counts);
    std::filesystem::permissions(m_folder, std::filesystem::perms::all);
    std::filesystem::permissions(path("Category.itm"), std::filesystem::perms::none);

    // Permissions do not stop root, so the read runs unprivileged; -1 keeps an unreadable file
    // apart from a count of 0.
    EXPECT_EQ(runUnprivileged([] { return std::to_string(ReadNoteCount(2)); }), "-1");

    std::filesystem::permissions(path("Category.itm"), std::filesystem::perms::owner_all);
    EXPECT_EQ(readFile("Category.itm"), counts);
    EXPECT_EQ(ReadNoteCount(2), 3);
}

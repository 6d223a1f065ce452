#include "synced_store.h"

#include "store/kept_duplicates.h"

using namespace store;

namespace {

// Two computers kept the same version of Plans beside a clash at once, each as a
// note of its own at another number; the user's own notes alike stay.
TEST_F(SyncedStoreTest, AKeptVersionListedTwiceIsListedOnce) {
    writeCounts({5});
    writeTitles(1, {"Plans", "Plans (conflict copy)", "Bills", "Plans (conflict copy)", "Bills"});
    writeNote({1, 0}, "Plans");
    writeAttributes("1.1", "Plans (conflict copy)");
    writeNoteText("Pad1.1", "from the desk");
    writeNote({1, 2}, "Bills");
    writeAttributes("1.3", "Plans (conflict copy)");
    writeNoteText("Pad1.3", "from the desk");
    writeNote({1, 4}, "Bills");

    EXPECT_TRUE(RemoveDuplicateKeptVersions());
    EXPECT_EQ(listed(), "Plans=Plans text,Plans (conflict copy)=from the desk,Bills=Bills "
                        "text,Bills=Bills text");
    const auto once = files();
    EXPECT_FALSE(RemoveDuplicateKeptVersions());
    EXPECT_EQ(files(), once);
}

// Kept versions of one title with other texts are versions each of their own.
TEST_F(SyncedStoreTest, KeptVersionsWithTextsOfTheirOwnStay) {
    writeCounts({2});
    writeTitles(1, {"Plans (conflict copy)", "Plans (conflict copy)"});
    writeAttributes("1.0", "Plans (conflict copy)");
    writeNoteText("Pad1.0", "from the desk");
    writeAttributes("1.1", "Plans (conflict copy)");
    writeNoteText("Pad1.1", "from the laptop");
    const auto before = files();
    EXPECT_FALSE(RemoveDuplicateKeptVersions());
    EXPECT_EQ(files(), before);
}

} // namespace

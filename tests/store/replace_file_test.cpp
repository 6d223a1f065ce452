/*
 * These tests save notes and settings into the fixture's folder and then look at the files
 * themselves: names, bytes, permissions and inodes. They pin down that a changed file is replaced
 * by a new one, that an unchanged file is left alone, and that a failed or killed save leaves
 * whole files behind. Saves that must fail run through runUnprivileged against a folder closed to
 * writing, and hand their outcome back as a string for the test to compare. The last test kills a
 * forked child in the middle of its saves and compares each file with the versions recorded
 * beforehand.
 */
#include "store_fixture.h"

#include "store/note_files.h"
#include "store/record_file.h"
#include "store/replace_file.h"
#include "store/settings.h"
#include "store/store_error.h"
#include "store/unfinished_saves.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace store;

using ReplaceFileTest = StoreTest;

namespace {

// Everything but the top and the title is fixed, so two calls with equal arguments describe the
// same attributes. Tests rely on this to choose whether a second save changes the attribute file.
NoteRecords sampleRecords(std::int16_t top, const std::string& title) {
    return {.top = top,
            .left = 240,
            .width = 3700,
            .height = 3700,
            .openFlag = store::Flag::On,
            .backColor = kSystemWindowBackground,
            .foreColor = kSystemWindowText,
            .fontSize = 8.25f,
            .caption = title,
            .fontName = "MS Sans Serif",
            .statusText = "Created on 3/7/97"};
}

// Turns file bytes into a string, so that whole files can be compared with literals and kept in a
// set.
std::string joined(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST_F(ReplaceFileTest, AStartRemovesTheNewFilesOfThisComputersInterruptedSavesOnly) {
    // The mark stands between two dots, right after the store file's name and right before the
    // ending. The names kept below break this pattern in one place each or carry no such ending at
    // all.
    const std::string own = "." + ownMark() + ".saving";
    const std::string other = "." + otherMark() + ".saving";
    const std::vector<std::string> unfinished = {
        "Pad1.0" + own,     "1.0" + own,          "Pad3.4" + own,
        "CC.pos" + own,     "Category.itm" + own, "Category.Ino" + own,
        "Category.2" + own, "Dederuv" + own,      "Win2.1" + own};
    // Store files, other files, names that only look like a store file's, the new
    // files of another computer's saves (it may be saving them right now) and
    // those of a version that put no mark in the name.
    const std::vector<std::string> kept = {"Pad1.0",
                                           "1.0",
                                           "CC.pos",
                                           "notes" + own,
                                           "Pad1.x" + own,
                                           "1.0." + ownMark() + ".removed",
                                           "Pad.0" + own,
                                           own,
                                           "Category." + own,
                                           "Dederuv.lock",
                                           "Pad1.0" + other,
                                           "Win1.0" + other,
                                           "Win" + own,
                                           "CC.pos" + other,
                                           "Pad1.0." + ownMark() + "x.saving",
                                           "Pad1.0.x" + ownMark() + ".saving",
                                           "Pad1.0.saving",
                                           "CC.pos.saving"};
    for (const std::string& name : unfinished)
        writeFile(name, {'x'});
    for (const std::string& name : kept)
        writeFile(name, {'k'});

    RemoveUnfinishedSaves();

    for (const std::string& name : unfinished)
        EXPECT_FALSE(exists(name)) << name;
    // The bytes are compared too, since a file emptied or rewritten under its old name would still
    // exist.
    for (const std::string& name : kept) {
        EXPECT_TRUE(exists(name)) << name;
        EXPECT_EQ(readFile(name), Bytes{'k'}) << name;
    }
}

TEST_F(ReplaceFileTest, SavesLeaveOnlyTheStoreFilesAndKeepTheirPermissions) {
    SaveNoteFiles({1, 0}, sampleRecords(120, "Groceries"), "first");
    WriteCCPlace(10, 20);
    // The two files get different permissions, 0600 and 0640, so a save that gave each new file
    // one fixed mode would fail on at least one of them.
    std::filesystem::permissions(path("Pad1.0"), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_write);
    std::filesystem::permissions(path("CC.pos"), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_write |
                                                     std::filesystem::perms::group_read);

    // The top goes from 120 to 130 and the text from "first" to "second". A save of equal bytes
    // would leave the files in place and show nothing about permissions carried over to a new
    // file.
    SaveNoteFiles({1, 0}, sampleRecords(130, "Groceries"), "second");
    WriteCCSize(6345, 4000);

    EXPECT_EQ(folderEntries(m_folder), (std::vector<std::string>{"1.0", "CC.pos", "Pad1.0"}));
    struct stat info {};
    ASSERT_EQ(::stat(path("Pad1.0").c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and keeps the permission bits along with
    // set-user-ID, set-group-ID and sticky.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat(path("CC.pos").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadNoteText({1, 0}), "second");
    // The place written before the size is still there: writing one setting keeps the others in
    // the same file.
    EXPECT_EQ(ReadSetting(Setting::CCTop), 10);
    EXPECT_EQ(ReadSetting(Setting::CCWidth), 6345);
}

// A save of what a file holds already leaves the file itself in place: nothing
// to write, and nothing that could fail (in a read-only folder, say).
TEST_F(ReplaceFileTest, ASaveOfTheBytesAFileHoldsLeavesItAlone) {
    // The inode tells whether a name still stands for the same file. A new file moved over the
    // name has another inode, even if its bytes are equal. A failed stat gives 0.
    const auto inode = [this](const char* name) {
        struct stat info {};
        return ::stat(path(name).c_str(), &info) == 0 ? info.st_ino : 0;
    };
    SaveNoteFiles({1, 0}, sampleRecords(120, "Groceries"), "text");
    WriteCCPlace(10, 20);
    const auto attributes = inode("1.0");
    const auto text = inode("Pad1.0");
    const auto settings = inode("CC.pos");

    // The files are opened to everyone so that the folder's permissions alone can stop the
    // unprivileged saves.
    std::filesystem::permissions(path("1.0"), std::filesystem::perms::all);
    std::filesystem::permissions(path("Pad1.0"), std::filesystem::perms::all);
    std::filesystem::permissions(path("CC.pos"), std::filesystem::perms::all);
    // This is mode 0705: other users may list the folder and reach its files, but cannot create,
    // rename or remove a name in it.
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all |
                                               std::filesystem::perms::others_read |
                                               std::filesystem::perms::others_exec);
    const std::string outcome = runUnprivileged([] {
        std::string out;
        for (const auto& save : std::vector<std::function<void()>>{
                 [] {
                     SaveNoteFiles({1, 0}, sampleRecords(120, "Groceries"), "text");
                 },
                 [] { WriteCCPlace(10, 20); },
                 [] {
                     // One more character makes this save need a new text file. Its failure shows
                     // that the folder really refuses writes, and so that the two saves before it
                     // had nothing to write.
                     SaveNoteFiles({1, 0}, sampleRecords(120, "Groceries"), "text!");
                 }}) {
            try {
                save();
                out += "saved;";
            } catch (const StoreError&) {
                out += "failed;";
            }
        }
        return out;
    });
    EXPECT_EQ(outcome, "saved;saved;failed;");
    EXPECT_EQ(inode("1.0"), attributes);
    EXPECT_EQ(inode("Pad1.0"), text);
    EXPECT_EQ(inode("CC.pos"), settings);

    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
    // The same save now succeeds. It replaces the text file alone, because the attributes are
    // equal to those on disk: each file of a note is judged by itself.
    SaveNoteFiles({1, 0}, sampleRecords(120, "Groceries"), "text!");
    EXPECT_EQ(inode("1.0"), attributes) << "the attribute file holds the same bytes";
    EXPECT_NE(inode("Pad1.0"), text);
    EXPECT_EQ(ReadNoteText({1, 0}), "text!");
}

TEST_F(ReplaceFileTest, RewritingARecordKeepsEveryOtherByteOfTheFile) {
    // An attribute file of the earlier version with bytes of its own in the filler
    // and after the last record.
    Bytes file(1450, 0x5A);
    putText(file, 1100, "Old title");
    writeFile("1.0", file);

    SaveNoteFiles({1, 0}, sampleRecords(120, "New"), "text");

    const Bytes after = readFile("1.0");
    ASSERT_EQ(after.size(), 1450u);
    // Bytes 110 to 1099 lie between the records and 1400 to 1449 after the last one; both must
    // still hold 0x5A.
    EXPECT_EQ(slice(after, 110, 990), Bytes(990, 0x5A));
    EXPECT_EQ(slice(after, 1400, 50), Bytes(50, 0x5A));
    // The top is stored low byte first: 120 is 0x78, 0x00.
    EXPECT_EQ(slice(after, 0, 2), (Bytes{0x78, 0x00}));
    // A title is a two-byte length followed by its letters, here 2 + 3 = 5 bytes. The other 95 of
    // the record's 100 bytes are zeroed, so nothing of the longer old title stays behind the new
    // one.
    EXPECT_EQ(slice(after, 1100, 5), (Bytes{3, 0, 'N', 'e', 'w'}));
    EXPECT_EQ(slice(after, 1105, 95), Bytes(95, 0)); // the record's filler
}

// Whatever the reason a save fails, the old files are left whole and nothing of
// the new version stays behind; the reason is the system's own words.
TEST_F(ReplaceFileTest, AFailedSaveLeavesTheOldFilesAndTellsWhy) {
    SaveNoteFiles({1, 0}, sampleRecords(120, "Groceries"), "old text");
    WriteCCPlace(10, 20);
    const Bytes attributes = readFile("1.0");
    const Bytes settings = readFile("CC.pos");

    // A folder that cannot be written; the files in it could be.
    std::filesystem::permissions(path("1.0"), std::filesystem::perms::all);
    std::filesystem::permissions(path("Pad1.0"), std::filesystem::perms::all);
    std::filesystem::permissions(path("CC.pos"), std::filesystem::perms::all);
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all |
                                               std::filesystem::perms::others_read |
                                               std::filesystem::perms::others_exec);
    const std::string reasons = runUnprivileged([] {
        std::string out;
        for (const auto& save : std::vector<std::function<void()>>{
                 [] {
                     // Both the top and the text differ from what is stored, so neither file of
                     // the note could pass as already saved.
                     SaveNoteFiles({1, 0}, sampleRecords(999, "Groceries"), "new text");
                 },
                 [] { WriteCCPlace(30, 40); }}) {
            try {
                save();
                out += "saved;";
            } catch (const StoreError& error) {
                out += error.reason() + ";";
            }
        }
        return out;
    });
    EXPECT_EQ(reasons, std::string(std::strerror(EACCES)) + ";" + std::strerror(EACCES) + ";");
    EXPECT_EQ(readFile("1.0"), attributes);
    // The text file ends in a line break that the caller did not pass.
    EXPECT_EQ(joined(readFile("Pad1.0")), "old text\r\n");
    EXPECT_EQ(readFile("CC.pos"), settings);
    EXPECT_EQ(folderEntries(m_folder), (std::vector<std::string>{"1.0", "CC.pos", "Pad1.0"}));

    // A folder in the way of the text file.
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
    std::filesystem::remove(path("Pad1.0"));
    std::filesystem::create_directory(path("Pad1.0"));
    try {
        SaveNoteFiles({1, 0}, sampleRecords(999, "Groceries"), "new text");
        // Without this line a save that went through would pass the test unnoticed, as the reason
        // is checked in the handler alone.
        ADD_FAILURE() << "a folder in the way did not stop the save";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.reason(), path("Pad1.0").string() + " is a folder, not a file");
    }
    EXPECT_TRUE(std::filesystem::is_directory(path("Pad1.0")));
    EXPECT_FALSE(exists("Pad1.0.saving"));
}

TEST_F(ReplaceFileTest, TheFolderCheckWritesAndRemovesItsFile) {
    EXPECT_NO_THROW(CheckProgramFolderWritable(30002));
    // The check must leave no trace, or its file would lie among the store files.
    EXPECT_TRUE(folderEntries(m_folder).empty());

    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all |
                                               std::filesystem::perms::others_read |
                                               std::filesystem::perms::others_exec);
    const std::string reason = runUnprivileged([] {
        try {
            CheckProgramFolderWritable(30002);
            return std::string("written");
        } catch (const StoreError& error) {
            return error.reason();
        }
    });
    EXPECT_EQ(reason, std::strerror(EACCES));
}

// A save killed at any moment: each file holds the bytes of the save before or
// of the save after, never a part. The child saves two versions in turn until
// it is killed, at a different moment each round.
TEST_F(ReplaceFileTest, KilledAtAnyMomentEveryFileIsOldOrNewWhole) {
    // The texts differ in every letter up to the shorter one's line break and in length, 30000
    // against 29000 + 5 = 29005. A file cut short or mixed from both therefore matches neither.
    const std::string texts[2] = {std::string(30000, 'a'), std::string(29000, 'b') + "\r\nend"};
    const auto saveVersion = [&](int v) {
        SaveNoteFiles({1, 0}, sampleRecords(std::int16_t(100 + v), v ? "Second" : "First"),
                      texts[v]);
        WriteCCPlace(std::int16_t(v), std::int16_t(v));
    };
    // One set for each file, not one for all three: a kill between two files may leave one new and
    // the next still old, and that is allowed.
    std::set<std::string> versions[3];
    // Saving both versions here records their exact bytes and also makes sure that every file
    // exists before the first kill.
    for (int v = 0; v < 2; ++v) {
        saveVersion(v);
        versions[0].insert(joined(readFile("1.0")));
        versions[1].insert(joined(readFile("Pad1.0")));
        versions[2].insert(joined(readFile("CC.pos")));
    }
    // The fixed seed gives the same delays in every run; where in a save the kill lands still
    // depends on the machine.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    for (int round = 0; round < 150; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child is a copy of the test process, so it must never return into the test. It
            // saves until it is killed, and an exception ends it with _exit, which runs no exit
            // handlers and flushes no stdio buffers inherited from the parent.
            try {
                for (int v = 0;; v = 1 - v)
                    saveVersion(v);
            } catch (...) {
                ::_exit(1);
            }
        }
        ::usleep(useconds_t(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been waited for by now, so nothing is writing while the files are read.
        EXPECT_TRUE(versions[0].contains(joined(readFile("1.0")))) << "round " << round;
        EXPECT_TRUE(versions[1].contains(joined(readFile("Pad1.0")))) << "round " << round;
        EXPECT_TRUE(versions[2].contains(joined(readFile("CC.pos")))) << "round " << round;
        if (HasFailure())
            break;
        // Clears what the killed save left half done, as a start of the program would, so that
        // leftovers do not pile up over the rounds.
        RemoveUnfinishedSaves();
    }
}

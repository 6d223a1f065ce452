/*
 * Damages a store's files in several ways and checks what the store's reads then yield as text. A
 * table of probes pairs a name with one read; runAll turns them into lines of name=value, and
 * parse turns those lines back into a map that the tests look values up in. The tests first write
 * an intact store, then spoil it, and only then read. Where no file can be used, the results are
 * held against one shared table of fallbacks. Files with bad lengths or cut-off ends are checked
 * value by value, since part of their contents still reads.
 */
#include "store_fixture.h"

#include "store/category_files.h"
#include "store/note_files.h"
#include "store/program_folder.h"
#include "store/settings.h"
#include "store/store_error.h"

#include <functional>
#include <map>
#include <sstream>
#include <vector>

using namespace store;

namespace {

// Each read the program does, with what it yields written out, "error" when the
// failure reaches the caller.
struct Probe {
    // Key in runAll's lines and in kUnusableStore. It must be unique and hold no '=', because
    // parse ends the name at the first one.
    std::string name;
    std::function<std::string()> read;
};

// A flag or a toolbar size as the record holds it.
template <typename T> T asStored(T value) {
    return value;
}
// Overload resolution prefers this and the next function to the template for their own types, so a
// flag prints as its record number, such as -1, and the other types print as they are.
int asStored(Flag flag) {
    return flagRecord(flag);
}
int asStored(ToolbarSize size) {
    return int(size);
}

// Catches StoreError alone: another exception leaves runAll and spoils the whole run instead of
// passing as "error".
template <typename F> std::string outcome(F read) {
    try {
        std::ostringstream out;
        out << asStored(read());
        return out.str();
    } catch (const StoreError&) {
        return "error";
    }
}

// A template because the settings differ in type, and with it the type ReadSetting returns. The
// setting is captured by value, as the probe runs long after this call has ended.
template <class S> Probe settingProbe(const char* name, S setting) {
    return {name, [setting] { return outcome([setting] { return ReadSetting(setting); }); }};
}

// Building the list reads nothing. Each read happens when runAll calls it, in the program folder
// set at that moment.
const std::vector<Probe> kProbes = {
    settingProbe("CCTop", Setting::CCTop),
    settingProbe("CCLeft", Setting::CCLeft),
    settingProbe("CCWindowState", Setting::CCWindowState),
    settingProbe("ListForeColor", Setting::ListForeColor),
    settingProbe("ListBackColor", Setting::ListBackColor),
    settingProbe("DefaultForeColor", Setting::DefaultForeColor),
    settingProbe("DefaultBackColor", Setting::DefaultBackColor),
    settingProbe("AutoSave", Setting::AutoSave),
    settingProbe("ShowLogo", Setting::ShowLogo),
    settingProbe("RedisplayNotes", Setting::RedisplayNotes),
    settingProbe("ShowMenus", Setting::ShowMenus),
    settingProbe("CCWidth", Setting::CCWidth),
    settingProbe("CCHeight", Setting::CCHeight),
    settingProbe("TrayOnMinimize", Setting::TrayOnMinimize),
    settingProbe("ToolbarSize", Setting::ToolbarSize),
    settingProbe("DefaultFontBold", Setting::DefaultFontBold),
    settingProbe("DefaultFontItalic", Setting::DefaultFontItalic),
    settingProbe("DefaultFontSize", Setting::DefaultFontSize),
    settingProbe("ToolbarHints", Setting::ToolbarHints),
    settingProbe("DefaultFontName", Setting::DefaultFontName),
    {"CategoryCount", [] { return outcome([] { return ReadCategoryCount(); }); }},
    {"NoteCount(1)", [] { return outcome([] { return ReadNoteCount(1); }); }},
    {"CategoryTitle(1)", [] { return outcome([] { return ReadCategoryTitle(1); }); }},
    {"NoteTitle(1,0)", [] { return outcome([] {
                                return ReadNoteTitle({1, 0});
                            }); }},
    {"PadTop",
     [] { return outcome([] {
              return ReadNoteAttribute({1, 0}, NoteRecord::PadTop);
          }); }},
    {"PadCaption",
     [] { return outcome([] {
              return ReadNoteAttribute({1, 0}, NoteRecord::PadCaption);
          }); }},
    {"PadStatusText",
     [] {
         // The brackets make an empty text visible: "[]" means the read returned nothing, while a
         // failure would show as "[error]".
         return "[" + outcome([] {
                    return ReadNoteAttribute({1, 0}, NoteRecord::PadStatusText);
                }) +
                "]";
     }},
    {"NoteText", [] { return outcome([] {
                          return ReadNoteText({1, 0});
                      }); }},
};

// The same files that writeIntactStore writes. A file added there belongs here too, or it would
// stay undamaged and be left behind between rounds.
const char* const kStoreFiles[] = {"CC.pos",     "Category.itm", "Category.Ino",
                                   "Category.1", "1.0",          "Pad1.0"};

// A store whose files cannot be used at all: every setting gives the fallback of
// the settings file's table or reports an error, and so does every other read.
const std::map<std::string, std::string> kUnusableStore = {
    {"CCTop", "0"},
    {"CCLeft", "0"},
    {"CCWindowState", "0"},
    {"ListForeColor", std::to_string(kSystemWindowText)},
    {"ListBackColor", std::to_string(kSystemWindowBackground)},
    {"DefaultForeColor", "error"},
    {"DefaultBackColor", std::to_string(kSystemWindowBackground)},
    {"AutoSave", "-1"},
    {"ShowLogo", "-1"},
    {"RedisplayNotes", "-1"},
    {"ShowMenus", "-1"},
    {"CCWidth", "error"},
    {"CCHeight", "error"},
    {"TrayOnMinimize", "error"},
    {"ToolbarSize", "2"},
    {"DefaultFontBold", "error"},
    {"DefaultFontItalic", "error"},
    {"DefaultFontSize", "error"},
    {"ToolbarHints", "error"},
    {"DefaultFontName", "error"},
    {"CategoryCount", "error"},
    {"NoteCount(1)", "-1"},
    {"CategoryTitle(1)", "ERROR302!~"},
    {"NoteTitle(1,0)", "error"},
    {"PadTop", "error"},
    {"PadCaption", "error"},
    {"PadStatusText", "[]"},
    {"NoteText", "error"},
};

// Gives one string instead of a map, so that the same function can be called directly or handed to
// runUnprivileged.
std::string runAll() {
    std::string results;
    for (const auto& probe : kProbes)
        results += probe.name + "=" + probe.read() + "\n";
    return results;
}

// Splits each line at its first '=', so a value may hold one itself. A value with a line break
// would spill into a second entry, so the probes' texts have to stay on one line.
std::map<std::string, std::string> parse(const std::string& results) {
    std::map<std::string, std::string> parsed;
    std::istringstream in(results);
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        parsed[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return parsed;
}

} // namespace

class DamagedStoreTest : public StoreTest {
protected:
    // Texts are stored as a two-byte length, low byte first, and then the characters. The tests
    // rely on the offsets used here: CCTop at 0 (0x10, 0x00 reads as 16), the font name at 1900
    // and the status text at 1300.
    void writeIntactStore() {
        Bytes settings(2000, 0);
        put(settings, 0, {0x10, 0x00});
        putText(settings, 1900, "Arial");
        writeFile("CC.pos", settings);
        writeFile("Category.itm", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        Bytes titles;
        putText(titles, 0, "Category 1");
        writeFile("Category.Ino", titles);
        Bytes noteTitles;
        putText(noteTitles, 0, "Note");
        writeFile("Category.1", noteTitles);
        Bytes attributes(1400, 0);
        putText(attributes, 1300, "Created on 1/5/01");
        writeFile("1.0", attributes);
        writeFile("Pad1.0", {'h', 'i', 0x0D, 0x0A});
        // Lets any user into the folder, so that reads made through runUnprivileged meet the
        // damaged files and are not stopped by the folder's own mode.
        std::filesystem::permissions(m_folder, std::filesystem::perms::all);
    }
};

TEST_F(DamagedStoreTest, EveryReadGivesItsFallbackOrAnError) {
    struct Condition {
        const char* name;
        std::function<void(DamagedStoreTest&)> damage;
    };
    const Condition conditions[] = {
        {"files without read permission",
         [](DamagedStoreTest& t) {
             for (const char* f : kStoreFiles)
                 std::filesystem::permissions(t.path(f), std::filesystem::perms::none);
         }},
        {"folders in place of the files",
         [](DamagedStoreTest& t) {
             for (const char* f : kStoreFiles) {
                 // The file has to go first, as create_directory does not replace an existing
                 // file.
                 std::filesystem::remove(t.path(f));
                 std::filesystem::create_directory(t.path(f));
             }
         }},
        {"a store folder that does not exist",
         [](DamagedStoreTest& t) { setProgramFolder((t.m_folder / "gone").string()); }},
    };
    for (const auto& condition : conditions) {
        SCOPED_TRACE(condition.name);
        writeIntactStore();
        condition.damage(*this);
        // Root reads files whatever their permission bits say, so the first condition would damage
        // nothing if the reads ran with root's rights.
        const auto results = parse(runUnprivileged(runAll));
        // Looks names up with count first, so that a probe without a result is reported as
        // "missing" under its name and the loop goes on, where at alone would throw.
        for (const auto& [probe, expected] : kUnusableStore)
            EXPECT_EQ(results.count(probe) ? results.at(probe) : "missing", expected) << probe;
        // Undoes the condition that points the store at a missing folder. Then the entries are
        // removed with remove_all, since they may be directories by now, and the next round can
        // write plain files under these names.
        setProgramFolder(m_folder.string());
        for (const char* f : kStoreFiles) {
            std::error_code ignored;
            std::filesystem::remove_all(path(f), ignored);
        }
    }
}

// A FIFO, a device or a link has a store file's name: no read waits on it,
// reads from it or follows it, and each yields what an unreadable file does.
TEST_F(DamagedStoreTest, SpecialFilesReadAsDamagedWithoutWaitingOrFollowingLinks) {
    const std::filesystem::path aside = m_folder / "aside";
    for (const SpecialFile& special : kSpecialFiles) {
        SCOPED_TRACE(special.name);
        writeIntactStore();
        std::filesystem::create_directory(aside);
        // Open to any user, so that a read that wrongly follows a link is able to create a file
        // here and be caught by the count below.
        std::filesystem::permissions(aside, std::filesystem::perms::all);
        std::map<std::string, std::filesystem::file_type> made;
        for (const char* f : kStoreFiles) {
            std::filesystem::remove(path(f));
            special.make(path(f), aside);
            // symlink_status looks at the link itself and not at its target, so the later
            // comparison notices if a read replaced the special file with another kind.
            made[f] = std::filesystem::symlink_status(path(f)).type();
        }
        const auto aheadOfTheReads = std::filesystem::directory_iterator(aside);
        // Counted after every special file is made, as making them may itself put entries in this
        // folder. Counting uses up the iterator, so the check after the reads opens a new one.
        const std::size_t asideBefore =
            std::size_t(std::distance(aheadOfTheReads, std::filesystem::directory_iterator()));

        const auto results = parse(runUnprivileged(runAll));
        for (const auto& [probe, expected] : kUnusableStore)
            EXPECT_EQ(results.count(probe) ? results.at(probe) : "missing", expected) << probe;
        for (const char* f : kStoreFiles)
            EXPECT_EQ(std::filesystem::symlink_status(path(f)).type(), made[f]) << f;
        EXPECT_EQ(std::size_t(std::distance(std::filesystem::directory_iterator(aside),
                                            std::filesystem::directory_iterator())),
                  asideBefore)
            << "a read made a file where a link leads";

        // Must happen before the next round's writeIntactStore, which would otherwise write
        // through a leftover link or wait on a FIFO that nobody reads.
        for (const char* f : kStoreFiles)
            std::filesystem::remove_all(path(f));
        std::filesystem::remove_all(aside);
    }
}

TEST_F(DamagedStoreTest, LengthFieldsAboveTheRecordsRoom) {
    writeIntactStore();
    Bytes settings = readFile("CC.pos");
    // The length takes bytes 1900 and 1901, which leaves 98 of the file's 2000 bytes for
    // characters, one fewer than the 99 claimed.
    put(settings, 1900, {99, 0});
    writeFile("CC.pos", settings);
    // A length of 49 is refused outright, unlike the length of 10 in the next test, which merely
    // runs past the end of the file and gives the characters that are there.
    writeFile("Category.Ino", {49, 0, 'x'});
    writeFile("Category.1", {0x00, 0x80}); // a negative length
    Bytes attributes = readFile("1.0");
    put(attributes, 1300, {200, 0});
    writeFile("1.0", attributes);

    const auto results = parse(runAll());
    EXPECT_EQ(results.at("DefaultFontName"), "error");
    EXPECT_EQ(results.at("CategoryTitle(1)"), "ERROR302!~");
    EXPECT_EQ(results.at("NoteTitle(1,0)"), "error");
    EXPECT_EQ(results.at("PadStatusText"), "[]");
    EXPECT_EQ(results.at("CCTop"), "16"); // the rest of the file still reads
}

TEST_F(DamagedStoreTest, FilesCutOffInsideARecord) {
    writeIntactStore();
    // Eleven bytes: CCTop is whole, and the last byte, 0x20, is the low half of CCLeft. The
    // missing high half counts as zero, which gives 32.
    writeFile("CC.pos", {0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20});
    writeFile("Category.Ino", {10, 0, 'C', 'a', 't'});
    Bytes attributes(1310, 0);
    putText(attributes, 1100, "Title");
    put(attributes, 1300, {17, 0, 'C', 'r', 'e'});
    // Leaves the length 17 and three of its characters, since 1300 + 2 + 3 = 1305. The caption at
    // 1100 lies before the cut and stays whole.
    attributes.resize(1305);
    writeFile("1.0", attributes);
    // One byte is too short to hold the CR LF that ends a stored note text, so the read fails
    // instead of giving "x".
    writeFile("Pad1.0", {'x'});

    const auto results = parse(runAll());
    EXPECT_EQ(results.at("CCTop"), "16");
    EXPECT_EQ(results.at("CCLeft"), "32"); // its one byte that is there
    // A record wholly past the end of a file that can be read gives zero, whereas a file that
    // cannot be used gives "error" here and "-1" for ShowLogo.
    EXPECT_EQ(results.at("CCWidth"), "0");
    EXPECT_EQ(results.at("ShowLogo"), "0");
    EXPECT_EQ(results.at("DefaultFontName"), "");
    EXPECT_EQ(results.at("CategoryTitle(1)"), "Cat");
    EXPECT_EQ(results.at("PadCaption"), "Title");
    EXPECT_EQ(results.at("PadStatusText"), "[Cre]");
    EXPECT_EQ(results.at("NoteText"), "error");
}

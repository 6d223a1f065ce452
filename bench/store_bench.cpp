// The store's operations beside plain POSIX calls that move the same bytes the
// same way (a write puts a new file, flushed to the disk, in place of the old
// one): the ratio is the store's own overhead (paths, record framing, text
// conversion).

#include "plain_read.h"
#include "ratio_report.h"
#include "store/note_versions.h"
#include "store_image.h"

#include "store/category_files.h"
#include "store/note_files.h"
#include "store/program_folder.h"
#include "store/remove_notes.h"
#include "store/settings.h"
#include "store/store_change.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLongText = 30000;

int textLength(store::NoteId id) {
    return id == store::NoteId{1, 0} ? kLongText : 200;
}

// The long note's text with its CR LF breaks, as a note window hands it over.
const std::string& longText() {
    static const std::string text = bench::sampleText(kLongText, 10);
    return text;
}

std::string path(const char* name) {
    return store::storePath(name);
}

// --- plain POSIX baselines ------------------------------------------------------

void preadClose(const std::string& file, long offset, std::size_t size) {
    char buffer[128];
    const int fd = openOrThrow(file, O_RDONLY);
    const ssize_t got = ::pread(fd, buffer, size, offset);
    ::close(fd);
    benchmark::DoNotOptimize(got);
    benchmark::DoNotOptimize(buffer);
}

// One file written anew, as a save does it: the record images laid over the
// file's old bytes (or, at offset -1, the whole new content), written to a new
// file, flushed to the disk and renamed over the old one.
struct Rewrite {
    std::string file;
    std::vector<std::pair<long, std::string>> writes;
};
// The rewrites of one store operation, after which the folder is flushed once.
using Rewrites = std::vector<Rewrite>;

void rewrite(const Rewrite& r) {
    std::string bytes;
    if (r.writes.empty() || r.writes.front().first >= 0)
        bytes = readWhole(r.file);
    for (const auto& [offset, record] : r.writes) {
        if (offset < 0) {
            bytes = record;
            continue;
        }
        if (bytes.size() < std::size_t(offset) + record.size())
            bytes.resize(std::size_t(offset) + record.size(), '\0');
        bytes.replace(std::size_t(offset), record.size(), record);
    }
    const std::string newFile = r.file + ".saving";
    const int fd = openOrThrow(newFile, O_WRONLY | O_CREAT | O_TRUNC);
    if (::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) || ::fsync(fd) != 0)
        throw std::runtime_error("cannot write " + newFile);
    ::close(fd);
    if (std::rename(newFile.c_str(), r.file.c_str()) != 0)
        throw std::runtime_error("cannot rename " + newFile);
}

void flushFolder() {
    const int fd = openOrThrow(store::programFolder(), O_RDONLY | O_DIRECTORY);
    ::fsync(fd);
    ::close(fd);
}

void writeRewrites(const std::vector<Rewrites>& operations) {
    for (const Rewrites& operation : operations) {
        for (const Rewrite& r : operation)
            rewrite(r);
        flushFolder();
    }
}

std::string intRecord(std::uint32_t value, std::size_t size) {
    std::string bytes(10, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char(value >> (8 * i));
    return bytes;
}

std::string int16Record(std::int16_t value) {
    return intRecord(std::uint16_t(value), 2);
}

std::string floatRecord(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return intRecord(bits, 4);
}

std::string textRecord(const std::string& ansi) {
    std::string bytes(100, '\0');
    bytes[0] = char(ansi.size() & 0xFF);
    bytes[1] = char(ansi.size() >> 8);
    std::memcpy(bytes.data() + 2, ansi.data(), ansi.size());
    return bytes;
}

long at(int record, int length) {
    return long(record - 1) * length;
}

// The write benchmarks write one of two versions in turn: the store leaves a file
// alone that holds the bytes to be written already.
const char* const kFontNames[2] = {"DejaVu Sans", "DejaVu Serif"};

std::int16_t autoSaveOf(int version) {
    return version == 0 ? -1 : 0;
}

// writeOptions() below, as bytes: two store operations, each a rewrite of CC.pos.
std::vector<Rewrites> optionsRewrites(int version) {
    const std::string file = path(store::kSettingsFile);
    using namespace store::Setting;
    Rewrite integers{file, {}};
    for (const auto& [record, bytes] : std::vector<std::pair<int, std::string>>{
             {AutoSave.record, int16Record(autoSaveOf(version))},
             {ShowLogo.record, int16Record(-1)},
             {RedisplayNotes.record, int16Record(-1)},
             {ShowMenus.record, int16Record(-1)},
             {TrayOnMinimize.record, int16Record(-1)},
             {ToolbarSize.record, int16Record(2)},
             {DefaultFontBold.record, int16Record(0)},
             {DefaultFontItalic.record, int16Record(0)},
             {DefaultFontSize.record, floatRecord(8.25f)},
             {ToolbarHints.record, int16Record(-1)}})
        integers.writes.emplace_back(at(record, 10), bytes);
    Rewrite text{file, {{at(DefaultFontName.record, 100), textRecord(kFontNames[version])}}};
    return {{integers}, {text}};
}

void writeOptions(int version) {
    store::WriteOptions({.autoSave = autoSaveOf(version) == -1,
                         .showLogo = true,
                         .redisplayNotes = true,
                         .showMenus = true,
                         .trayOnMinimize = true,
                         .toolbarSize = store::ToolbarSize::Large,
                         .toolbarHints = true,
                         .fontBold = false,
                         .fontItalic = false,
                         .fontSize = 8.25f,
                         .fontName = kFontNames[version]});
}

// The long text with its last character made the version's own.
const std::string& versionText(int version) {
    static const std::string texts[2] = {longText().substr(0, kLongText - 1) + "x",
                                         longText().substr(0, kLongText - 1) + "y"};
    return texts[version];
}

// SaveNoteFiles of note 1.0 with the long text, as bytes: both files rewritten,
// then one flush of the folder.
std::vector<Rewrites> saveRewrites(int version) {
    Rewrite attributes{path("1.0"), {}};
    const std::vector<std::string> values = {int16Record(std::int16_t(6600 + version)),
                                             int16Record(150),
                                             int16Record(3300),
                                             int16Record(2400),
                                             int16Record(-1),
                                             intRecord(0x0080FFFF, 4),
                                             int16Record(0),
                                             int16Record(0),
                                             int16Record(0),
                                             intRecord(0, 4),
                                             floatRecord(10.0f)};
    for (std::size_t i = 0; i < values.size(); ++i)
        attributes.writes.emplace_back(long(i) * 10, values[i]);
    attributes.writes.emplace_back(1100, textRecord("Note 1.0"));
    attributes.writes.emplace_back(1200, textRecord("DejaVu Sans"));
    attributes.writes.emplace_back(1300, textRecord("Created on 3/7/97"));
    Rewrite body{path("Pad1.0"), {{-1, versionText(version) + "\r\n"}}};
    return {{attributes, body}};
}

void saveNoteFiles(int version) {
    store::SaveNoteFiles({1, 0},
                         {.top = std::int16_t(6600 + version),
                          .left = 150,
                          .width = 3300,
                          .height = 2400,
                          .openFlag = store::Flag::On,
                          .backColor = 0x0080FFFF,
                          .fontSize = 10.0f,
                          .caption = "Note 1.0",
                          .fontName = "DejaVu Sans",
                          .statusText = "Created on 3/7/97"},
                         versionText(version));
}

// --- the benchmarks -------------------------------------------------------------

void readSettingInt16(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(store::flagRecord(store::ReadSetting(store::Setting::AutoSave)));
}

void readSettingInt16Baseline(benchmark::State& state) {
    const std::string file = path(store::kSettingsFile);
    for (auto _ : state)
        preadClose(file, at(store::Setting::AutoSave.record, 10), 2);
}

void readSettingText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(store::ReadSetting(store::Setting::DefaultFontName));
}

void readSettingTextBaseline(benchmark::State& state) {
    const std::string file = path(store::kSettingsFile);
    for (auto _ : state)
        preadClose(file, at(store::Setting::DefaultFontName.record, 100), 100);
}

void readNoteTitle(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(store::ReadNoteTitle({2, 3}));
}

void readNoteTitleBaseline(benchmark::State& state) {
    const std::string file = path("Category.2");
    for (auto _ : state)
        preadClose(file, 300, 100);
}

void readNoteCount(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(store::ReadNoteCount(2));
}

void readNoteCountBaseline(benchmark::State& state) {
    const std::string file = path(store::kCategoryCountFile);
    for (auto _ : state)
        preadClose(file, 10, 2);
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each iteration times the store's write and then the plain calls that do the
// same: both wait on the disk's flushes, whose speed drifts more between runs
// than the store's own work weighs, so they are timed a moment apart. The store
// writes one version and the plain calls the other, so each finds the other's
// bytes in the files and has to write them all.
void pairedWrites(benchmark::State& state, void (*storeWrite)(int),
                  std::vector<Rewrites> (*plainWrites)(int)) {
    const std::vector<Rewrites> plain = plainWrites(1);
    double plainSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        storeWrite(0);
        state.SetIterationTime(secondsSince(start));
        start = Clock::now();
        writeRewrites(plain);
        plainSeconds += secondsSince(start);
    }
    state.counters["plain"] = benchmark::Counter(plainSeconds, benchmark::Counter::kAvgIterations);
}

void writeOptionsBench(benchmark::State& state) {
    pairedWrites(state, writeOptions, optionsRewrites);
}

void saveNoteFilesBench(benchmark::State& state) {
    pairedWrites(state, saveNoteFiles, saveRewrites);
}

// A note window's save looks first whether the files changed elsewhere: it
// reads both and compares them with what it last wrote. Timed beside the save
// alone, a moment apart; each writes the version the other left.
void lookThenSaveBench(benchmark::State& state) {
    saveNoteFiles(1);
    store::NoteFileBytes known = store::ReadNoteFileBytes({1, 0});
    double plainSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (store::ReadNoteFileBytes({1, 0}) != known)
            throw std::runtime_error("the note changed under the benchmark");
        saveNoteFiles(0);
        state.SetIterationTime(secondsSince(start));
        start = Clock::now();
        saveNoteFiles(1);
        plainSeconds += secondsSince(start);
    }
    state.counters["plain"] = benchmark::Counter(plainSeconds, benchmark::Counter::kAvgIterations);
}

void readNoteText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(store::ReadNoteText({1, 0}));
}

void readNoteTextBaseline(benchmark::State& state) {
    const std::string file = path("Pad1.0");
    for (auto _ : state)
        benchmark::DoNotOptimize(readWhole(file));
}

std::string fileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The baselines are only fair when they write what the store writes, in either
// version.
bool sameBytesWritten(void (*storeWrite)(int), std::vector<Rewrites> (*plainWrites)(int)) {
    for (const int version : {0, 1}) {
        const std::vector<Rewrites> operations = plainWrites(version);
        std::vector<std::string> files;
        for (const Rewrites& operation : operations) {
            for (const Rewrite& r : operation)
                files.push_back(r.file);
        }
        storeWrite(version);
        std::vector<std::string> byStore;
        for (const auto& f : files)
            byStore.push_back(fileBytes(f));
        writeRewrites(operations);
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (fileBytes(files[i]) != byStore[i])
                return false;
        }
    }
    return true;
}

// --- deleting notes 1 and 2 of five in category 3 -------------------------------

// Category 3's five notes as the bench store has them, kept aside so that every
// iteration starts from the same files; restoring them is not timed.
class FiveNotes {
public:
    FiveNotes() {
        for (int n = 0; n < 5; ++n) {
            for (const std::string& name :
                 {store::noteAttributeFileName({3, n}), store::noteTextFileName({3, n})})
                m_files.emplace_back(name, fileBytes(store::storePath(name)));
        }
        // The delete writes the count and the titles as well.
        for (const std::string& name :
             {std::string(store::kCategoryCountFile), store::noteTitleFileName(3)})
            m_files.emplace_back(name, fileBytes(store::storePath(name)));
    }
    void restore() const {
        for (const auto& [name, bytes] : m_files) {
            std::ofstream out(store::storePath(name), std::ios::binary | std::ios::trunc);
            out << bytes;
        }
    }

private:
    static std::string fileBytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::pair<std::string, std::string>> m_files;
};

const FiveNotes& fiveNotes() {
    static const FiveNotes notes;
    return notes;
}

void renameOrThrow(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0)
        throw std::runtime_error("cannot rename " + from);
}

// A new version of a small file, flushed and renamed over the old one.
void replacePlainly(const std::string& file, const std::string& bytes) {
    const std::string fresh = file + ".saving";
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0)
        throw std::runtime_error("cannot write " + fresh);
    renameOrThrow(fresh, file);
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(fd);
    ::close(fd);
}

void syncFolder() {
    syncFolder(store::programFolder());
}

// Each iteration times the store's delete and then, on the same five notes put
// back, the plain calls that do the same visible work the same way: a journal
// of the same size flushed (in the local folder) before anything moves, both files of notes 1 and 2
// set aside, notes 3 and 4 moved down, the count and titles rewritten and
// flushed, the set-aside files and the journal deleted; and, for comparison, a
// deletion in place with no way back (four unlinks, four renames, the two
// records rewritten in place). A moment apart, all three see the same state of
// the disk.
void removeTwoOfFive(benchmark::State& state) {
    const std::vector<std::string> removed = {path("3.1"), path("Pad3.1"), path("3.2"),
                                              path("Pad3.2")};
    const store::NoteRemoval removal{.category = 3,
                                     .removed = {1, 2},
                                     .count = 5,
                                     .titlesLeft = {"Note 3.0", "Note 3.3", "Note 3.4"}};
    std::string counts;
    std::string titles;
    std::string journal;
    double plainSeconds = 0;
    double inPlaceSeconds = 0;
    for (auto _ : state) {
        fiveNotes().restore();
        auto start = Clock::now();
        store::RemoveNotesAndRenumber(removal);
        state.SetIterationTime(secondsSince(start));
        if (journal.empty()) {
            counts = fileBytes(path(store::kCategoryCountFile));
            titles = fileBytes(store::storePath(store::noteTitleFileName(3)));
            // Names, identities and both versions of the two index files.
            journal.assign(2 * (counts.size() + titles.size()) + 14 * 40, 'j');
        }

        fiveNotes().restore();
        start = Clock::now();
        replacePlainly(store::localPath(store::kJournalFile), journal);
        syncFolder(store::localFolder());
        for (const std::string& file : removed)
            renameOrThrow(file, file + ".removed");
        renameOrThrow(path("3.3"), path("3.1"));
        renameOrThrow(path("Pad3.3"), path("Pad3.1"));
        renameOrThrow(path("3.4"), path("3.2"));
        renameOrThrow(path("Pad3.4"), path("Pad3.2"));
        syncFolder();
        replacePlainly(store::storePath(store::noteTitleFileName(3)), titles);
        replacePlainly(path(store::kCategoryCountFile), counts);
        syncFolder();
        for (const std::string& file : removed)
            ::unlink((file + ".removed").c_str());
        ::unlink(store::localPath(store::kJournalFile).c_str());
        syncFolder(store::localFolder());
        plainSeconds += secondsSince(start);

        fiveNotes().restore();
        start = Clock::now();
        for (const std::string& file : removed)
            ::unlink(file.c_str());
        renameOrThrow(path("3.3"), path("3.1"));
        renameOrThrow(path("Pad3.3"), path("Pad3.1"));
        renameOrThrow(path("3.4"), path("3.2"));
        renameOrThrow(path("Pad3.4"), path("Pad3.2"));
        {
            const int fd = ::open(path(store::kCategoryCountFile).c_str(), O_WRONLY | O_CLOEXEC);
            ::pwrite(fd, counts.data(), counts.size(), 0);
            ::close(fd);
        }
        {
            const int fd =
                ::open(store::storePath(store::noteTitleFileName(3)).c_str(), O_WRONLY | O_CLOEXEC);
            ::pwrite(fd, titles.data(), titles.size(), 0);
            ::close(fd);
        }
        inPlaceSeconds += secondsSince(start);
    }
    state.counters["plain"] = benchmark::Counter(plainSeconds, benchmark::Counter::kAvgIterations);
    state.counters["inPlace"] =
        benchmark::Counter(inPlaceSeconds, benchmark::Counter::kAvgIterations);
    fiveNotes().restore();
}

// Reads and writes have names of their own, "read/..." and "write/...", so that
// ./benchmark can run the reads apart from the flushed writes.
template <typename Function> void add(const char* name, Function function) {
    benchmark::RegisterBenchmark(name, function)->Repetitions(12)->MinTime(0.05);
}

// For a benchmark that times its iterations itself.
template <typename Function> void addManual(const char* name, Function function) {
    benchmark::RegisterBenchmark(name, function)->Repetitions(12)->UseManualTime()->MinTime(0.05);
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = bench::makeTempFolder("dederuv-bench-store");
    const std::string local = bench::makeTempFolder("dederuv-bench-local");
    store::setProgramFolder(folder);
    store::setLocalFolder(local);
    bench::writeNoteStore(3, 5, textLength);
    if (store::ReadNoteText({1, 0}) != longText())
        throw std::runtime_error("the long note did not read back as written");
    if (!sameBytesWritten(writeOptions, optionsRewrites) ||
        !sameBytesWritten(saveNoteFiles, saveRewrites)) {
        std::fprintf(stderr, "a baseline does not write the bytes the store writes\n");
        bench::removeFolder(folder);
        bench::removeFolder(local);
        return 1;
    }
    // Writing the store and the checks above flushed files: the reads that follow
    // would pay for the disk's catching up.
    ::sync();
    ::sleep(1);

    add("read/ReadSetting(AutoSave)", readSettingInt16);
    add("read/open+pread(2)+close", readSettingInt16Baseline);
    add("read/ReadSetting(DefaultFontName)", readSettingText);
    add("read/open+pread(100)+close", readSettingTextBaseline);
    add("read/ReadNoteTitle", readNoteTitle);
    add("read/open+pread(100)+close/title", readNoteTitleBaseline);
    add("read/ReadNoteCount", readNoteCount);
    add("read/open+pread(2)+close/count", readNoteCountBaseline);
    addManual("write/WriteOptions", writeOptionsBench);
    addManual("write/SaveNoteFiles(30000 chars)", saveNoteFilesBench);
    addManual("write/RemoveNotesAndRenumber(2 of 5)", removeTwoOfFive);
    addManual("write/look+SaveNoteFiles(30000 chars)", lookThenSaveBench);
    add("read/ReadNoteText(30000 chars)", readNoteText);
    add("read/open+fstat+read(30002)+close", readNoteTextBaseline);

    const int code = bench::runAndCompare(
        argc, argv,
        {{"ReadSetting, 16-bit record (AutoSave)", "read/ReadSetting(AutoSave)",
          "read/open+pread(2)+close", 1.3},
         {"ReadSetting, text record 20 (DefaultFontName)", "read/ReadSetting(DefaultFontName)",
          "read/open+pread(100)+close", 1.3},
         {"ReadNoteTitle", "read/ReadNoteTitle", "read/open+pread(100)+close/title", 1.3},
         {"ReadNoteCount", "read/ReadNoteCount", "read/open+pread(2)+close/count", 1.3},
         {"WriteOptions, both rewrites flushed", "write/WriteOptions", "write/WriteOptions#plain",
          1.3},
         {"SaveNoteFiles, 30000-character text, flushed", "write/SaveNoteFiles(30000 chars)",
          "write/SaveNoteFiles(30000 chars)#plain", 1.3},
         {"A note window's save: the look for a change made elsewhere, then the save",
          "write/look+SaveNoteFiles(30000 chars)", "write/look+SaveNoteFiles(30000 chars)#plain",
          1.05},
         {"ReadNoteText, 30000-character note", "read/ReadNoteText(30000 chars)",
          "read/open+fstat+read(30002)+close", 1.3},
         {"Deleting notes 1 and 2 of 5, all or nothing", "write/RemoveNotesAndRenumber(2 of 5)",
          "write/RemoveNotesAndRenumber(2 of 5)#plain", 1.3},
         {"  the same against 4 unlinks + 4 renames in place",
          "write/RemoveNotesAndRenumber(2 of 5)", "write/RemoveNotesAndRenumber(2 of 5)#inPlace",
          0}});
    bench::removeFolder(folder);
    bench::removeFolder(local);
    return code;
}

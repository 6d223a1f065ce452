// Feeds every reader of the store arbitrary file contents: each input becomes,
// byte for byte, every store file of a program folder at once (settings, category
// files, a note's attribute and text files), and every reader then reads its
// file. A reader may fail with a StoreError; anything else (a crash, a sanitizer's
// report) is a fault. Texts must also come back to the bytes they were read from:
// what a note window shows is what its next save stores.
//
// Then what a start does with such a folder (counting the notes on disk, taking
// lost titles from the notes' own files, replaying a journal that holds the
// input) and the changes of several files on it (a delete of the notes the
// input's first byte picks, a new note, a category removal), each of which
// must leave the folder all as before or all changed; and a sync engine's
// conflict copies of its files brought in, which must lose no text.
//
// Built for libFuzzer by the DEDERUV_FUZZ option; the store tests replay the
// corpus through the same function.

#include "store/ansi_text.h"
#include "store/category_files.h"
#include "store/category_removal.h"
#include "store/conflict_copies.h"
#include "store/listed_notes_repair.h"
#include "store/new_note.h"
#include "store/note_files.h"
#include "store/note_salvage.h"
#include "store/program_folder.h"
#include "store/remove_notes.h"
#include "store/settings.h"
#include "store/store_change.h"
#include "store/store_error.h"
#include "store/text_form.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr const char* kFiles[] = {store::kSettingsFile,
                                  store::kCategoryCountFile,
                                  store::kCategoryTitleFile,
                                  "Category.1",
                                  "1.0",
                                  "Pad1.0"};

// A folder of its own, in memory where the system has one, removed at exit. The
// path outlives every static object, so the removal can still read it.
std::string* madeFolder(const char* pattern) {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    auto* made = new std::string((base / pattern).string());
    if (!::mkdtemp(made->data()))
        std::abort();
    return made;
}

const std::string& folder();
const std::string& ownFolder();

void removeFolders() {
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
    std::filesystem::remove_all(ownFolder(), ignored);
}

// The program folder.
const std::string& folder() {
    static const std::string* const path = [] {
        std::string* made = madeFolder("dederuv-fuzz-XXXXXX");
        std::atexit(removeFolders);
        return made;
    }();
    return *path;
}

// The folder of this computer's own files, where the journal is.
const std::string& ownFolder() {
    static const std::string* const path = madeFolder("dederuv-fuzz-local-XXXXXX");
    return *path;
}

void writeFile(const char* name, const std::uint8_t* data, std::size_t size) {
    const std::string path = store::storePath(name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || (size > 0 && ::write(fd, data, size) != ssize_t(size)))
        std::abort();
    ::close(fd);
}

template <typename Read> void read(Read&& reader) {
    try {
        reader();
    } catch (const store::StoreError&) {
        // A damaged record is the reader's to report, not a fault.
    }
}

void expect(bool holds) {
    if (!holds)
        __builtin_trap();
}

// The characters of text record k of length L in the bytes, as the store keeps
// them: the stored length, cut short by the end of the file or a zero byte.
std::string_view storedChars(std::string_view bytes, std::size_t k, std::size_t length) {
    const std::size_t at = (k - 1) * length;
    if (at + 2 > bytes.size())
        return {};
    const std::size_t n = std::uint8_t(bytes[at]) | std::size_t(std::uint8_t(bytes[at + 1])) << 8;
    std::string_view chars = bytes.substr(at + 2, std::min(n, bytes.size() - at - 2));
    return chars.substr(0, chars.find('\0'));
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> folderFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

void clearFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        std::filesystem::remove_all(entry.path());
}

// A change either happens whole or leaves every file as it was.
template <typename Change, typename Happened>
void allOrNothing(Change&& change, Happened&& happened) {
    const auto before = folderFiles();
    try {
        change();
    } catch (const store::StoreError&) {
        expect(folderFiles() == before);
        return;
    }
    expect(happened());
}

// The journal's check sum (FNV-1a over every byte), so that a changed journal
// still reads as whole and the replay's own checks are reached.
std::string withCheckSum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= std::uint8_t(c);
        hash *= 1099511628211ull;
    }
    std::string journal(bytes);
    for (int i = 0; i < 8; ++i)
        journal += char(hash >> (8 * i));
    return journal;
}

void replayJournal(std::string_view journal) {
    const std::string path = store::localPath(store::kJournalFile);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << journal;
    const store::InterruptedChange outcome = store::FinishInterruptedChange();
    expect(outcome != store::InterruptedChange::None);
    // Finished, set aside, or (when a file cannot be moved) kept for the next start.
    expect(!std::filesystem::exists(path) || outcome == store::InterruptedChange::Unfinished);
}

void startAndChange(std::string_view bytes) {
    using namespace store;
    read([] { NotesOnDisk(1); });
    for (int n = 0; n < kMaxNotesPerCategory; ++n)
        read([n] { ListedNoteTitle({1, n}); });

    replayJournal(bytes);
    std::string shaped("Dederuv journal 2\n");
    shaped += bytes;
    replayJournal(withCheckSum(shaped));
    // Whatever the replays did, the changes below start from a folder of the
    // input's files once more.
    clearFolder();
    for (const char* name : kFiles)
        writeFile(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());

    const int picked = bytes.empty() ? 1 : std::uint8_t(bytes[0]);
    NoteRemoval removal{.category = 1, .removed = {}, .count = 5, .titlesLeft = {}};
    for (int n = 0; n < 5; ++n) {
        if (picked & (1 << n))
            removal.removed.push_back(n);
        else
            removal.titlesLeft.push_back("left " + std::to_string(n));
    }
    allOrNothing([&] { RemoveNotesAndRenumber(removal); },
                 [&] { return ReadNoteCount(1) == std::int16_t(removal.titlesLeft.size()); });
    allOrNothing(
        [] {
            StoreNewNote({2, 0}, {.caption = "new"}, "new text", "new");
        },
        [] {
            return ReadNoteText({2, 0}) == "new text" && ReadNoteTitle({2, 0}) == "new";
        });
    allOrNothing(
        [] { RemoveEmptyCategory({.category = 1, .categoryCount = 3, .newCategoryCount = 2}); },
        [] {
            return ReadCategoryCount() == 2 && !std::filesystem::exists(localPath(kJournalFile));
        });
}

// A sync engine's copies of the input's files: bringing them in loses no text.
// A copy of a note's text that goes is afterwards in a listed note's text file
// or in a kept file.
void bringInCopies(std::string_view bytes) {
    using namespace store;
    clearFolder();
    for (const char* name : kFiles)
        writeFile(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const std::string stamp = ".sync-conflict-20240105-102233-ABCDEF7";
    for (const std::string& name : {"1" + stamp + ".0", "Category" + stamp + ".itm"})
        writeFile(name.c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // The other computer's text, which no note here holds.
    const std::string textCopy = "Pad1" + stamp + ".0";
    const std::string other = "there: " + std::string(bytes);
    writeFile(textCopy.c_str(), reinterpret_cast<const std::uint8_t*>(other.data()), other.size());

    read([] { RepairListedNotes(); });
    read([] { BringInConflictCopies(); });
    if (std::filesystem::exists(storePath(textCopy)))
        return;
    const std::string_view text = std::string_view(other).ends_with("\r\n")
                                      ? std::string_view(other).substr(0, other.size() - 2)
                                      : std::string_view(other);
    const std::string stored = std::string(text) + "\r\n";
    const auto holds = [](const std::string& file, std::string_view wanted) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {}) == wanted;
    };
    bool held = false;
    // The count is the input's: the store lists no category past its limit, and
    // walking up to 32767 of them made each input take a tenth of a second.
    const int categories = std::min<int>(ListedCategoryCount(), kMaxCategories);
    for (int c = 1; c <= categories; ++c) {
        const int notes = std::min<int>(ListedNoteCount(c), kMaxNotesPerCategory);
        for (int n = 0; n < notes; ++n) {
            const std::string file = storePath(noteTextFileName({c, n}));
            held = held || holds(file, other) || holds(file, stored);
        }
    }
    const std::string kept = storePath(kKeptVersionsFolder);
    if (std::filesystem::is_directory(kept)) {
        for (const auto& entry : std::filesystem::directory_iterator(kept))
            held = held || holds(entry.path().string(), textOfStoredForm(text));
    }
    expect(held);
}

// The text forms on their own: the input as stored bytes reads as a text that is
// stored as the same bytes; as a text, it is stored in a form that reads back as
// it (a byte that is no UTF-8 as '?'), in UTF-16 as in UTF-8; and a start cut to
// fit a room fits it.
void textForms(std::string_view bytes) {
    using namespace store;
    expect(storedForm(textOfStoredForm(bytes)) == bytes);
    const std::string stored = storedForm(bytes);
    const std::string text = textOfStoredForm(stored);
    expect(storedForm(text) == stored);
    if (isValidUtf8(bytes))
        expect(text == bytes);
    std::u16string utf16;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        utf16 += char16_t(std::uint8_t(bytes[i]) | (std::uint8_t(bytes[i + 1]) << 8));
    const std::string fromUtf16 = storedForm(utf16, "");
    expect(storedForm(textOfStoredForm(fromUtf16)) == fromUtf16);
    const std::size_t room = bytes.empty() ? 0 : std::uint8_t(bytes[0]) % 100;
    const std::string_view fitting = fittingStart(text, room);
    expect(text.starts_with(fitting) && storedForm(fitting).size() <= room);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace store;
    setProgramFolder(folder());
    setLocalFolder(ownFolder());
    clearFolder();
    for (const auto& entry : std::filesystem::directory_iterator(ownFolder()))
        std::filesystem::remove_all(entry.path());
    for (const char* name : kFiles)
        writeFile(name, data, size);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    for (const IntSetting s : {Setting::CCTop, Setting::CCLeft, Setting::CCWindowState,
                               Setting::CCWidth, Setting::CCHeight})
        read([s] { ReadSetting(s); });
    for (const FlagSetting s :
         {Setting::AutoSave, Setting::ShowLogo, Setting::RedisplayNotes, Setting::ShowMenus,
          Setting::TrayOnMinimize, Setting::DefaultFontBold, Setting::DefaultFontItalic,
          Setting::ToolbarHints})
        read([s] { ReadSetting(s); });
    read([] { ReadSetting(Setting::ToolbarSize); });
    for (const ColorSetting s : {Setting::ListForeColor, Setting::ListBackColor,
                                 Setting::DefaultForeColor, Setting::DefaultBackColor})
        read([s] { ReadSetting(s); });
    read([] { ReadSetting(Setting::DefaultFontSize); });
    read([] { ReadSetting(Setting::DefaultFontName); });

    read([] { ReadCategoryCount(); });
    for (int c = 1; c <= kMaxCategories; ++c) {
        read([c] { ReadNoteCount(c); });
        read([c] { ReadCategoryTitle(c); });
    }
    for (int n = 0; n < kMaxNotesPerCategory; ++n) {
        read([&] {
            const std::string title = ReadNoteTitle({1, n});
            expect(storedForm(title) == storedChars(bytes, std::size_t(n) + 1, 100));
        });
    }

    for (const NoteIntRecord r : {NoteRecord::PadTop, NoteRecord::PadLeft, NoteRecord::PadWidth,
                                  NoteRecord::PadHeight, NoteRecord::PadWindowState})
        read([r] { ReadNoteAttribute({1, 0}, r); });
    for (const NoteFlagRecord r :
         {NoteRecord::PadOpen, NoteRecord::PadFontBold, NoteRecord::PadFontItalic})
        read([r] { ReadNoteAttribute({1, 0}, r); });
    for (const NoteColorRecord r : {NoteRecord::PadBackColor, NoteRecord::PadForeColor})
        read([r] { ReadNoteAttribute({1, 0}, r); });
    read([] { ReadNoteAttribute({1, 0}, NoteRecord::PadFontSize); });
    for (const NoteTextRecord r :
         {NoteRecord::PadCaption, NoteRecord::PadFontName, NoteRecord::PadStatusText})
        read([r] { ReadNoteAttribute({1, 0}, r); });
    read([] { ReadNoteLook({1, 0}); });

    read([&] {
        const std::string text = ReadNoteText({1, 0});
        expect(storedForm(text) == bytes.substr(0, size - 2));
    });

    textForms(bytes);
    startAndChange(bytes);
    bringInCopies(bytes);
    return 0;
}

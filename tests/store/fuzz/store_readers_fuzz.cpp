// Feeds every reader of the store arbitrary file contents: each input becomes,
// byte for byte, every store file of a program folder at once (settings, category
// files, a note's attribute and text files), and every reader then reads its
// file. A reader may fail with a StoreError; anything else (a crash, a sanitizer's
// report) is a fault. Texts must also come back to the bytes they were read from:
// what a note window shows is what its next save stores.
//
// Built for libFuzzer by the DEDERUV_FUZZ option; the store tests replay the
// corpus through the same function.

#include "store/ansi_text.h"
#include "store/category_files.h"
#include "store/note_files.h"
#include "store/program_folder.h"
#include "store/settings.h"
#include "store/store_error.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr const char* kFiles[] = {store::kSettingsFile, store::kCategoryCountFile,
                                  store::kCategoryTitleFile, "Category.1", "1.0", "Pad1.0"};

// A folder of its own, in memory where the system has one, removed at exit. The
// path outlives every static object, so the removal can still read it.
const std::string& folder() {
    static const std::string* const path = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        auto* made = new std::string((base / "dederuv-fuzz-XXXXXX").string());
        if (!::mkdtemp(made->data()))
            std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder(), ignored);
        });
        return made;
    }();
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace store;
    setProgramFolder(folder());
    for (const char* name : kFiles)
        writeFile(name, data, size);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    for (const IntSetting s :
         {Setting::CCTop, Setting::CCLeft, Setting::CCWindowState, Setting::AutoSave,
          Setting::ShowLogo, Setting::RedisplayNotes, Setting::ShowMenus, Setting::CCWidth,
          Setting::CCHeight, Setting::TrayOnMinimize, Setting::ToolbarSize,
          Setting::DefaultFontBold, Setting::DefaultFontItalic, Setting::ToolbarHints})
        read([s] { ReadSetting(s); });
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
            const std::string title = ReadNoteTitle(1, n);
            expect(toAnsi(title) == storedChars(bytes, std::size_t(n) + 1, 100));
        });
    }

    for (const NoteIntRecord r :
         {NoteRecord::PadTop, NoteRecord::PadLeft, NoteRecord::PadWidth, NoteRecord::PadHeight,
          NoteRecord::PadOpen, NoteRecord::PadWindowState, NoteRecord::PadFontBold,
          NoteRecord::PadFontItalic})
        read([r] { ReadNoteAttribute(1, 0, r); });
    for (const NoteColorRecord r : {NoteRecord::PadBackColor, NoteRecord::PadForeColor})
        read([r] { ReadNoteAttribute(1, 0, r); });
    read([] { ReadNoteAttribute(1, 0, NoteRecord::PadFontSize); });
    for (const NoteTextRecord r :
         {NoteRecord::PadCaption, NoteRecord::PadFontName, NoteRecord::PadStatusText})
        read([r] { ReadNoteAttribute(1, 0, r); });
    read([] { ReadNoteLook(1, 0); });

    read([&] {
        const std::string text = ReadNoteText(1, 0);
        expect(toAnsi(text) == bytes.substr(0, size - 2));
    });
    return 0;
}

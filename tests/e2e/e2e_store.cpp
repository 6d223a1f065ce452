// The end-to-end tests' store, written and checked through the store itself:
//
//   e2e_store write FOLDER NOTES LENGTH
//       a store as an earlier run leaves it: the first run's settings, one
//       category, NOTES notes titled "Note 1", "Note 2", ... open side by side,
//       each with its own text of LENGTH characters;
//   e2e_store check FOLDER NOTES LENGTH
//       what a person would find at the next start after any stop: every note
//       there, each file whole, each text the one written or the one typing
//       makes of it (its last character replaced by a letter a to z).
//       Prints what is wrong and fails;
//   e2e_store kill-in-save FOLDER PID MICROSECONDS
//       kills the process PID with SIGKILL as it saves a note's text: once a file
//       whose name begins with "Pad" is next opened or made in FOLDER, up to
//       MICROSECONDS later.

#include "store/category_files.h"
#include "store/note_files.h"
#include "store/program_folder.h"
#include "store/settings.h"
#include "store/store_error.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <random>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kFontName = "DejaVu Sans";
constexpr const char* kStatusText = "Created on 3/7/97";

std::string noteTitle(int n) {
    return "Note " + std::to_string(n + 1);
}

// Lines that tell the notes and their places apart, with CR LF breaks; the text
// never ends inside a break.
std::string noteText(int n, int length) {
    std::string text;
    for (int line = 1; int(text.size()) < length; ++line)
        text += "Note " + std::to_string(n + 1) + ", line " + std::to_string(line) +
                ": milk eggs bread and the invoice\r\n";
    text.resize(std::size_t(length));
    if (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.back() = '.';
    return text;
}

void write(int notes, int length) {
    using namespace store;
    WriteSetting(Setting::CCWindowState, 0);
    WriteCCPlace(0, 0);
    WriteCCSize(6345, 4000);
    WriteListColors({.back = kSystemWindowBackground, .fore = kSystemWindowText});
    WriteDefaultColors({.back = kSystemWindowBackground, .fore = kSystemWindowText});
    WriteOptions({.autoSave = true,
                  .showLogo = false,
                  .redisplayNotes = true,
                  .showMenus = true,
                  .trayOnMinimize = true,
                  .toolbarSize = store::ToolbarSize::Large,
                  .toolbarHints = true,
                  .fontSize = 8.25f,
                  .fontName = kFontName});
    WriteCategoryTitle(1, "Category 1");
    WriteCategoryCount(1);
    for (int n = 0; n < notes; ++n) {
        WriteNoteTitle({1, n}, noteTitle(n));
        SaveNoteFiles({1, n},
                      {.top = 4500,
                       .left = std::int16_t(150 + n * 4200),
                       .width = 3900,
                       .height = 3600,
                       .openFlag = store::Flag::On,
                       .backColor = 0x0080FFFF,
                       .foreColor = kSystemWindowText,
                       .fontSize = 10.0f,
                       .caption = noteTitle(n),
                       .fontName = kFontName,
                       .statusText = kStatusText},
                      noteText(n, length));
    }
    WriteNoteCount(1, std::int16_t(notes));
}

class Check {
public:
    void expect(bool holds, const std::string& what) {
        if (!holds) {
            std::printf("%s\n", what.c_str());
            m_failed = true;
        }
    }
    // Runs a read that must not fail.
    template <typename Read> void reads(const std::string& what, Read&& read) {
        try {
            expect(read(), what);
        } catch (const store::StoreError& error) {
            expect(false, what + ": " + error.what());
        }
    }
    bool failed() const { return m_failed; }

private:
    bool m_failed = false;
};

long fileSize(const std::string& name) {
    struct stat info {};
    if (::stat(store::storePath(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return long(info.st_size);
}

std::string fileBytes(const std::string& name) {
    std::ifstream in(store::storePath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool check(int notes, int length) {
    using namespace store;
    Check c;
    // The readers make a missing file; whether each is there is looked at first.
    for (const char* name : {kSettingsFile, kCategoryCountFile, kCategoryTitleFile, "Category.1"})
        c.expect(fileSize(name) > 0, std::string(name) + " is missing or empty");
    for (int n = 0; n < notes; ++n) {
        c.expect(fileSize(noteAttributeFileName({1, n})) == 1400,
                 noteAttributeFileName({1, n}) +
                     " is not the 1400 bytes of a whole attribute file");
        c.expect(fileSize(noteTextFileName({1, n})) == length + 2,
                 noteTextFileName({1, n}) + " is not the " + std::to_string(length + 2) +
                     " bytes of a whole text file");
    }
    if (c.failed())
        return false;

    c.expect(fileSize(kSettingsFile) == 2000, "CC.pos is not its 2000 bytes");
    c.reads("settings", [] {
        return ReadSetting(Setting::DefaultFontName) == kFontName &&
               store::flagRecord(ReadSetting(Setting::AutoSave)) == -1 &&
               ReadSetting(Setting::CCWidth) > 0;
    });
    c.reads("categories", [&] {
        return ReadCategoryCount() == 1 && ReadCategoryTitle(1) == "Category 1" &&
               ReadNoteCount(1) == notes;
    });
    for (int n = 0; n < notes; ++n) {
        const std::string which = noteTitle(n) + ": ";
        c.reads(which + "title", [&] { return ReadNoteTitle({1, n}) == noteTitle(n); });
        c.reads(which + "attributes", [&] {
            return ReadNoteAttribute({1, n}, NoteRecord::PadCaption) == noteTitle(n) &&
                   ReadNoteAttribute({1, n}, NoteRecord::PadFontName) == kFontName &&
                   ReadNoteAttribute({1, n}, NoteRecord::PadStatusText) == kStatusText &&
                   store::flagRecord(ReadNoteAttribute({1, n}, NoteRecord::PadOpen)) == -1 &&
                   ReadNoteAttribute({1, n}, NoteRecord::PadWidth) > 0 &&
                   ReadNoteAttribute({1, n}, NoteRecord::PadHeight) > 0;
        });
        const std::string bytes = fileBytes(noteTextFileName({1, n}));
        const std::string written = noteText(n, length);
        const char last = bytes[std::size_t(length - 1)];
        c.expect(bytes.ends_with("\r\n") &&
                     bytes.compare(0, std::size_t(length - 1), written, 0,
                                   std::size_t(length - 1)) == 0 &&
                     (last == written.back() || (last >= 'a' && last <= 'z')),
                 which + "the text is neither the one written nor one typed");
    }
    return !c.failed();
}

// Returns false when no save began within ten seconds; the process is killed then
// all the same.
bool killInSave(const std::string& folder, pid_t pid, int microseconds) {
    const int watcher = ::inotify_init1(IN_CLOEXEC);
    const bool watching =
        watcher >= 0 && ::inotify_add_watch(watcher, folder.c_str(), IN_CREATE | IN_OPEN) >= 0;
    bool seen = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    alignas(inotify_event) char buffer[4096];
    while (watching && !seen && std::chrono::steady_clock::now() < end) {
        pollfd ready{watcher, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        const ssize_t got = ::read(watcher, buffer, sizeof buffer);
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && std::string_view(event->name).starts_with("Pad"))
                seen = true;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    if (seen && microseconds > 0) {
        std::mt19937 random(std::random_device{}());
        ::usleep(useconds_t(std::uniform_int_distribution<int>(0, microseconds)(random)));
    }
    ::kill(pid, SIGKILL);
    return seen;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "kill-in-save")
        return killInSave(args[1], pid_t(std::stoi(args[2])), std::stoi(args[3])) ? 0 : 1;
    if (args.size() != 4 || (args[0] != "write" && args[0] != "check")) {
        std::fprintf(stderr, "usage: e2e_store write|check FOLDER NOTES LENGTH\n"
                             "       e2e_store kill-in-save FOLDER PID MICROSECONDS\n");
        return 2;
    }
    store::setProgramFolder(args[1]);
    const int notes = std::stoi(args[2]);
    const int length = std::stoi(args[3]);
    if (args[0] == "write") {
        write(notes, length);
        return 0;
    }
    return check(notes, length) ? 0 : 1;
}

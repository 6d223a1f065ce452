/*
 * Builds the on-disk data the benchmarks start from. A caller makes a temporary folder and points
 * the store at a program folder, since writeNoteStore writes through the store's own functions and
 * takes no path. Titles and texts are computed from the category and note numbers alone, so
 * repeated runs get the same content and a caller can recompute what was stored.
 */
#include "store_image.h"

#include "store/category_files.h"
#include "store/note_files.h"
#include "store/settings.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace bench {

std::string makeTempFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer; afterwards the string holds the name of the folder it created.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    return pattern;
}

void removeFolder(const std::string& folder) {
    // With an error code passed in, file system errors are dropped instead of thrown, which
    // matters because ~Folders calls this and an exception leaving a destructor would end the
    // program.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string sampleText(int length, int seed) {
    static const char* const words[] = {"milk",     "eggs",    "bread",   "call",   "Anna",
                                        "about",    "the",     "meeting", "on",     "Tuesday",
                                        "remember", "to",      "water",   "plants", "and",
                                        "pay",      "invoice", "#1042",   "before", "noon."};
    constexpr int wordCount = int(sizeof words / sizeof *words);
    std::string text;
    // The loop can overshoot by at most 9 characters: from length - 1, a CR LF and the longest
    // word, of 8 letters.
    text.reserve(std::size_t(length) + 16);
    int line = 0;
    // Unsigned arithmetic wraps by definition, so a given seed yields the same words on each run.
    unsigned state = 12345u + unsigned(seed) * 7919u;
    while (int(text.size()) < length) {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short cycles, so the word is picked from
        // the higher ones.
        const std::string word = words[(state >> 16) % wordCount];
        // Lines hold at most 64 characters: at 56, "meeting" still fits (56 + 1 + 7 = 64), at 57
        // it starts a new line.
        if (line > 0 && line + 1 + int(word.size()) > 64) {
            text += "\r\n";
            line = 0;
        } else if (line > 0) {
            text += ' ';
            ++line;
        }
        text += word;
        line += int(word.size());
    }
    text.resize(std::size_t(length));
    // The cut may fall between CR and LF; overwriting the lone CR keeps the length exact.
    if (!text.empty() && text.back() == '\r')
        text.back() = '.';
    return text;
}

std::string categoryTitle(int c) {
    static const char* const titles[] = {"Category 1", "Home", "Work"};
    // Categories count from 1 and the titles repeat: 4 is "Category 1" again, while 0 would index
    // before the array.
    return titles[(c - 1) % 3];
}

std::string noteTitle(store::NoteId id) {
    return "Note " + std::to_string(id.category) + "." + std::to_string(id.note);
}

std::string noteText(store::NoteId id, int length) {
    // Seeds differ while a category has at most ten notes; (1, 10) and (2, 0) both give 20 and so
    // the same words.
    return sampleText(length, id.category * 10 + id.note);
}

void writeNoteStore(int categories, int notesPerCategory, int (*textLength)(store::NoteId),
                    bool open) {
    using namespace store;
    WriteSetting(Setting::CCWindowState, 0);
    WriteCCPlace(1500, 3000);
    WriteCCSize(6000, 4500);
    WriteListColors({.back = 0x00C0FFFF, .fore = kSystemWindowText});
    WriteDefaultColors({.back = kSystemWindowBackground, .fore = kSystemWindowText});
    WriteOptions({.autoSave = true,
                  .showLogo = true,
                  .redisplayNotes = true,
                  .showMenus = true,
                  .trayOnMinimize = true,
                  .toolbarSize = store::ToolbarSize::Large,
                  .toolbarHints = true,
                  .fontSize = 8.25f,
                  .fontName = "DejaVu Sans"});

    WriteCategoryCount(std::int16_t(categories));
    for (int c = 1; c <= categories; ++c) {
        WriteCategoryTitle(c, categoryTitle(c));
        for (int n = 0; n < notesPerCategory; ++n) {
            const std::string title = noteTitle({c, n});
            WriteNoteTitle({c, n}, title);
            // Five columns of 3600 twips (240 pixels), one row per category below
            // the Control Center.
            const auto left = std::int16_t(150 + n * 3600);
            // Positions must fit in 16 bits: the last that do are note 9 (left 32550) and category
            // 9 (top 30600).
            const auto top = std::int16_t(6600 + (c - 1) * 3000);
            SaveNoteFiles({c, n},
                          {.top = top,
                           .left = left,
                           .width = 3300,
                           .height = 2400,
                           .openFlag = store::flagOf(open),
                           .backColor = 0x0080FFFF,
                           .fontSize = 10.0f,
                           .caption = title,
                           .fontName = "DejaVu Sans",
                           .statusText = "Created on 3/7/97"},
                          noteText({c, n}, textLength({c, n})));
        }
        // Written for zero notes too, which gives an empty category with no note files.
        WriteNoteCount(c, std::int16_t(notesPerCategory));
    }
}

} // namespace bench

/*
 * Lays down a small store of notes and reads it back as one string, so that a test can compare the
 * whole state at once. writeNotes derives the contents of each note from its title, and shown()
 * relies on that to tell whether the files under a number belong to the title listed there.
 */
#include "listed_notes.h"

#include "store/category_files.h"
#include "store/kept_deletes.h"
#include "store/note_files.h"
#include "store/store_error.h"

#include <algorithm>
#include <filesystem>
#include <vector>

using namespace store;

void ListedNotesTest::writeNotes(int category, int count, const std::string& prefix) const {
    // Counts already written are kept, so categories can be filled one after the other. Five notes
    // in category 2 put the bytes 5, 0 at offset 10; a count must fit in one byte.
    Bytes counts = exists("Category.itm") ? readFile("Category.itm") : Bytes(40, 0);
    put(counts, std::size_t(category - 1) * 10, {std::uint8_t(count), 0});
    put(counts, 30, {2, 0});
    writeFile("Category.itm", counts);
    Bytes titles;
    for (int n = 0; n < count; ++n) {
        const std::string title = prefix + std::to_string(n);
        const std::string name = std::to_string(category) + "." + std::to_string(n);
        putText(titles, std::size_t(n) * 100, title);
        writeText(name, title + " attributes");
        writeText("Pad" + name, title + " text");
    }
    writeFile("Category." + std::to_string(category), titles);
}

void ListedNotesTest::writeText(const std::string& name, const std::string& text) const {
    writeFile(name, Bytes(text.begin(), text.end()));
}

std::string ListedNotesTest::textOf(const std::string& name) const {
    if (!exists(name))
        return "(none)";
    const Bytes bytes = readFile(name);
    return std::string(bytes.begin(), bytes.end());
}

// Titles are joined by commas, with "!" after one whose files don't match it, then the strays:
// "a0,a2! stray: Pad1.2".
std::string ListedNotesTest::shown(int category) const {
    std::vector<std::string> owned = {"Category.itm", "Category.1", "Category.2"};
    // Both categories count as owners, whichever is shown, or the other one's notes would be
    // strays.
    for (int c = 1; c <= 2; ++c) {
        const int notes = ReadNoteCount(c);
        for (int n = 0; n < notes; ++n) {
            const std::string name = std::to_string(c) + "." + std::to_string(n);
            owned.insert(owned.end(), {name, "Pad" + name});
        }
    }
    std::string result;
    const int count = ReadNoteCount(category);
    for (int n = 0; n < count; ++n) {
        const std::string title = ReadNoteTitle({category, n});
        const std::string name = std::to_string(category) + "." + std::to_string(n);
        const std::string text = textOf("Pad" + name);
        bool own =
            textOf(name) == title + " attributes" && (text == title + " text" || text == "(none)");
        // Files the store has rewritten may no longer match byte for byte, so its own readers
        // decide. If they throw, the note keeps its "!".
        if (!own && exists(name) && exists("Pad" + name)) {
            try {
                own = ReadNoteAttribute({category, n}, NoteRecord::PadCaption) == title &&
                      ReadNoteText({category, n}) == title + " text";
            } catch (const StoreError&) {
            }
        }
        result += (n ? "," : "") + title + (own ? "" : "!");
    }
    std::string stray;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
        const std::string name = entry.path().filename().string();
        // The kept deletes have tests of their own.
        if (name == store::kKeptDeletesFolder && entry.is_directory())
            continue;
        if (std::find(owned.begin(), owned.end(), name) == owned.end())
            stray += " " + name;
    }
    return stray.empty() ? result : result + " stray:" + stray;
}

void ListedNotesTest::clearFolder() const {
    for (const auto& folder : {m_folder, m_local}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove_all(entry.path());
    }
}

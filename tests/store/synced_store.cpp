/*
 * Builds whole note stores from raw bytes and turns a store back into text that tests can compare.
 * The write methods lay out each file record by record with put and putText, and writeListed
 * combines them into a consistent store. For checking, listed reads through the store's own
 * functions and names files that belong to no note, while files takes a plain snapshot of the
 * folder.
 */
#include "synced_store.h"

#include "store/category_files.h"
#include "store/guarded.h"
#include "store/note_files.h"
#include "store/note_salvage.h"
#include "store/record_file.h"

#include <filesystem>
#include <set>

using namespace store;

namespace {

// Records are numbered from 1, so record 3 of length 2 starts at byte 4.
std::size_t recordAt(int record, int length) {
    return std::size_t(record - 1) * std::size_t(length);
}

std::string noteName(store::NoteId id) {
    return std::to_string(id.category) + "." + std::to_string(id.note);
}

} // namespace

void SyncedStoreTest::writeCounts(const std::vector<int>& counts, const std::string& name) const {
    Bytes index;
    // Each category's count goes into the record of its own number. Only the low byte is written,
    // so counts have to stay below 256.
    for (std::size_t c = 0; c < counts.size(); ++c)
        put(index, recordAt(int(c) + 1, kIntegerRecordLength), {std::uint8_t(counts[c]), 0});
    put(index, recordAt(kCategoryCountRecord, kIntegerRecordLength),
        {std::uint8_t(counts.size()), 0});
    writeFile(name, index);
}

void SyncedStoreTest::writeCategoryTitles(const std::vector<std::string>& titles) const {
    Bytes file;
    for (std::size_t c = 0; c < titles.size(); ++c)
        putText(file, recordAt(int(c) + 1, kCategoryTitleRecordLength), titles[c]);
    writeFile(kCategoryTitleFile, file);
}

void SyncedStoreTest::writeTitles(int category, const std::vector<std::string>& titles,
                                  const std::string& name) const {
    Bytes file;
    // Notes are numbered from 0 but records from 1, so the title of note 0 is in record 1.
    for (std::size_t n = 0; n < titles.size(); ++n)
        putText(file, recordAt(int(n) + 1, kStringRecordLength), titles[n]);
    writeFile(name.empty() ? "Category." + std::to_string(category) : name, file);
}

void SyncedStoreTest::writeAttributes(const std::string& name, const std::string& caption) const {
    Bytes file;
    // B8 0B is 3000 with the low byte first.
    put(file, recordAt(NoteRecord::PadWidth.record, kIntegerRecordLength), {0xB8, 0x0B});
    put(file, recordAt(NoteRecord::PadHeight.record, kIntegerRecordLength), {0xB8, 0x0B});
    // Text and number records share this file but are placed by different record lengths, so each
    // record number has to go with the length of its own kind.
    putText(file, recordAt(NoteRecord::PadCaption.record, kStringRecordLength), caption);
    putText(file, recordAt(NoteRecord::PadFontName.record, kStringRecordLength), "Arial");
    writeFile(name, file);
}

void SyncedStoreTest::writeNoteText(const std::string& name, const std::string& text) const {
    const std::string bytes = text + "\r\n";
    writeFile(name, Bytes(bytes.begin(), bytes.end()));
}

// Writes the note's two files but not its entry in the counts or the title file; writeListed adds
// those.
void SyncedStoreTest::writeNote(store::NoteId id, const std::string& title) const {
    writeAttributes(noteName(id), title);
    writeNoteText("Pad" + noteName(id), title + " text");
}

void SyncedStoreTest::writeListed(const std::vector<int>& counts) const {
    writeCounts(counts);
    for (std::size_t c = 0; c < counts.size(); ++c) {
        std::vector<std::string> titles;
        for (int n = 0; n < counts[c]; ++n) {
            // Titles are the category's letter and the note's number: {2, 1} gives a0 and a1 in
            // category 1 and b0 in category 2.
            titles.push_back(std::string(1, char('a' + c)) + std::to_string(n));
            writeNote({int(c) + 1, n}, titles.back());
        }
        writeTitles(int(c) + 1, titles);
    }
}

// Gives "title=text" for each note, with commas between notes and " | " between categories, then
// any stray names after " files:".
std::string SyncedStoreTest::listed() const {
    std::set<std::string> owned = {"Category.itm", "Category.Ino", "CC.pos"};
    std::string result;
    const int categories = ListedCategoryCount();
    for (int c = 1; c <= categories; ++c) {
        owned.insert("Category." + std::to_string(c));
        result += c > 1 ? " | " : "";
        const int notes = ListedNoteCount(c);
        for (int n = 0; n < notes; ++n) {
            // Stays in the result when reading the text throws, since the assignment is then never
            // reached.
            std::string text = "(no text)";
            tryStep([&] { text = ReadNoteText({c, n}); });
            result += (n ? "," : "") + ListedNoteTitle({c, n}) + "=" + text;
            owned.insert({noteName({c, n}), "Pad" + noteName({c, n})});
        }
    }
    std::string stray;
    // Goes into subfolders too, and a subfolder itself counts as stray, because no owned name
    // matches it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder)) {
        const std::string name = entry.path().lexically_relative(m_folder).string();
        if (!owned.count(name))
            stray += " " + name;
    }
    return stray.empty() ? result : result + " files:" + stray;
}

// Keyed by relative path in a sorted map, so two snapshots compare equal whatever order the folder
// is read in.
std::map<std::string, std::string> SyncedStoreTest::files() const {
    std::map<std::string, std::string> all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder)) {
        const Bytes bytes = entry.is_regular_file()
                                ? readFile(entry.path().lexically_relative(m_folder).string())
                                : Bytes();
        all[entry.path().lexically_relative(m_folder).string()] =
            entry.is_regular_file() ? std::string(bytes.begin(), bytes.end()) : "(folder)";
    }
    return all;
}

#pragma once

#include "store_fixture.h"

#include "store/note_id.h"

#include <map>
#include <string>
#include <vector>

// A store as two computers and a sync engine leave it, built from the byte
// layout: notes with a caption and a text of their own, title and count files,
// and the engine's conflict copies of any of them under the names it gives.
class SyncedStoreTest : public StoreTest {
public:
    // Category.itm: the note counts of categories 1, 2, ... and their number.
    void writeCounts(const std::vector<int>& counts,
                     const std::string& name = "Category.itm") const;
    // Category.Ino: the titles of categories 1, 2, ...
    void writeCategoryTitles(const std::vector<std::string>& titles) const;
    // A note title file's entries.
    void writeTitles(int category, const std::vector<std::string>& titles,
                     const std::string& name = {}) const;
    // An attribute file holding `caption` (and a place), named as a note's or as given.
    void writeAttributes(const std::string& name, const std::string& caption) const;
    // A text file: `text` then CR LF.
    void writeNoteText(const std::string& name, const std::string& text) const;
    // Note n of category c: caption `title`, text "<title> text".
    void writeNote(store::NoteId id, const std::string& title) const;
    // Categories of notes titled "a0", "a1", ... ("b0", ... in category 2), listed.
    void writeListed(const std::vector<int>& counts) const;

    // What the Control Center lists: per category "title=text" of each note, the
    // categories apart by " | "; then every file no listed note or index owns.
    std::string listed() const;
    std::map<std::string, std::string> files() const;
};

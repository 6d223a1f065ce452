#pragma once

#include "store_fixture.h"

#include <string>

// A store of notes whose files tell where they came from, and what a start lists
// of it: for the tests of changes that move, remove and add notes' files.
class ListedNotesTest : public StoreTest {
public:
    // Category c (1 or 2) with notes titled "<prefix>0", "<prefix>1", ...; each
    // note's attribute file holds "<title> attributes" and its text file
    // "<title> text", so a moved file shows which note it came from.
    void writeNotes(int category, int count, const std::string& prefix) const;
    void writeText(const std::string& name, const std::string& text) const;
    // "(none)" for a file that is not there.
    std::string textOf(const std::string& name) const;

    // What a start lists for the category: its notes' titles in order, "!" after
    // one whose files are not its own (a note the store wrote itself is its own
    // when its caption is its title and its text "<title> text"). Then every
    // file in the folder that no listed note owns ("stray:"), which after a start
    // is a note lost or a left-over.
    std::string shown(int category) const;

    // Empties the program folder and the local folder.
    void clearFolder() const;
};

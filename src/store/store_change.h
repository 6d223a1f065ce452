#pragma once

#include "store_error.h"

#include <optional>
#include <string>
#include <vector>

namespace store {

// A change of the store that touches more than one file (deleting notes,
// removing a category, writing a new note) is made through a journal, so that
// an end of the program half-way (a kill, a power cut) never leaves one note's
// files under another's number or a title listed without its note.
//
// Before the first file is touched, the journal names every file the change
// moves, replaces or deletes, with what each holds now (its identity on the
// disk, or for the small index files their bytes before and after), and is
// flushed. A start that finds it reads from the folder how far the change had
// come and finishes it, or finishes putting it back when it was being undone.
// A journal that does not describe the folder as it is (damaged, written for
// other files, or the store changed since) is set aside and left alone.
//
// The journal is in the local folder (program_folder.h), this computer's own;
// the files it names are in the program folder.
inline constexpr const char* kJournalFile = "Category.jnl";
// Where a journal that does not match the store is put, in the local folder, so
// that nothing is done with it and a person can still look at it.
inline constexpr const char* kSetAsideJournalFile = "Category.jnl.not-replayed";

// A file of the change could not be moved or written: everything done so far
// was put back. `fileName` is the file that failed.
class StoreChangeError : public StoreError {
public:
    StoreChangeError(const std::string& what, std::string fileName, std::string reason = {})
        : StoreError(what, std::move(reason)), m_fileName(std::move(fileName)) {}
    const std::string& fileName() const { return m_fileName; }

private:
    std::string m_fileName;
};

class StoreChange {
public:
    // The steps run in the order they are added: every move first, then the
    // replaced files, then the removed files go.

    // Renames a file; one that is not there is left out.
    void move(const std::string& from, const std::string& to);
    // Takes a file away: it is moved aside and deleted once the change is
    // complete. One that is not there is left out.
    void remove(const std::string& name);
    // Gives a small file (an index file) new bytes, or deletes it (nullopt).
    void replace(const std::string& name, std::optional<std::string> bytes);

    // Makes the change, all or nothing. Throws StoreChangeError with the store as
    // it was; when even putting back fails, the journal stays for the next start.
    void commit() const;

private:
    friend struct ChangePlanner;
    struct Move {
        std::string from;
        std::string to;
    };
    struct Replacement {
        std::string name;
        std::optional<std::string> bytes;
    };
    std::vector<Move> m_moves;
    std::vector<Replacement> m_replacements;
    std::vector<std::string> m_removed;
};

// What a start did with a journal it found.
enum class InterruptedChange {
    None,      // there was no journal
    Finished,  // the change was completed, or put back as it was being
    SetAside,  // the journal did not match the store and was renamed
    Unfinished // a file could not be moved now: the journal stays for the next start
};

// Run at start, before anything reads the store and before the new files of
// interrupted saves are cleared away (a new note's files wait under those names).
InterruptedChange FinishInterruptedChange();

// The name a file taken away by a change has until the change is complete: the
// file's name, this computer's mark and ".removed" ("Pad1.2.laptop.removed").
std::string setAsideFileName(const std::string& fileName);

} // namespace store

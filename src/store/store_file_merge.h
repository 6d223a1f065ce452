#pragma once

#include "note_files.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// A store file other than a note's text, merged with a sync engine's conflict
// copy of it one record at a time: `file` is the version the engine kept in the
// folder, `copy` the whole version it set aside.
//
// The store keeps no common ancestor of the two, and every computer that reads
// the copy must write the same bytes (or the engine sees a clash of its own), so
// what stands for the ancestor is a record's untouched value: the value a fresh
// store holds (an empty title, "Category <c>", a setting as a first start writes
// it, a note record as a new note gets it from the settings), or no record at
// all. For each record where the two differ:
//   - one side untouched: the other side's value, which someone set;
//   - both set, each in its own way (a clash): the file's value, and the copy's
//     is kept or told as each merge below says.
// A record that cannot be read counts as untouched; bytes outside the records
// are the file's.

// CC.pos. The Control Center's place, size and state keep the file's on a clash
// unsaid; the other settings are told by group.
enum class SettingsGroup { ListColors, NewNoteLook, Options };
struct SettingsMerge {
    std::string merged;
    // Groups where a setting clashed, in this order, each once.
    std::vector<SettingsGroup> clashed;
};
SettingsMerge MergeSettingsFile(std::string_view file, std::string_view copy);

// Category.Ino. A title retitled on both sides holds both, "<file's> / <copy's>",
// for the user to choose from; where that does not fit the record, the file's
// stays and the copy's is told.
struct CategoryTitleClash {
    int category = 0;
    // The title the file now holds.
    std::string title;
    // The copy's title when it did not fit beside the file's; empty when the
    // title holds both.
    std::string notTaken;
};
struct CategoryTitlesMerge {
    std::string merged;
    std::vector<CategoryTitleClash> clashed;
};
// The separator of the two titles of a category retitled on both sides.
inline constexpr std::string_view kBothTitlesSeparator = " / ";
CategoryTitlesMerge MergeCategoryTitles(std::string_view file, std::string_view copy);

// A note's attribute file "<c>.<n>"; `untouched` holds what a new note gets. The
// window's place, size, state, open flag and the creation text keep the file's
// on a clash unsaid: they say where a window was, not what the note is.
struct NoteAttributesMerge {
    std::string merged;
    // A colour or the font clashed.
    bool lookClashed = false;
    // The copy's caption, when the two sides titled the note each its own way:
    // the caller keeps it as a note of its own.
    std::optional<std::string> otherCaption;
};
NoteAttributesMerge MergeNoteAttributes(std::string_view file, std::string_view copy,
                                        const NoteRecords& untouched);

// A note title file "Category.<c>". The title list only indexes the notes: each
// entry takes the side that agrees with the caption in its note's attribute
// file (`captions[n]`, nothing where the note has none), which an attribute
// file's own merge has settled. Where neither agrees, the rule above, and on a
// clash the file's, and the copy's title is given back for the caller to keep:
// both computers retitled a note that no window held open, which writes the
// title list alone.
struct OtherNoteTitle {
    int note = 0;
    std::string title;
};
struct NoteTitlesMerge {
    std::string merged;
    std::vector<OtherNoteTitle> otherTitles;
};
NoteTitlesMerge MergeNoteTitles(std::string_view file, std::string_view copy,
                                const std::vector<std::optional<std::string>>& captions);

} // namespace store

#pragma once

#include "note_id.h"

#include <optional>
#include <string>
#include <string_view>

namespace store {

// A sync engine keeps the version of a file that lost a clash beside it, under a
// name of its own, its words put before the original's extension (from its last
// dot: "Pad1.3" is "Pad1" and ".3"):
//   Syncthing             <base>.sync-conflict-<YYYYMMDD>-<HHMMSS>[-<device>]<ext>
//   Nextcloud, ownCloud   <base> (conflicted copy [<user> ]<date> <time>)<ext>
//   older ownCloud        <base>_conflict-<YYYYMMDD>-<HHMMSS><ext>
//   Dropbox               <base> (<computer>'s conflicted copy <YYYY-MM-DD>[ (<n>)])<ext>
struct ConflictCopyName {
    // The store file it is a copy of ("Pad1.3", "Category.itm").
    std::string original;
    // What tells one clash from another: the engine's words between the base and
    // the extension. Copies of one note's two files from one clash share it.
    std::string tag;
};

// The copy's original and tag, when `name` is an engine's conflict copy of a
// store file (settings, category count or titles, a note title file, a note's
// attribute or text file); nothing for any other name.
std::optional<ConflictCopyName> ParseConflictCopyName(std::string_view name);

// Whether two copies' tags are of one clash: the same tag, or Syncthing's of the
// same device stamped a moment apart (it stamps each copy with the moment it set
// the file aside, so the two files of one note may be a second apart).
bool SameClash(std::string_view a, std::string_view b);

// What a store file's name says: the note of an attribute file "<c>.<n>", of a
// text file "Pad<c>.<n>", the category of a note title file "Category.<c>".
std::optional<NoteId> NoteOfAttributeFile(std::string_view name);
std::optional<NoteId> NoteOfTextFile(std::string_view name);
// Of a note's window keeping file "Win<c>.<n>" (note_keeping.h).
std::optional<NoteId> NoteOfKeepingFile(std::string_view name);
std::optional<int> CategoryOfNoteTitleFile(std::string_view name);

} // namespace store

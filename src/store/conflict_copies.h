#pragma once

#include "other_version.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// A sync engine keeps the version of a file that lost a clash beside it, under
// a name of its own: Syncthing as "<base>.sync-conflict-<date>-<time>-<device><ext>",
// Nextcloud's client as "<base> (conflicted copy <date> <time>)<ext>", where <ext>
// is the original name from its last dot ("Pad1.3": "Pad1" and ".3").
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

// Brings in the conflict copies of store files in the program folder, each once.
// The listed notes are repaired first (RepairListedNotes); a note whose files
// clashed is listed under its own caption. A copy of a note's text file that a
// listed note already holds goes; any other becomes a note of its own, or a
// kept file (KeepOtherVersion, kFromConflictCopy), with the records of the
// attribute file's copy from the same clash, or of the note's attribute file,
// or a new note's, and only then goes. Copies of the other store files hold no
// note text and go. A copy that cannot be read or kept stays, with its
// attribute file's copy, for the next time. Returns what was kept, in the
// order of the copies' names.
//
// A folder without conflict copies costs one listing and is left as it is.
std::vector<KeptVersion> BringInConflictCopies();

} // namespace store

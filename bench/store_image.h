#pragma once

#include "store/note_id.h"

#include <string>

namespace bench {

// A fresh, empty folder under the system's temporary folder; removed again by
// removeFolder.
std::string makeTempFolder(const char* prefix);
void removeFolder(const std::string& folder);

// A note text of exactly `length` characters in the text box form: lines of
// words with CR LF breaks, never ending inside a break.
std::string sampleText(int length, int seed = 0);

// Writes, through the store, a store as an earlier run leaves it in the current
// program folder: settings with auto-save, the logo and "redisplay notes" on,
// `categories` categories of `notesPerCategory` notes, laid out side by side on
// a 1280x1024 screen, open (to be shown again at the next start) or closed. Note
// (c, n) is titled "Note c.n" and has a text of `textLength({c, n})` characters
// from sampleText.
void writeNoteStore(int categories, int notesPerCategory, int (*textLength)(store::NoteId),
                    bool open = true);

// What writeNoteStore stores for category c and note (c, n).
std::string categoryTitle(int c);
std::string noteTitle(store::NoteId id);
std::string noteText(store::NoteId id, int length);

} // namespace bench

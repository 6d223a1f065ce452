#pragma once

#include "notes/note_search.h"

#include <vector>

class NoteWindow;

// Every note the Control Center lists, in every category, as the search reads
// it: through the store, or, for a note open in a window, the window's text with
// the typing not saved yet. A note whose files cannot be read is searched by its
// title alone.
std::vector<SearchedNote> ReadSearchedNotes();

// The words of the last search, which F3 in a note goes on with.
const QStringList& lastSearchWords();
void setLastSearchWords(const QStringList& words);

// Selects the note window's next match of the last search after its selection,
// from the top again after the last one. Nothing without a match.
void SelectNextMatch(NoteWindow& window);
// Selects the first match of the words in the window's text and shows it.
void SelectFirstMatch(NoteWindow& window, const QStringList& words);

#pragma once

#include "store/note_files.h"

#include <QString>

#include <cstdint>

class Pad;

// Writes the note shown in the window back to its files, with the given open flag
// (kShowAgain or kClosedByUser). A window that is minimised or maximised keeps the
// note's stored normal place and size.
void SaveNoteWindow(Pad* window, store::Flag openFlag);
// The same save with the caption, font and status text given: the window's own
// place, state, colours and text, the rest as `look` has it.
void SaveNoteWindowAs(Pad* window, store::Flag openFlag, const store::StoredNoteLook& look);

// A note window's text as a save takes it (Pad::textToStore: the box's document
// text, or the text file's own) for the store, converted in one pass while it is
// written. The view lives as long as the string it was made of.
inline store::NoteText storedNoteText(const QString& documentText) {
    return std::u16string_view(QStringView(documentText).utf16(), std::size_t(documentText.size()));
}

#pragma once

#include "store/note_files.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class NoteWindow;

// What a save of the window writes: its records, with the given open flag
// (kShowAgain or kClosedByUser), and its text (NoteWindow::textToStore). A window
// that is minimised or maximised keeps the note's stored normal place and size.
// The caption, font and status text are the ones `look` gives; the rest is
// the window's own place, state, colours and text.
struct NoteWindowContent {
    store::NoteRecords records;
    QString text;
};
NoteWindowContent noteWindowContent(NoteWindow* window, store::Flag openFlag,
                                    const store::StoredNoteLook& look);
// The window's own caption and font, with the status text the store holds.
store::StoredNoteLook noteWindowLook(NoteWindow* window);
// The same, with the status text the note's attribute file holds in `attributes`:
// for a caller that has just read them.
store::StoredNoteLook noteWindowLook(NoteWindow* window,
                                     const std::optional<std::string>& attributes);

// A note window's text as a save takes it (NoteWindow::textToStore: the box's document
// text, or the text file's own) for the store, converted in one pass while it is
// written. The view lives as long as the string it was made of.
inline store::NoteText storedNoteText(const QString& documentText) {
    return std::u16string_view(QStringView(documentText).utf16(), std::size_t(documentText.size()));
}

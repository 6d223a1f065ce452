#pragma once

#include "store/note_files.h"

#include <QString>

#include <cstddef>
#include <string_view>

// A note window's text as a save takes it (NoteWindow::textToStore: the box's
// document text, or the text file's own) for the store, converted in one pass
// while it is written. The view lives as long as the string it was made of.
inline store::NoteText storedNoteText(const QString& documentText) {
    return std::u16string_view(QStringView(documentText).utf16(), std::size_t(documentText.size()));
}

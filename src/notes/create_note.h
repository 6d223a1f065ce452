#pragma once

#include "store/note_files.h"

#include <QDate>
#include <QString>

#include <cstdint>

class ControlCenter;

namespace platform {
class MultiLineTextBox;
}

using store::kNewNoteSize;

// Stores a new note (title, attribute file, text file, then the
// count) and opens its window in the top-left corner. The caller has appended the
// title to the Control Center's list and made sure the category has room. When
// the text is what a dialog's box holds (textBox->text()), the window takes that
// box's document once the note is stored, rather than building its own of the
// same text (MultiLineTextBox::takeTextOf); the box is then left empty.
void CreateNote(store::NoteId id, const QString& text, const QString& title,
                platform::MultiLineTextBox* textBox = nullptr);

// What the dialogs that write new notes do with an entry: list what the store
// holds (notes another computer added among it), append the title to the
// Control Center's list and store it under the number the store gives
// (NewNoteNumber). When the category has no number free, or the store refuses
// the note, nothing claims a note that is not stored: the title leaves the list
// again and a message says so. Returns whether the note was stored.
bool CreateListedNote(ControlCenter& controlCenter, int category, const QString& text,
                      const QString& title, platform::MultiLineTextBox* textBox = nullptr);

// "Created on " and the date as month/day/two-digit year, without leading zeros.
QString creationText(const QDate& date);

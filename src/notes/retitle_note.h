#pragma once

#include "store/note_id.h"

#include <QString>

#include <optional>
#include <string>

class ControlCenter;

// Gives the note the title: in the note title file, in the Control
// Center's list and as the caption of the note's open window. The note's own
// attribute file takes the new caption at the window's next save. The store is
// written first: when it refuses the title, nothing changes and the store error
// goes on to the caller.
void RetitleNote(ControlCenter& controlCenter, const QString& title, store::NoteId id);

// A note as the retitling dialog read it when it showed it: its entry in the
// note title file (the list's title when the entry cannot be read) and the
// caption its attribute file holds.
struct NoteAsRead {
    store::NoteId id;
    QString title;
    std::optional<std::string> caption;
};
NoteAsRead ReadNoteForRetitle(store::NoteId id, const QString& listedTitle);

// The note's title entry or caption changed since it was read, or the note is
// no longer there (its number at or beyond the stored count): another computer
// changed it in the shared program folder, and a new title would be written
// over that change. A record that cannot be read now is left to the write.
bool ChangedSinceRead(const NoteAsRead& asRead);

#pragma once

class ControlCenter;

// Brings back the notes of the last delete still kept, each at the end of its
// category, or of one the user chooses where its own has no room; a note that
// finds no room stays kept, and the user is told. The list then shows the store,
// the first note back selected. Nothing kept, it does nothing.
void UndoLastDelete(ControlCenter& controlCenter);

#pragma once

class ControlCenter;

// Deletes the notes selected in the Control Center's list after asking, and moves
// the later notes of the category down into their places: files, open windows,
// the list, the stored count and titles.
void DeleteSelectedNotes(ControlCenter& controlCenter);

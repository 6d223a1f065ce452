#pragma once

#include <QString>

class ControlCenter;

// Gives note n of category c the title t: in the note title file, in the Control
// Center's list and as the caption of the note's open window. The note's own
// attribute file takes the new caption at the window's next save. The store is
// written first: when it refuses the title, nothing changes and the store error
// goes on to the caller.
void RetitleNote(ControlCenter& controlCenter, const QString& title, int category, int note);

#pragma once

#include <QFont>

namespace platform {

// The font the dialogs are laid out for, as the earlier version's dialogs were:
// "MS Sans Serif" at 8.25 points, whose line is 195 twips high and whose letters
// are 90 twips wide on average; the places and sizes of every control in twips
// fit it. Where the desktop gives another font for that name, its line must fit
// too, and a wider one is narrowed (by its stretch) until its letters are no
// wider, so that every caption fits the control it was laid out for.
QFont dialogFont();

// The same font in bold, for the prompts and version lines that stand out.
QFont boldDialogFont();

// Gives a control that shows a font the user chose (a sample, a note's text) the
// plain width of that font, whatever a dialog's narrowed font around it has.
void useUnstretchedFont(QWidget* control);

} // namespace platform

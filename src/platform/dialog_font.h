#pragma once

#include <QFont>

namespace platform {

// The font the dialogs are laid out for, as the earlier version's dialogs were:
// their places and sizes in twips fit this font.
QFont dialogFont();

// The same font in bold, for the prompts and version lines that stand out.
QFont boldDialogFont();

} // namespace platform

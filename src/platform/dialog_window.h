#pragma once

#include <Qt>

class QDialog;

namespace platform {

// The window flags of every dialog of the program: a title bar with a close box
// and nothing else. Qt passes them on to the window manager as the Motif hints,
// which tell it the window offers neither minimising nor maximising; every
// dialog also has a fixed size, which tells the window managers that go by the
// size hints instead that it cannot be maximised. Without these a window manager
// adds both buttons, which cut the caption of a narrow dialog short.
inline constexpr Qt::WindowFlags kDialogWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
    Qt::MSWindowsFixedSizeDialogHint;

// What closing a dialog does: destroy it, or only hide it for its owner to read
// (a dialog kept on its caller's stack must not be destroyed by its close).
enum class OnDialogClose { Unload, Keep };

// What every dialog's constructor does first, the dialog having been made with
// kDialogWindowFlags: joins the loaded windows, unloads on close when asked, and
// takes the dialog font its controls are laid out for.
void startDialog(QDialog* dialog, OnDialogClose onClose);

} // namespace platform

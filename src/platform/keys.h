#pragma once

#include <Qt>

class QKeyEvent;

namespace platform {

// The key codes of the program's Ctrl key scheme: the classic virtual-key codes
// (Ctrl 17, Enter 13, Escape 27, Delete 46, A-Z 65-90, 0-9 48-57, F1-F24 112-135,
// the number pad 96-111). Keys typed with Shift give the code of their key
// ("!" gives 49 on a US layout). A key without a code gives 0.
int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
int virtualKeyCode(const QKeyEvent* event);

} // namespace platform

#pragma once

#include <cstdint>

// -1 while the Ctrl key counts as held for the program's Ctrl+letter commands; a
// letter clears it before its command runs, so one press of Ctrl serves one command.
// Shared by every window that takes the Ctrl keys (see keySchemeKeyDown).
inline std::int16_t CtrlPressed = 0;

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyCtrl = 17;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyDelete = 46;

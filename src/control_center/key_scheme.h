#pragma once

#include <cstdint>
#include <string_view>

// -1 while the Ctrl key counts as held for the program's Ctrl+letter commands; a
// letter clears it before its command runs, so one press of Ctrl serves one command.
// Shared by every window that takes the Ctrl keys.
inline std::int16_t CtrlPressed = 0;

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyCtrl = 17;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyDelete = 46;

// The command letters of a note's text and of the new-note title box.
inline constexpr std::string_view kNoteCommandLetters = "DMNOPST";

// A key down on a control that takes part in the scheme with the command letters
// `letters` (capitals): Ctrl arms the scheme, and one of the letters while it is
// armed disarms it and is returned as the command to run. Returns 0 otherwise.
inline int ctrlSchemeKeyDown(int keyCode, std::string_view letters) {
    if (keyCode == kKeyCtrl) {
        CtrlPressed = -1;
        return 0;
    }
    if (CtrlPressed != -1 || keyCode < 'A' || keyCode > 'Z' ||
        letters.find(char(keyCode)) == std::string_view::npos)
        return 0;
    CtrlPressed = 0;
    return keyCode;
}

inline void ctrlSchemeKeyUp(int keyCode) {
    if (keyCode == kKeyCtrl)
        CtrlPressed = 0;
}

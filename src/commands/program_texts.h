#pragma once

// Texts and limits that windows of several folders share: the program's title
// and the limits of what a note holds.

inline constexpr const char* kProgramTitle = "Dederuv";

// A note's text and title, as typed or stored.
inline constexpr int kMaxNoteTextLength = 30000;
inline constexpr int kMaxNoteTitleLength = 95;
inline constexpr int kMaxCategoryTitleLength = 45;

// The Control Center's place could not be stored; the reason follows. Told once,
// until storing it succeeds again.
inline constexpr const char* kPlaceNotStoredText =
    "Dederuv could not store the place of its Control Center: %1.";

// The program folder cannot be written at start: the folder, then the reason.
inline constexpr const char* kFolderUnusableText =
    "Dederuv cannot keep notes in its folder\r\n%1\r\nbecause it cannot write there: %2.\r\n"
    "Dederuv is ending.";

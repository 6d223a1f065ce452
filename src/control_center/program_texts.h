#pragma once

// Texts and limits that windows of several folders share: the captions by which
// windows find one another in the list of loaded windows, and the limits of
// what a note holds.

inline constexpr const char* kProgramTitle = "Dederuv";

// Captions that identify a window to the others.
inline constexpr const char* kNewNoteCaption = "Writing Jotlet...";
inline constexpr const char* kImportCaption = "Opening text file...";
inline constexpr const char* kFontDialogCaption = "Adjusting Font Settings...";

// A note's text and title, as typed or stored.
inline constexpr int kMaxNoteTextLength = 30000;
inline constexpr int kMaxNoteTitleLength = 95;
inline constexpr int kMaxCategoryTitleLength = 45;

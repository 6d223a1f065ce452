#pragma once

#include "commands/program_texts.h"

// The import wizard's and the export dialog's own texts and limits.

// The import wizard's caption, by which the Open command finds the open one.
inline constexpr const char* kImportCaption = "Opening text file...";
inline constexpr const char* kExportCaption = "Saving Dederuv...";

// A text file larger than a note's text can be is not imported.
inline constexpr long long kMaxImportFileSize = kMaxNoteTextLength;

// The import wizard's status box.
inline constexpr const char* kNoFileSelected = "No file selected";
// After a change of folder: the same with a full stop.
inline constexpr const char* kNoFileSelectedInFolder = "No file selected.";
inline constexpr const char* kFileTooLarge = "This file is to large";
// "Filename:", the file's name, a line break and "File verified".
inline constexpr const char* kFileReadPrefix = "Filename:";
inline constexpr const char* kFileVerified = "File verified";
// "Can not open file:", a line break and the file's name.
inline constexpr const char* kCannotOpenFile = "Can not open file:";

// Done while the chosen category holds as many notes as it can: the category's
// title, then that number. The wizard stays open with its text.
inline constexpr const char* kCategoryFullText =
    "The category \"%1\" already holds %2 notes, as many as a category can hold.\r\n"
    "Choose another category for this note, or make room in this one, then press Done again.";

// A drive whose volume cannot be read: "Drive ", its mount point, then this.
inline constexpr const char* kDriveNotReadyTitle = "Device not ready or present";
inline constexpr const char* kDriveNotReadyPrefix = "Drive ";
inline constexpr const char* kDriveNotReadySuffix =
    " not ready... Please insert disk and try again.";

// The characters a file name cannot have, and what typing one says.
inline constexpr const char* kForbiddenNameCharacters = "\\/:*?\"<>|";
inline constexpr const char* kNameErrorTitle = "Name Error";
inline constexpr const char* kNameErrorText = "A file name can not have any \\/:*?\"<>|\r"
                                              "Please delete character and continue.";

// A note's title proposed as a file name: what stands for each character a name
// cannot have (and each control character), and the name of a note whose title
// is dots only.
inline constexpr char kNameReplacement = '-';
inline constexpr const char* kPlainFileName = "Jotlet";

inline constexpr const char* kOverwriteTitle = "File already exists";
inline constexpr const char* kOverwriteQuestion = "Overwrite existing file?";
inline constexpr const char* kWriteFailedText =
    "Error occurred while trying to close file, please retry.";

// OK with a file name longer than the file system takes, titled kNameErrorTitle.
// The dialog stays on the note for the user to shorten the name.
inline constexpr const char* kNameTooLongText =
    "This file name is too long: a file name can hold at most 255 bytes, which is 255 plain "
    "letters, or fewer when it has accented letters or other signs.\r\n"
    "Please shorten the name and press OK again.";

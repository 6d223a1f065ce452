#pragma once

#include "startup/local_folder_choice.h"

#include <QString>

// The program's text when no folder of this computer's own can be made for the
// program folder: the folder tried, then the reason.
inline constexpr const char* kLocalFolderUnusableText =
    "Dederuv cannot keep the files of this computer in\r\n%1\r\nbecause it cannot write "
    "there: %2.\r\nDederuv is ending.";

// Finds or makes the folder of this computer's own files for the program folder
// (local_folder_choice.h) and gives it to the store. When there is none, the user
// is told, with the folder and the reason, and the result is false: without it
// no change of several files could be made safely, and the program ends.
bool PrepareLocalFolder(const QString& programFolder,
                        const LocalFolderPlaces& places = localFolderPlaces());

// Readies the program folder before anything else runs: removes what interrupted
// saves and exports on this computer left behind, then makes sure notes can be
// kept there, that is, the text file of a note of the greatest length can be
// written. When it cannot (a folder that is read-only or has no room), the user
// is told, with the folder and the reason, and the result is false: the program
// then ends rather than run with nothing kept. What other computers sharing the
// folder left in it is theirs and stays as it is.
bool PrepareProgramFolder();

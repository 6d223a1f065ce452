#pragma once

#include <QString>

// Where the program keeps its files. A copy keeps them in the folder of its
// executable, so that a copy unpacked anywhere has its notes beside it and the
// files of the earlier version can simply be dropped in. An installed copy (an
// executable under /usr, whoever runs it) and a copy that cannot write its folder
// keep them in the user's data folder instead: $XDG_DATA_HOME/dederuv, or
// ~/.local/share/dederuv when that is unset.

// The user's own folder for the program's files, whether or not it exists yet.
QString userProgramFolder();

// The folder the files are kept in, for an executable in executableFolder; looks
// at the folders only, changes nothing.
QString programFolderFor(const QString& executableFolder);

// As programFolderFor, and makes the user's folder when that is the one chosen
// and it is not there yet (readable by its owner only: the notes are private).
// When it cannot be made, the folder is returned all the same: the start then
// finds it cannot keep notes there and says so.
QString chooseProgramFolder(const QString& executableFolder);

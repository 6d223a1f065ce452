#pragma once

#include <QString>

// Where this computer keeps its own files for a program folder: the lock, the
// journal of a change under way, the record of an unfinished export. The program
// folder may be shared with other computers by a sync engine, and none of these
// may reach another computer: a lock that arrived from there would keep every
// start here out, a journal would be replayed here on top of what had synced.
//
// The folder is $XDG_STATE_HOME/dederuv/<host>-<key> (~/.local/state when
// XDG_STATE_HOME is unset or not absolute), <host> being this computer's mark
// (store/computer_mark.h) and <key> the program folder's (platform/folder_key.h):
// one per computer and program folder, even where two computers share a home.
// Without a home that can be used, /var/tmp/dederuv-<uid>/<host>-<key>, which
// survives a restart as a journal must. Either is made readable by its owner only
// and refused when it is anyone else's; never the program folder.

// The places the folder may go, from the environment; a test gives its own.
struct LocalFolderPlaces {
    // The state folder, or empty when there is no usable home.
    QString stateHome;
    // This user's folder in the system's folder of files kept over a restart.
    QString fallback;
};
LocalFolderPlaces localFolderPlaces();

// The name of the folder of this computer's files for the program folder.
QString localFolderName(const QString& programFolder);

struct LocalFolder {
    // The folder, made and checked; empty when no place could be used.
    QString path;
    // Then: the first folder tried, and why it could not be used.
    QString tried;
    QString reason;
};

// Makes (or finds) the folder in the first place that serves.
LocalFolder chooseLocalFolder(const QString& programFolder,
                              const LocalFolderPlaces& places = localFolderPlaces());

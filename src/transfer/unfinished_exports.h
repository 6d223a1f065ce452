#pragma once

#include <QString>

// An export writes its file under a passing name in the target's folder and then
// renames it into place. A kill between the two would leave the note's text in the
// user's folder under that name, so each passing name is written down in a small
// file in the local folder (this computer's own) before the file is made, and crossed out once it
// is gone. What is still written down is removed at the next export or start.
// The record is opened as a store file is, never waited on nor followed; a FIFO,
// folder or link in its place is moved aside to Export.jnl.not-replayed, as it is.

// The passing name of a file being exported into `folder`; a new one each call.
QString unfinishedExportPath(const QString& folder);

// Writes the passing file's path down, before the file is made. False when the
// record cannot be written.
bool recordUnfinishedExport(const QString& path);

// The recorded passing file is gone (renamed into place or removed).
void forgetUnfinishedExports();

// Removes every recorded passing file that is still there, then the record. Only
// a plain file with a passing name is removed, never what a link points to.
void RemoveUnfinishedExports();

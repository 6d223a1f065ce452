#pragma once

#include <QString>

// How the desktop runs this program again, at login or when a session comes
// back: by its name when that name, looked up on PATH, leads to this very
// executable (the package's /usr/bin link), so an entry written today still
// works after an upgrade moves the package's files; by its absolute path
// otherwise (a build tree, a copy of its own).
QString programCommand();

// The same for the executable at `executable` and the folders of `path`
// (PATH's form, folders split by ':').
QString programCommandFor(const QString& executable, const QString& path);

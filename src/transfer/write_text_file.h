#pragma once

#include <QString>

// The longest file name the file systems take, in the bytes the system names
// files in (UTF-8): an "€" takes three of them.
inline constexpr int kMaxFileNameBytes = 255;

// Whether a file name (no folder) is short enough for the file system.
bool fitsFileName(const QString& name);

// Writes the text and CR LF to the file at path, in Windows-1252 or UTF-8 as
// exportedBytes chooses.
// When anything stands under that name (a file, or a link, even one that points
// nowhere) it asks first, and writes nothing on No. The text goes into a new file
// beside the target that then takes its name, so that a write that fails half-way
// leaves the target as it was; a link under the name is replaced itself, never
// followed out of the folder. Shows its own message when the write fails and
// never passes a failure on.
void WriteTextFile(const QString& path, const QString& text);

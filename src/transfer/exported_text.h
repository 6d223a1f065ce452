#pragma once

#include <QByteArray>
#include <QString>

// The bytes of an exported note's file for its text, ending in CR LF. A text
// Windows-1252 holds is written in Windows-1252, which the earlier version and
// the editors of its day read, unless those bytes would pass for UTF-8 and read
// back as other characters; any other text in UTF-8 after a byte order mark,
// which editors that would take a file for Windows-1252 read as UTF-8 (and which
// makes the earlier version's import store the text as this program stores it).
// The import reads either back as the text (decodeImportedText).
QByteArray exportedBytes(const QString& text);

#pragma once

#include <QStringView>

// How much of its record's room a title takes as the store keeps it: one byte a
// character when Windows-1252 holds it, else its UTF-8 bytes (the record's mark
// aside). The note and category title boxes count their maximum this way, so
// that a title typed in any script fits its fixed-size record, and the window's
// caption is always what the record holds.
qsizetype storedTitleLength(QStringView text);

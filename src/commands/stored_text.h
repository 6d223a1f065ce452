#pragma once

#include <QString>

// What the store gives back of a text: each character Windows-1252 cannot hold
// becomes "?". The text boxes of note texts and of note and category titles take
// it as their insert filter, so that what the user sees is what the next start
// brings back, and a note window's caption always matches its stored title.
QString storableText(const QString& text);

#pragma once

#include <QString>

namespace store {
struct KeptVersion;
}

// Tells the user where the other version of the note `title` went (a sync
// engine's conflict copy when there is no title): a note of its own, or a text
// file in the folder of kept versions (told once per run).
void TellKeptVersion(const QString& title, const store::KeptVersion& kept);

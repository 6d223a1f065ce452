#pragma once

#include <QDate>
#include <QString>

// Stores a new note n of category c (title, attribute file, text file, then the
// count) and opens its window in the top-left corner. The caller has appended the
// title to the Control Center's list and made sure the category has room.
void CreateNote(int category, int note, const QString& text, const QString& title);

// "Created on " and the date as month/day/two-digit year, without leading zeros.
QString creationText(const QDate& date);

#pragma once

#include <QByteArray>
#include <QString>

// Reading a text file for the import wizard: whole, and only when it is no larger
// than a note's text may be, both in bytes and as the note would hold it, with
// CR LF line breaks.
struct ImportedFile {
    enum class Outcome { Read, TooLarge, CannotOpen };
    Outcome outcome = Outcome::CannotOpen;
    QString text;
};

ImportedFile readImportedFile(const QString& path);

// A file's bytes as text: UTF-8, the system's encoding, when they are valid UTF-8
// (a byte order mark at the start is dropped); otherwise Windows-1252, the encoding
// of the text files of the program's earlier version.
QString decodeImportedText(const QByteArray& bytes);

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// What the folder and file lists show of a folder: its subfolders and its regular
// files, hidden ones too, each by name, in the order the file system gives them. A
// symbolic link counts as what it points at; other kinds of file (pipes, sockets,
// devices) are left out, for opening one could wait for ever.
struct FolderEntries {
    QStringList folders;
    QStringList files;
};

// nullopt when the folder cannot be opened or read.
std::optional<FolderEntries> readFolder(const QString& folder);

// Sorts names as the lists show them: letters in either case together, and of two
// names that differ only in case, the one with capitals first.
void sortNames(QStringList& names);

} // namespace platform

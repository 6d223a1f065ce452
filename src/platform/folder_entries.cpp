/*
 * Reads a folder with opendir and readdir and puts each entry under folders or files by the type
 * the directory reports, asking stat only where that type does not settle it. Sorting is a
 * separate step, so a caller can filter the names first.
 */
#include "folder_entries.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

enum class Kind { Folder, File, Other };

Kind kindOf(int folderFd, const dirent& entry) {
    switch (entry.d_type) {
    case DT_DIR:
        return Kind::Folder;
    case DT_REG:
        return Kind::File;
    case DT_LNK:
    case DT_UNKNOWN:
        break;
    default:
        return Kind::Other;
    }
    struct stat info {};
    // Flags of 0 follow a link to its target; a link that points at nothing fails here and is left
    // out.
    if (::fstatat(folderFd, entry.d_name, &info, 0) != 0)
        return Kind::Other;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    return S_ISREG(info.st_mode) ? Kind::File : Kind::Other;
}

} // namespace

std::optional<FolderEntries> readFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return std::nullopt;
    FolderEntries entries;
    bool failed = false;
    for (;;) {
        // readdir gives null both at the end and on an error. Only errno tells them apart, and an
        // earlier call may have left a value in it.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            failed = errno != 0;
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        switch (kindOf(::dirfd(dir), *entry)) {
        case Kind::Folder:
            entries.folders.append(QFile::decodeName(entry->d_name));
            break;
        case Kind::File:
            entries.files.append(QFile::decodeName(entry->d_name));
            break;
        case Kind::Other:
            break;
        }
    }
    ::closedir(dir);
    if (failed)
        return std::nullopt;
    return entries;
}

void sortNames(QStringList& names) {
    // Each name folded once, not at every comparison.
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(std::size_t(names.size()));
    for (QString& name : names)
        keyed.emplace_back(name.toCaseFolded(), std::move(name));
    // Pairs compare by folded name, then by the name itself: "Readme" and "readme" tie on the
    // first, and "R" (82) sorts before "r" (114).
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    for (auto& [folded, name] : keyed)
        names.append(std::move(name));
}

} // namespace platform

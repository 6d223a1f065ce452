/*
 * Asks the disk anew at each call which regular files the program folder holds, whether a name in
 * it is taken, and what bytes a file has.
 */
#include "folder_listing.h"

#include "program_folder.h"
#include "store_error.h"
#include "store_file_open.h"

#include <dirent.h>
#include <limits>
#include <sys/stat.h>

namespace store {

std::set<std::string> ListStoreFiles() {
    std::set<std::string> files;
    DIR* dir = ::opendir(programFolder().c_str());
    if (!dir)
        return files;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        bool regular = entry->d_type == DT_REG;
        // Some file systems leave the type out of a listing; only then is the file itself asked,
        // at one more call a name.
        if (entry->d_type == DT_UNKNOWN)
            regular = isRegularFileAt(storePath(name));
        if (regular)
            files.insert(name);
    }
    ::closedir(dir);
    return files;
}

bool StoreNameTaken(const std::string& fileName) {
    struct stat info {};
    // lstat sees the link itself, so a link to nowhere counts as taken too.
    return ::lstat(storePath(fileName).c_str(), &info) == 0;
}

std::optional<std::string> ReadStoreFileBytesOrFail(const std::string& fileName) {
    // No limit: the whole file as it was when it was opened.
    return readStoreFileStart(storePath(fileName), std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> ReadStoreFileBytes(const std::string& fileName) {
    try {
        return ReadStoreFileBytesOrFail(fileName);
    } catch (const StoreError&) {
        return std::nullopt;
    }
}

} // namespace store

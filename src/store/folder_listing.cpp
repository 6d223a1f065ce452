#include "folder_listing.h"

#include "program_folder.h"
#include "read_fully.h"
#include "store_error.h"
#include "store_file_open.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

std::set<std::string> ListStoreFiles() {
    std::set<std::string> files;
    DIR* dir = ::opendir(programFolder().c_str());
    if (!dir)
        return files;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            regular = ::lstat(storePath(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
        }
        if (regular)
            files.insert(name);
    }
    ::closedir(dir);
    return files;
}

bool StoreNameTaken(const std::string& fileName) {
    struct stat info {};
    return ::lstat(storePath(fileName).c_str(), &info) == 0;
}

std::optional<std::string> ReadStoreFileBytesOrFail(const std::string& fileName) {
    const std::string path = storePath(fileName);
    struct stat info {};
    const int fd = openStoreFile(path, O_RDONLY, &info);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throwSystemError("cannot open", path);
    }
    std::string bytes(std::size_t(info.st_size), '\0');
    const long got = readFully(fd, bytes.data(), bytes.size());
    const int readError = errno;
    ::close(fd);
    if (got < 0) {
        errno = readError;
        throwSystemError("cannot read", path);
    }
    bytes.resize(std::size_t(got));
    return bytes;
}

std::optional<std::string> ReadStoreFileBytes(const std::string& fileName) {
    try {
        return ReadStoreFileBytesOrFail(fileName);
    } catch (const StoreError&) {
        return std::nullopt;
    }
}

} // namespace store

#include "replace_file.h"

#include "changed_look.h"
#include "computer_mark.h"
#include "program_folder.h"
#include "read_fully.h"
#include "store_error.h"
#include "store_file_open.h"
#include "write_fully.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace store {

namespace {

struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Writes the bytes to a new file at `path`, flushed to the disk, with the given
// permissions or, without them, those a new store file gets. A file of that name
// left by an earlier attempt goes first, so that the new one is made afresh rather
// than followed somewhere else (O_EXCL, O_NOFOLLOW).
void writeNewFile(const std::string& path, std::string_view bytes,
                  std::optional<mode_t> permissions) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throwSystemError("cannot remove", path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        throwSystemError("cannot create", path);
    if (permissions && ::fchmod(fd, *permissions) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(path.c_str());
        errno = error;
        throwSystemError("cannot set the permissions of", path);
    }
    writeNewFileAndClose(fd, bytes, path);
}

// Whether the file holds exactly these bytes; one that cannot be read does not.
bool holds(const std::string& path, std::string_view bytes) {
    const FileDescriptor file{
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0)
        return false;
    return readsExactly(file.fd, bytes);
}

void syncFolder(const std::string& folder) {
    const FileDescriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0)
        throwSystemError("cannot open", folder);
    // Some file systems cannot flush a folder at all; the files themselves are
    // on the disk by then.
    if (::fsync(dir.fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        throwSystemError("cannot flush", folder);
}

// Puts `bytes` in the file at `path` by way of a new file at `newPath`.
bool replaceAt(const std::string& path, const std::string& newPath, std::string_view bytes) {
    // A folder, FIFO, device or link with the file's name is a damaged store
    // file the user may want to look at: the save fails rather than put a file
    // in its place (or, for a link, write beside what it points to).
    checkReplaceableStoreFile(path);
    std::optional<mode_t> permissions;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        if (std::size_t(old.st_size) == bytes.size() && holds(path, bytes))
            return false;
        permissions = old.st_mode & 07777;
    }
    writeNewFile(newPath, bytes, permissions);
    lookChanged(newPath,
                permissions
                    ? ReplacedLook{.present = true, .size = old.st_size, .modified = old.st_mtim}
                    : ReplacedLook{});
    if (std::rename(newPath.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(newPath.c_str());
        errno = error;
        throwSystemError("cannot replace", path);
    }
    return true;
}

} // namespace

std::string unfinishedSaveName(const std::string& fileName) {
    return markedName(fileName, kUnfinishedSuffix);
}

bool replaceFile(const std::string& fileName, std::string_view bytes) {
    return replaceAt(storePath(fileName), storePath(unfinishedSaveName(fileName)), bytes);
}

bool replaceLocalFile(const std::string& fileName, std::string_view bytes) {
    // The local folder is this computer's alone: its new versions need no mark.
    return replaceAt(localPath(fileName), localPath(fileName + std::string(kUnfinishedSuffix)),
                     bytes);
}

void writeUnfinishedSave(const std::string& fileName, std::string_view bytes) {
    writeNewFile(storePath(unfinishedSaveName(fileName)), bytes, std::nullopt);
}

void syncProgramFolder() {
    syncFolder(programFolder());
}

void syncLocalFolder() {
    syncFolder(localFolder());
}

void CheckProgramFolderWritable(std::size_t size) {
    const std::string path = storePath(unfinishedSaveName(kCheckFileName));
    writeNewFile(path, std::string(size, '\0'), std::nullopt);
    ::unlink(path.c_str());
}

} // namespace store

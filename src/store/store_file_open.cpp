#include "store_file_open.h"

#include "read_fully.h"
#include "store_error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace store {

namespace {

// O_NONBLOCK only matters for what is no regular file; O_NOCTTY keeps a
// terminal from becoming the program's own.
constexpr int kSafeFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISLNK(mode))
        return "a symbolic link";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "something other";
}

[[noreturn]] void throwNotAFile(const std::string& path, mode_t mode) {
    const std::string reason = path + " is " + kindOf(mode) + ", not a file";
    throw StoreError("cannot use " + reason, reason);
}

// After a failed open: what is in the way, when something is, else errno's reason.
[[noreturn]] void throwOpenFailure(const std::string& path) {
    const int error = errno;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        throwNotAFile(path, info.st_mode);
    errno = error;
    throwSystemError("cannot open", path);
}

int checked(int fd, const std::string& path, struct stat& info) {
    if (fd < 0) {
        if (errno == ENOENT)
            return -1;
        throwOpenFailure(path);
    }
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        throwSystemError("cannot read", path);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throwNotAFile(path, info.st_mode);
    }
    return fd;
}

} // namespace

int openStoreFile(const std::string& path, int accessMode, struct stat* info) {
    struct stat own {};
    return checked(::open(path.c_str(), accessMode | kSafeFlags), path, info ? *info : own);
}

int openOrCreateStoreFile(const std::string& path, int accessMode, mode_t createMode) {
    // Without O_CREAT first: the file is nearly always there, and opening to
    // create costs more than a plain opening.
    const int fd = openStoreFile(path, accessMode);
    if (fd >= 0)
        return fd;
    // O_EXCL: a name taken meanwhile is not opened unchecked.
    const int created =
        ::open(path.c_str(), accessMode | O_CREAT | O_EXCL | kSafeFlags, createMode);
    if (created >= 0)
        return created;
    if (errno == EEXIST) {
        const int again = openStoreFile(path, accessMode);
        if (again >= 0)
            return again;
    }
    throwOpenFailure(path);
}

void checkReplaceableStoreFile(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return;
        throwSystemError("cannot look at", path);
    }
    if (!S_ISREG(info.st_mode))
        throwNotAFile(path, info.st_mode);
}

std::optional<std::string> readStoreFileStart(const std::string& path, std::size_t limit) {
    struct stat info {};
    const int fd = openStoreFile(path, O_RDONLY, &info);
    if (fd < 0)
        return std::nullopt;
    // The size only sizes the buffer: a file that grows meanwhile is read no further.
    std::string bytes(std::min(limit, std::size_t(info.st_size)), '\0');
    const long got = readFully(fd, bytes.data(), bytes.size());
    const int error = errno;
    ::close(fd);
    if (got < 0) {
        errno = error;
        throwSystemError("cannot read", path);
    }
    bytes.resize(std::size_t(got));
    return bytes;
}

bool isRegularFileAt(const std::string& path, Links links) {
    struct stat info {};
    const int looked =
        links == Links::Followed ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    return looked == 0 && S_ISREG(info.st_mode);
}

} // namespace store

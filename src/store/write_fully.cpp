/*
 * Puts a whole buffer into a descriptor with as many write calls as it takes; the new-file variant
 * builds on that and unlinks the file when writing, flushing or closing fails.
 */
#include "write_fully.h"

#include "store_error.h"

#include <cerrno>
#include <unistd.h>

namespace store {

void writeFully(int fd, std::string_view bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            throwSystemError("cannot write", path);
        }
        // After 3 of 10 bytes, the next call starts at byte 3.
        done += std::size_t(put);
    }
}

void writeNewFileAndClose(int fd, std::string_view bytes, const std::string& path) {
    try {
        writeFully(fd, bytes, path);
        if (::fsync(fd) != 0)
            throwSystemError("cannot flush", path);
    } catch (const StoreError&) {
        ::close(fd);
        ::unlink(path.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        // unlink can change errno, from which throwSystemError takes the reason.
        const int error = errno;
        ::unlink(path.c_str());
        errno = error;
        throwSystemError("cannot close", path);
    }
}

} // namespace store

/*
 * Loops over read() so that short or interrupted reads look like one whole read, and builds an
 * exact comparison on that.
 */
#include "read_fully.h"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace store {

long readFully(int fd, char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, data + done, size - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    return long(done);
}

bool readsExactly(int fd, std::string_view bytes) {
    // For 3 expected bytes 4 are asked for: a longer file yields 4, which fails the length test.
    std::string now(bytes.size() + 1, '\0');
    const long got = readFully(fd, now.data(), now.size());
    return got == long(bytes.size()) && std::string_view(now.data(), std::size_t(got)) == bytes;
}

} // namespace store

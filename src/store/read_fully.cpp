/*
 * Makes up one full count from the short counts read may give: a total below `size` means that the
 * file ended there.
 */
#include "read_fully.h"

#include <cerrno>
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

} // namespace store

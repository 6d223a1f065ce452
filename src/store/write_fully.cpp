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
        done += std::size_t(put);
    }
}

} // namespace store

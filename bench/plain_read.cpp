/*
 * Opens files with POSIX calls and reads one whole into a string sized beforehand.
 */
#include "plain_read.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

int openOrThrow(const std::string& file, int flags) {
    // The mode 0644 matters only when flags asks for the file to be created.
    const int fd = ::open(file.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot open " + file);
    return fd;
}

std::string readWhole(const std::string& file) {
    const int fd = openOrThrow(file, O_RDONLY);
    struct stat info {};
    ::fstat(fd, &info);
    std::string bytes(std::size_t(info.st_size), '\0');
    std::size_t done = 0;
    // One read may return fewer bytes than asked for, so done marks where the next continues.
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0)
            break;
        done += std::size_t(got);
    }
    ::close(fd);
    return bytes;
}

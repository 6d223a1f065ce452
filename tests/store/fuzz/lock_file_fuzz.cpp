// Feeds the single-instance lock a lock file of arbitrary contents: whatever a
// lock file holds (a power cut while it was written, another program's bytes),
// a lock that no running copy holds is taken, and then keeps a second holder
// out. Built for libFuzzer by the DEDERUV_FUZZ option beside the store's target.

#include "platform/single_instance.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

void expect(bool holds) {
    if (!holds)
        __builtin_trap();
}

const QString& folder() {
    static const QTemporaryDir* const dir = new QTemporaryDir;
    if (!dir->isValid())
        std::abort();
    static const QString path = dir->path();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray path = QFile::encodeName(QDir(folder()).filePath("Dederuv.lock"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || (size > 0 && ::write(fd, data, size) != ssize_t(size)))
        std::abort();
    ::close(fd);

    platform::SingleInstanceLock first;
    expect(first.tryLock(folder(), "Dederuv.lock"));
    platform::SingleInstanceLock second;
    expect(!second.tryLock(folder(), "Dederuv.lock") && second.heldByAnother());
    first.unlock();
    expect(second.tryLock(folder(), "Dederuv.lock"));
    return 0;
}

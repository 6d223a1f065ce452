#include "write_text_file.h"

#include "platform/message_box.h"
#include "store/guarded.h"
#include "store/write_fully.h"
#include "transfer/exported_text.h"
#include "transfer/transfer_texts.h"
#include "transfer/unfinished_exports.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that is there must be one the user may write: the new file would take
// its name whatever its permissions say. Opening it for writing, without
// changing it, asks the system that (and asks it as the file system sees the
// user, which a permission check of its own does not always).
bool mayReplace(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// The characters the earlier version's system refuses in a file name refuse the
// write here as well, so that every file written can be taken back there; "/"
// separates folders.
bool isWritableName(const QString& name) {
    for (const char c : std::string_view(kForbiddenNameCharacters)) {
        if (c != '/' && name.contains(QLatin1Char(c)))
            return false;
    }
    return !name.isEmpty();
}

// Makes a new file under a passing name in the folder, written down first so
// that a kill leaves nothing there for long. Returns its descriptor, or -1.
int createPassingFile(const QString& folder, QByteArray& passingPath) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path = unfinishedExportPath(folder);
        passingPath = QFile::encodeName(path);
        if (!recordUnfinishedExport(path))
            return -1;
        // O_EXCL makes the file afresh; a name taken meanwhile gets another.
        const int fd = ::open(passingPath.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The rename reaches the disk with the folder's next flush.
void syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The text goes into a new file beside the target that then takes the target's
// name. What stands under that name is replaced itself: a link there is never
// followed, since where it points may lie outside the chosen folder.
bool write(const QString& path, const QString& text) {
    const QFileInfo target(path);
    if (!isWritableName(target.fileName()))
        return false;
    const QByteArray nativePath = QFile::encodeName(path);
    std::optional<mode_t> permissions;
    struct stat existing {};
    if (::lstat(nativePath.constData(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return false;
        if (!S_ISLNK(existing.st_mode) && !mayReplace(nativePath))
            return false;
        if (S_ISREG(existing.st_mode))
            permissions = existing.st_mode & 07777;
    }

    const QString folder = target.path();
    QByteArray passingPath;
    const int fd = createPassingFile(folder, passingPath);
    if (fd < 0) {
        forgetUnfinishedExports();
        return false;
    }
    const QByteArray bytes = exportedBytes(text);
    if (permissions && ::fchmod(fd, *permissions) != 0) {
        ::close(fd);
        ::unlink(passingPath.constData());
        forgetUnfinishedExports();
        return false;
    }
    // Written, flushed and closed as the store writes a new file; one that
    // fails is closed and removed there.
    bool written = store::tryStep([&] {
        store::writeNewFileAndClose(fd,
                                    std::string_view(bytes.constData(), std::size_t(bytes.size())),
                                    passingPath.toStdString());
    });
    written = written && ::rename(passingPath.constData(), nativePath.constData()) == 0;
    if (written)
        syncFolder(folder);
    else
        ::unlink(passingPath.constData());
    forgetUnfinishedExports();
    return written;
}

} // namespace

bool fitsFileName(const QString& name) {
    return QFile::encodeName(name).size() <= kMaxFileNameBytes;
}

void WriteTextFile(const QString& path, const QString& text) {
    // What an export cut short left behind goes first.
    RemoveUnfinishedExports();
    struct stat existing {};
    if (::lstat(QFile::encodeName(path).constData(), &existing) == 0 &&
        !S_ISDIR(existing.st_mode)) {
        const platform::Answer answer =
            platform::messageBox(kOverwriteQuestion, kOverwriteTitle, platform::Buttons::YesNo,
                                 platform::Icon::Question, platform::DefaultButton::Second);
        if (answer == platform::Answer::No)
            return;
    }
    if (!write(path, text))
        platform::messageBox(kWriteFailedText, kProgramTitle, platform::Buttons::Ok,
                             platform::Icon::Exclamation);
}

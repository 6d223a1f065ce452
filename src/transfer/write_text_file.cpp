#include "write_text_file.h"

#include "platform/message_box.h"
#include "transfer/transfer_texts.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace {

// A file that is there must be one the user may write: the new file would take
// its name whatever its permissions say. Opening it for writing, without
// changing it, asks the system that (and asks it as the file system sees the
// user, which a permission check of its own does not always).
bool mayReplace(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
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

bool write(const QString& path, const QString& text) {
    const QFileInfo target(path);
    if (!isWritableName(target.fileName()))
        return false;
    if (target.exists() && !mayReplace(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8() + "\r\n";
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

void WriteTextFile(const QString& path, const QString& text) {
    const QFileInfo target(path);
    if (target.exists() && !target.isDir()) {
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

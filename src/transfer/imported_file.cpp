#include "imported_file.h"

#include "store/ansi_text.h"
#include "transfer/transfer_texts.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// The text's length once each line break (CR LF, a lone CR or a lone LF) is CR
// LF, as a note holds it: a file of short LF lines grows by a tenth or more.
qsizetype heldLength(QStringView text) {
    qsizetype length = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        else if (text[i] == u'\r' || text[i] == u'\n')
            ++length;
    }
    return length;
}

} // namespace

ImportedFile readImportedFile(const QString& path) {
    // Without waiting: what is opened may be a pipe put in the file's place, and
    // only a regular file is read.
    const Descriptor file{
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0)
        return {};
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    if (info.st_size > kMaxImportFileSize)
        return {ImportedFile::Outcome::TooLarge, {}};

    // One byte more than may be read tells of a file that grew since.
    QByteArray bytes(qsizetype(kMaxImportFileSize) + 1, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.fd, bytes.data() + done, std::size_t(bytes.size() - done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {};
        }
        if (got == 0)
            break;
        done += got;
    }
    if (done > kMaxImportFileSize)
        return {ImportedFile::Outcome::TooLarge, {}};
    bytes.truncate(done);
    QString text = decodeImportedText(bytes);
    if (heldLength(text) > kMaxNoteTextLength)
        return {ImportedFile::Outcome::TooLarge, {}};
    return {ImportedFile::Outcome::Read, std::move(text)};
}

QString decodeImportedText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromStdString(
        store::fromAnsi(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
}

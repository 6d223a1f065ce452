#include "unfinished_exports.h"

#include "store/program_folder.h"
#include "store/store_error.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One passing name after the other, each ended by a NUL, which no path holds.
constexpr const char* kExportJournalFile = "Export.jnl";
constexpr QLatin1StringView kPassingPrefix(".dederuv-export-");
constexpr int kPassingSuffixLength = 8;

// In the local folder: the paths it names are this computer's. An Export.jnl in
// the program folder (an earlier version's, or another computer's) is left alone.
// Empty without a local folder, where no record can be kept.
QByteArray journalPath() {
    try {
        return QByteArray::fromStdString(store::localPath(kExportJournalFile));
    } catch (const store::StoreError&) {
        return {};
    }
}

bool isPassingName(const QString& name) {
    if (!name.startsWith(kPassingPrefix) ||
        name.size() != kPassingPrefix.size() + kPassingSuffixLength)
        return false;
    for (const QChar c : QStringView(name).sliced(kPassingPrefix.size())) {
        if (!(c >= u'a' && c <= u'z') && !(c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

QByteArray readJournal() {
    QFile journal(QFile::decodeName(journalPath()));
    if (!journal.open(QIODevice::ReadOnly))
        return {};
    return journal.readAll();
}

} // namespace

QString unfinishedExportPath(const QString& folder) {
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = kPassingPrefix;
    for (int k = 0; k < kPassingSuffixLength; ++k)
        name += QLatin1Char(kDigits[QRandomGenerator::global()->bounded(int(sizeof kDigits - 1))]);
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

bool recordUnfinishedExport(const QString& path) {
    const QByteArray record = QFile::encodeName(path) + '\0';
    const QByteArray journal = journalPath();
    if (journal.isEmpty())
        return false;
    const int fd =
        ::open(journal.constData(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool written = ::write(fd, record.constData(), std::size_t(record.size())) == record.size();
    // The record must be on the disk before the file it names is.
    written = ::fsync(fd) == 0 && written;
    return ::close(fd) == 0 && written;
}

void forgetUnfinishedExports() {
    const QByteArray journal = journalPath();
    if (!journal.isEmpty())
        ::unlink(journal.constData());
}

void RemoveUnfinishedExports() {
    const QByteArray records = readJournal();
    // A record cut short by a kill has no NUL after it and names no file made.
    const QList<QByteArray> paths = records.split('\0');
    for (qsizetype k = 0; k + 1 < paths.size(); ++k) {
        const QByteArray& path = paths[k];
        struct stat info {};
        if (path.isEmpty() || !isPassingName(QFileInfo(QFile::decodeName(path)).fileName()) ||
            ::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        ::unlink(path.constData());
    }
    forgetUnfinishedExports();
}

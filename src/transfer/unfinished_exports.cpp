#include "unfinished_exports.h"

#include "store/program_folder.h"
#include "store/store_error.h"
#include "store/store_file_open.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One passing name after the other, each ended by a NUL, which no path holds.
constexpr const char* kExportJournalFile = "Export.jnl";
constexpr QLatin1StringView kPassingPrefix(".dederuv-export-");
constexpr int kPassingSuffixLength = 8;
// What a damaged record is moved to, for a person to look at; nothing reads it.
constexpr const char* kSetAsideSuffix = ".not-replayed";
// An export writes down at most a few names of a folder's path each: what lies
// beyond this is no record of ours and is not read.
constexpr std::size_t kMaxJournalBytes = 1 << 20;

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

bool isRegularFile(const QByteArray& path) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// Something other than a file in the record's place (a FIFO, a folder, a link)
// is never opened nor followed: it is moved aside, as it is, so that the next
// export can write its record. An earlier one set aside stays where it is.
void setAside(const QByteArray& journal) {
    const QByteArray aside = journal + kSetAsideSuffix;
    ::renameat2(AT_FDCWD, journal.constData(), AT_FDCWD, aside.constData(), RENAME_NOREPLACE);
}

// The record's bytes, or nothing when there is none or it is damaged.
QByteArray readJournal(const QByteArray& journal) {
    try {
        const std::optional<std::string> bytes =
            store::readStoreFileStart(journal.toStdString(), kMaxJournalBytes);
        return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
    } catch (const store::StoreError&) {
        if (!isRegularFile(journal))
            setAside(journal);
        return {};
    }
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
    int fd = -1;
    try {
        fd = store::openOrCreateStoreFile(journal.toStdString(), O_WRONLY | O_APPEND, 0600);
    } catch (const store::StoreError&) {
        return false;
    }
    bool written = ::write(fd, record.constData(), std::size_t(record.size())) == record.size();
    // The record must be on the disk before the file it names is.
    written = ::fsync(fd) == 0 && written;
    return ::close(fd) == 0 && written;
}

void forgetUnfinishedExports() {
    const QByteArray journal = journalPath();
    // Only the record itself: what else has its name was never one of ours.
    if (!journal.isEmpty() && isRegularFile(journal))
        ::unlink(journal.constData());
}

void RemoveUnfinishedExports() {
    const QByteArray journal = journalPath();
    if (journal.isEmpty())
        return;
    const QByteArray records = readJournal(journal);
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

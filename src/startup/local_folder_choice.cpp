#include "local_folder_choice.h"

#include "platform/folder_key.h"
#include "store/computer_mark.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kStateFolderName = "dederuv";
constexpr const char* kFallbackBase = "/var/tmp";

// Why a place cannot serve, or nothing when it can.
using Failure = std::optional<QString>;

Failure systemFailure() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Makes each missing folder of the path, readable by its owner only, as the
// base directory rules ask of the state folder.
Failure makeFolders(const QString& path) {
    QString made;
    for (const QString& part : QDir::cleanPath(path).split(u'/', Qt::SkipEmptyParts)) {
        made += u'/' + part;
        const QByteArray name = QFile::encodeName(made);
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
            return systemFailure();
    }
    return std::nullopt;
}

// Whether the folder is this user's own and only theirs: a folder itself (no
// link that could lead elsewhere), owned by this user (so no one else can have
// made it for us in a folder all may write), and one where files can be made.
// A folder of ours that others may enter is closed to them.
Failure checkPrivate(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return systemFailure();
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("it is not a folder");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("it belongs to another user");
    if ((info.st_mode & 077) != 0 && ::chmod(name.constData(), 0700) != 0)
        return systemFailure();
    if (::faccessat(AT_FDCWD, name.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return systemFailure();
    return std::nullopt;
}

Failure makeInStateHome(const QString& folder) {
    if (Failure failed = makeFolders(folder))
        return failed;
    return checkPrivate(folder);
}

// The fallback's own folder lies in a folder every user may write: it must be
// made by this user, or have been.
Failure makeInFallback(const QString& base, const QString& folder) {
    const QByteArray name = QFile::encodeName(base);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return systemFailure();
    if (Failure failed = checkPrivate(base))
        return failed;
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return systemFailure();
    return checkPrivate(folder);
}

} // namespace

LocalFolderPlaces localFolderPlaces() {
    LocalFolderPlaces places;
    // A relative XDG_STATE_HOME is to be ignored, as the base directory rules say.
    const QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(stateHome))
        places.stateHome = QDir::cleanPath(stateHome);
    else if (QDir::isAbsolutePath(home) && QDir::cleanPath(home) != "/")
        places.stateHome = QDir::cleanPath(home + "/.local/state");
    places.fallback = QString("%1/dederuv-%2").arg(kFallbackBase).arg(::geteuid());
    return places;
}

QString localFolderName(const QString& programFolder) {
    return QString::fromStdString(store::computerMark()) + u'-' +
           platform::programFolderKey(programFolder);
}

LocalFolder chooseLocalFolder(const QString& programFolder, const LocalFolderPlaces& places) {
    const QString name = localFolderName(programFolder);
    LocalFolder chosen;
    if (!places.stateHome.isEmpty()) {
        const QString folder = places.stateHome + '/' + kStateFolderName + '/' + name;
        const Failure failed = makeInStateHome(folder);
        if (!failed) {
            chosen.path = folder;
            return chosen;
        }
        chosen.tried = folder;
        chosen.reason = *failed;
    }
    const QString folder = places.fallback + '/' + name;
    const Failure failed = makeInFallback(places.fallback, folder);
    if (!failed) {
        chosen.path = folder;
        return chosen;
    }
    if (chosen.tried.isEmpty()) {
        chosen.tried = folder;
        chosen.reason = *failed;
    }
    return chosen;
}

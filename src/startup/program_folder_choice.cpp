#include "program_folder_choice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kUserFolderName = "dederuv";

// Whether this process may create and remove files in the folder. Checked with
// the effective ids, as opening a file will be, and without leaving anything
// behind in a folder that turns out not to be ours.
bool canWriteIn(const QString& folder) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) ==
           0;
}

// An executable under /usr is an installed one, in a folder the package manager
// owns: its notes never go there, even for a user (root) who could write there.
bool installedUnderUsr(const QString& executableFolder) {
    const QString canonical = QFileInfo(executableFolder).canonicalFilePath();
    for (const QString& folder : {QDir::cleanPath(executableFolder), canonical}) {
        if (folder == "/usr" || folder.startsWith("/usr/"))
            return true;
    }
    return false;
}

} // namespace

QString userProgramFolder() {
    // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + "/.local/share";
    return QDir::cleanPath(dataHome + '/' + kUserFolderName);
}

QString programFolderFor(const QString& executableFolder) {
    if (installedUnderUsr(executableFolder) || !canWriteIn(executableFolder))
        return userProgramFolder();
    return executableFolder;
}

QString chooseProgramFolder(const QString& executableFolder) {
    const QString folder = programFolderFor(executableFolder);
    if (folder == executableFolder || QFileInfo::exists(folder))
        return folder;
    const QFileInfo info(folder);
    if (QDir().mkpath(info.path()))
        QDir(info.path())
            .mkdir(info.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

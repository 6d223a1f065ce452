/*
 * Locates the help page and hands it to the desktop's viewer. The folder to search from is kept
 * for the whole run, and the path is worked out afresh at each request, so a page put in place
 * later is found without a restart.
 */
#include "help_contents.h"

#include "commands/program_texts.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"
#include "store/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString& helpFolder() {
    static QString folder;
    return folder;
}

// The executable of an installed copy: <prefix>/lib/dederuv/dederuv.
bool isInstalledFolder(const QDir& folder) {
    // For /usr/lib/dederuv the last part is "dederuv" and the parent's last part is "lib", so both
    // tests hold.
    return folder.dirName() == "dederuv" &&
           QFileInfo(folder.absolutePath()).dir().dirName() == "lib";
}
} // namespace

void setHelpFolder(const QString& folder) {
    helpFolder() = folder;
}

QString helpFilePath() {
    const QDir folder(helpFolder().isEmpty() ? QString::fromStdString(store::programFolder())
                                             : helpFolder());
    const QString beside = folder.filePath(kHelpFileName);
    // A page beside the executable wins even in an installed folder. Elsewhere this path is
    // returned though no file is there, so that the message can name it.
    if (QFileInfo(beside).isFile() || !isInstalledFolder(folder))
        return beside;
    // From /usr/lib/dederuv this climbs to /usr and gives /usr/share/dederuv/Dederuv.html;
    // cleanPath takes out the ".." parts.
    return QDir::cleanPath(folder.absoluteFilePath("../../share/dederuv/") + kHelpFileName);
}

void ShowHelpContents() {
    const QString path = QDir::toNativeSeparators(helpFilePath());
    if (!QFileInfo(path).isFile()) {
        platform::messageBox("Dederuv cannot find its help file. It should be here:\n" + path,
                             kProgramTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    if (!platform::openInHelpViewer(path)) {
        platform::messageBox("Nothing on this desktop could open Dederuv's help file. Open it "
                             "in a web browser; it is here:\n" +
                                 path,
                             kProgramTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
    }
}

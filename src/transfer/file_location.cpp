/*
 * Builds a file dialog's drive, folder and file lists and keeps them in step. Changes run one way,
 * from drive to folder to files: a drive chosen sets the folder, and the folder's change signal
 * fills the file list. Failures fall back on the remembered drive, which openInHomeFolder has to
 * set before followChanges connects anything.
 */
#include "file_location.h"

#include "platform/accessible_name.h"
#include "platform/drive_list.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/message_box.h"
#include "platform/volumes.h"
#include "transfer/transfer_texts.h"

namespace {

// In twips, like the places: a list at top 600 has its label at 360.
constexpr int kLabelAbove = 240;

template <class List>
List* addList(QWidget* frame, const char* name, const char* label,
              const platform::TwipsRect& place) {
    auto* list = new List(frame);
    list->setObjectName(name);
    platform::setWidgetRectTwips(list, place);
    platform::addLabelFor(list, label, frame, place.left, place.top - kLabelAbove, place.width);
    return list;
}

} // namespace

// The connections hold `this`, so the FileLocation must stay at its address while they last; both
// dialogs keep it as a member and assign it before this call.
void FileLocation::followChanges(QObject* dialog, const std::function<void()>& folderShown) {
    QObject::connect(drive, &platform::DriveList::changed, dialog, [this] { followDrive(); });
    QObject::connect(folder, &platform::FolderList::changed, dialog, [this, folderShown] {
        // The file list still has the previous folder at this point, so `folderShown` must take
        // the path from the folder list.
        folderShown();
        if (!files->setPath(folder->path()))
            goBackToRememberedDrive();
    });
    QObject::connect(folder, &platform::FolderList::openFailed, dialog,
                     [this] { goBackToRememberedDrive(); });
}

FileLocation addFileLists(QWidget* frame, const FileListPlaces& places) {
    auto* folder = addList<platform::FolderList>(frame, "Dir1", "Folders...", places.folders);
    auto* files = addList<platform::FileList>(frame, "File1", "Files...", places.files);
    auto* drive = addList<platform::DriveList>(frame, "Drive1", "Drives...", places.drives);
    // The remembered drive stays empty until openInHomeFolder sets it.
    return {.drive = drive, .folder = folder, .files = files, .rememberedDrive = {}};
}

void FileLocation::openInHomeFolder() {
    // A home folder that cannot be read leaves the lists at the root.
    if (!folder->setPath(platform::homeFolder()))
        folder->setPath(QStringLiteral("/"));
    files->setPath(folder->path());
    drive->setDrive(folder->drive());
    rememberedDrive = drive->drive();
}

void FileLocation::followDrive() {
    const QString chosen = drive->drive();
    if (folder->drive() == chosen || folder->setPath(chosen))
        return;
    platform::messageBox(kDriveNotReadyPrefix + chosen + kDriveNotReadySuffix, kDriveNotReadyTitle,
                         platform::Buttons::Ok, platform::Icon::Critical);
    // Back to the remembered drive, which brings this here again with it; unless it
    // is the one that failed, which would only fail again.
    if (chosen != rememberedDrive)
        drive->setDrive(rememberedDrive);
}

void FileLocation::goBackToRememberedDrive() {
    drive->setDrive(rememberedDrive);
    // The drive list's change may already have moved the folder through followDrive; this moves it
    // when that has not happened.
    if (folder->drive() != rememberedDrive)
        folder->setPath(rememberedDrive);
}

#pragma once

#include "platform/twips.h"

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace platform {
class DriveList;
class FileList;
class FolderList;
} // namespace platform

// What the import wizard and the export dialog do alike with their drive, folder
// and file lists. A drive counts as shown by the folder list while its current
// folder lies on it, so going back to a drive keeps the folder the lists showed.
struct FileLocation {
    platform::DriveList* drive;
    platform::FolderList* folder;
    platform::FileList* files;
    // The drive the lists showed when the dialog opened.
    QString rememberedDrive;

    // Points the three lists at the user's home folder and remembers its drive.
    // Raises their change signals; a dialog does this before it connects to them.
    void openInHomeFolder();

    // The drive list changed: its drive's root becomes the current folder unless
    // the folder lies on that drive already. A volume that cannot be read says so
    // and the remembered drive comes back.
    void followDrive();

    // A folder could not be listed: back to the remembered drive, without a word.
    void goBackToRememberedDrive();

    // Keeps the lists in step for as long as `dialog` lives: a drive chosen is
    // followed, a folder that cannot be opened or listed sends the lists back to
    // the remembered drive, and a folder opened is listed by the file list once
    // `folderShown` has done the dialog's own part. Called after
    // openInHomeFolder, so the home folder is not told as a change.
    void followChanges(QObject* dialog, const std::function<void()>& folderShown);
};

// Where a file dialog's three lists stand in their frame.
struct FileListPlaces {
    platform::TwipsRect folders;
    platform::TwipsRect files;
    platform::TwipsRect drives;
};

// Makes the folder, file and drive lists (Dir1, File1, Drive1) in `frame`, in
// that order, each with its label ("Folders...", "Files...", "Drives...") just
// above it.
FileLocation addFileLists(QWidget* frame, const FileListPlaces& places);

#pragma once

#include "commands/control_center.h"

#include <QPointer>

#include "transfer/file_location.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace platform {
class DriveList;
class FileList;
class FolderList;
class MultiLineTextBox;
class SingleLineTextBox;
} // namespace platform

// The design's `FileOpen`: the import wizard.
// The import wizard: a text file becomes a new note. In its first step the user
// picks a file from the drive, folder and file lists and the wizard reads it; in
// the second the user sees its text, may edit it, gives the note a title and picks
// its category. It is modeless, so the Control Center stays usable while it is
// open, and its category box follows the Control Center's tab.
class ImportWizard : public QDialog {
    Q_OBJECT
public:
    explicit ImportWizard(ControlCenter& controlCenter, QWidget* parent = nullptr);

    QGroupBox* fileStep;
    platform::FolderList* folderList;
    platform::FileList* fileList;
    platform::DriveList* driveList;
    platform::MultiLineTextBox* fileTextBox;

    QGroupBox* noteStep;
    platform::SingleLineTextBox* titleBox;
    platform::MultiLineTextBox* textBox;
    QComboBox* categoryBox;

    QPushButton* backButton;
    QPushButton* nextButton;
    QPushButton* doneButton;

private slots:
    void onFileClicked();
    void onNextClicked();
    void onBackClicked();
    void onDoneClicked();
    void onTitleChanged();

private:
    // What the dialog itself shows of a folder opened (FileLocation::followChanges).
    void showFolder();
    FileLocation m_location;
    QPointer<ControlCenter> m_controlCenter;
};

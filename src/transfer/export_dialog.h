#pragma once

#include "commands/control_center.h"

#include <QPointer>

#include "transfer/file_location.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace platform {
class DriveList;
class FileList;
class FolderList;
class SingleLineTextBox;
} // namespace platform

// The design's `FileSave`: the export dialog.
// The export dialog: writes the texts of the notes selected in the Control
// Center's list to text files, one note per press of OK. It proposes each note's
// title as the file's name; the selection is its work list, and it closes when no
// selected note is left. Modal.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExportDialog(ControlCenter& controlCenter, QWidget* parent = nullptr);

    QLabel* fileNameLabel;
    platform::SingleLineTextBox* fileNameBox;
    QGroupBox* placeFrame;
    platform::FolderList* folderList;
    platform::FileList* fileList;
    platform::DriveList* driveList;
    platform::SingleLineTextBox* statusBox;
    QPushButton* okButton;
    QPushButton* cancelButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onNameChanged();
    void onFileClicked();
    void onOkClicked();
    void onCancelClicked();

private:
    // What the dialog itself shows of a folder opened (FileLocation::followChanges).
    void showFolder();
    // Puts the first selected note's title into the name box; false when none is left.
    bool proposeNextNote();

    FileLocation m_location;
    QPointer<ControlCenter> m_controlCenter;
};

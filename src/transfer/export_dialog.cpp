#include "export_dialog.h"

#include "commands/control_center.h"
#include "platform/accessible_name.h"
#include "platform/dialog_window.h"
#include "platform/drive_list.h"
#include "platform/escape_filter.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/message_box.h"
#include "platform/placed_control.h"
#include "platform/screen.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/volumes.h"
#include "resources/pictures.h"
#include "store/note_files.h"
#include "store/store_error.h"
#include "transfer/transfer_texts.h"
#include "transfer/write_text_file.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBoundaryFinder>

#include <string_view>

namespace {

bool isForbiddenInName(const QString& typed) {
    for (const char c : std::string_view(kForbiddenNameCharacters)) {
        if (typed.contains(QLatin1Char(c)))
            return true;
    }
    return false;
}

// A character of a title that has no place in a file name: one a name cannot
// have, and a control character (a bell, an escape, a tab, a line break), which
// a file manager shows as nothing or as a box and a shell takes as a key.
bool isUnfitForName(QChar c) {
    if (c.unicode() < 0x80 && std::string_view(kForbiddenNameCharacters).find(char(c.unicode())) !=
                                  std::string_view::npos)
        return true;
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// The extension a cut name keeps: a dot and a few letters or digits at its end.
qsizetype extensionStart(const QString& name) {
    constexpr qsizetype kLongestExtension = 10;
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0 || dot == name.size() - 1 || name.size() - dot - 1 > kLongestExtension)
        return name.size();
    for (qsizetype at = dot + 1; at < name.size(); ++at) {
        if (!name.at(at).isLetterOrNumber())
            return name.size();
    }
    return dot;
}

// A name the file system takes: one too long loses the end of its stem, cut
// between two characters as the user sees them (never inside a letter and its
// accent, nor inside a character's bytes), and keeps its extension.
QString cutToFit(const QString& name) {
    if (fitsFileName(name))
        return name;
    const qsizetype stemEnd = extensionStart(name);
    const QString extension = name.mid(stemEnd);
    const QString stem = name.left(stemEnd);
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, stem);
    qsizetype kept = 0;
    for (qsizetype at = boundaries.toNextBoundary(); at > 0; at = boundaries.toNextBoundary()) {
        if (!fitsFileName(stem.left(at) + extension))
            break;
        kept = at;
    }
    return stem.left(kept) + extension;
}

// A title as a file name in the chosen folder: each character a name cannot
// have or that is a control character becomes "-", so that "../x" or "To do
// 3/4" cannot reach another folder; the dots it begins with go, since they
// would hide the file; a title of nothing else gets a plain name; and a name
// longer than the file system takes is cut to fit.
QString fileNameForTitle(const QString& title) {
    QString name = title;
    for (QChar& c : name) {
        if (isUnfitForName(c))
            c = QLatin1Char(kNameReplacement);
    }
    qsizetype dots = 0;
    while (dots < name.size() && name.at(dots) == u'.')
        ++dots;
    name.remove(0, dots);
    if (name.isEmpty())
        return kPlainFileName;
    return cutToFit(name);
}

} // namespace

ExportDialog::ExportDialog(ControlCenter& controlCenter, QWidget* parent)
    : QDialog(parent, platform::kDialogWindowFlags), m_controlCenter(&controlCenter) {
    platform::startDialog(this, platform::OnDialogClose::Unload);
    setWindowTitle(kExportCaption);
    setWindowIcon(resources::programIcon());

    fileNameLabel = platform::placed<QLabel>(this, "Label1", {180, 360, 2160, 450},
                                             "File Name (No Path Required)");
    fileNameBox = new platform::SingleLineTextBox(this);
    fileNameBox->setObjectName("Text1");
    platform::nameAfterLabel(fileNameBox, fileNameLabel);
    platform::setWidgetRectTwips(fileNameBox, {2340, 300, 2715, 285});

    placeFrame = platform::placed<QGroupBox>(this, "Step1", {60, 840, 5115, 4155}, "File Location");
    m_location = addFileLists(placeFrame, {.folders = {120, 600, 2355, 2730},
                                           .files = {2640, 600, 2355, 2205},
                                           .drives = {2640, 3060, 2355, 315}});
    folderList = m_location.folder;
    fileList = m_location.files;
    driveList = m_location.drive;
    statusBox =
        platform::placed<platform::SingleLineTextBox>(placeFrame, "Text2", {120, 3720, 4875, 285});
    platform::addLabelFor(statusBox, "Status...", placeFrame, 120, 3480, 4875);

    okButton = platform::placed<QPushButton>(this, "cmdDone", {840, 5100, 1155, 375}, "&OK");
    cancelButton =
        platform::placed<QPushButton>(this, "Command1", {3120, 5100, 1155, 375}, "&Cancel");
    // Enter presses OK wherever the focus is, but in the folder list, where it opens a
    // folder, and on Cancel, which it presses instead.
    okButton->setAutoDefault(false);
    cancelButton->setAutoDefault(true);
    okButton->setDefault(true);

    fileNameBox->installEventFilter(this);
    // Escape closes the dialog from every control, also those that would take the key.
    platform::filterEscape(this, {.controls = {fileNameBox, statusBox, folderList, fileList,
                                               driveList, okButton, cancelButton},
                                  .fromControls = [this] { close(); },
                                  .elsewhere = [this] { close(); }});

    // The size of the area the controls are laid out in, as the new-note dialog has it.
    setFixedSize(platform::toPixelsX(5235), platform::toPixelsY(5625));

    m_location.openInHomeFolder();
    connect(fileNameBox, &platform::SingleLineTextBox::changed, this, &ExportDialog::onNameChanged);
    m_location.followChanges(this, [this] { showFolder(); });
    connect(fileList, &platform::FileList::clicked, this, &ExportDialog::onFileClicked);
    connect(okButton, &QPushButton::clicked, this, &ExportDialog::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &ExportDialog::onCancelClicked);

    proposeNextNote();
    platform::centreOnScreen(this);
    fileNameBox->setFocus();
}

bool ExportDialog::proposeNextNote() {
    const ControlCenter* cc = m_controlCenter;
    if (!cc)
        return false;
    const QList<ControlCenter::ListedNote> selected = cc->selectedListedNotes();
    if (selected.isEmpty())
        return false;
    fileNameBox->setText(fileNameForTitle(selected.front().title));
    return true;
}

void ExportDialog::onNameChanged() {
    statusBox->setText(platform::joinPath(fileList->path(), fileNameBox->text()));
}

// The file to be written is shown in the folder opened.
void ExportDialog::showFolder() {
    statusBox->setText(platform::joinPath(folderList->path(), fileNameBox->text()));
}

void ExportDialog::onFileClicked() {
    const QString name = fileList->fileName();
    if (!name.isEmpty())
        fileNameBox->setText(name);
}

void ExportDialog::onOkClicked() {
    ControlCenter* cc = m_controlCenter;
    const QList<store::NoteId> selected = cc ? cc->selectedNotes() : QList<store::NoteId>();
    if (selected.isEmpty()) {
        close();
        return;
    }
    // A name the file system cannot take would fail however often it is
    // retried: the user shortens it, and the note waits for that.
    if (!fitsFileName(QFileInfo(statusBox->text()).fileName())) {
        platform::messageBox(kNameTooLongText, kNameErrorTitle, platform::Buttons::Ok,
                             platform::Icon::Exclamation);
        return;
    }
    const store::NoteId note = selected.front();
    std::string text;
    try {
        text = store::ReadNoteText(note);
    } catch (const store::StoreError&) {
        close();
        return;
    }
    WriteTextFile(statusBox->text(), QString::fromStdString(text));
    // Whatever the write did, the note is done with: a refused or failed one too.
    cc->deselectNote(note);
    // The file written shows in the list.
    fileList->refresh();
    if (!proposeNextNote())
        close();
}

void ExportDialog::onCancelClicked() {
    close();
}

bool ExportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The character goes into the name all the same; the user deletes it.
    if (watched == fileNameBox && isForbiddenInName(key->text()))
        platform::messageBox(kNameErrorText, kNameErrorTitle, platform::Buttons::Ok,
                             platform::Icon::Critical);
    return QDialog::eventFilter(watched, event);
}

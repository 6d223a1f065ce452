/*
 * Turns a text file into a note in two steps, each a group box of which one shows at a time.
 * onFileClicked already reads the file into the second step's text box, so onNextClicked only
 * swaps the boxes and the state of the buttons. onDoneClicked then creates the note from what the
 * title and text boxes hold at that moment. Whether Done can be pressed hangs on the title box,
 * whose changes reach onTitleChanged also when the code empties it.
 */
#include "import_wizard.h"

#include "commands/control_center.h"
#include "commands/stored_text.h"
#include "notes/category_box.h"
#include "notes/create_note.h"
#include "notes/dialog_tabs.h"
#include "platform/accessible_name.h"
#include "platform/dialog_window.h"
#include "platform/drive_list.h"
#include "platform/escape_filter.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/message_box.h"
#include "platform/placed_control.h"
#include "platform/screen.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "resources/pictures.h"
#include "store/category_files.h"
#include "store/guarded.h"
#include "transfer/imported_file.h"
#include "transfer/transfer_texts.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The hourglass for as long as a file is read.
struct WaitCursor {
    // Qt stacks override cursors, so each one set needs exactly one restore. The destructor gives
    // it on every way out of the reading method, and a copy, which would restore twice, is ruled
    // out.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// Builds both steps at once and leaves the first one showing with Back, Next and Done all
// disabled: a file read enables Next, going on enables Back, and a title enables Done.
ImportWizard::ImportWizard(ControlCenter& controlCenter, QWidget* parent)
    : QDialog(parent, platform::kDialogWindowFlags), m_controlCenter(&controlCenter) {
    platform::startDialog(this, platform::OnDialogClose::Unload);
    setWindowTitle(kImportCaption);
    setWindowIcon(resources::programIcon());
    setModal(false);

    fileStep = platform::placed<QGroupBox>(this, "Step1", {60, 60, 5115, 4035}, "File Location");
    m_location = addFileLists(fileStep, {.folders = {120, 540, 2355, 2280},
                                         .files = {2640, 540, 2355, 2595},
                                         .drives = {2640, 3480, 2355, 315}});
    folderList = m_location.folder;
    fileList = m_location.files;
    driveList = m_location.drive;
    fileTextBox = new platform::MultiLineTextBox(fileStep);
    fileTextBox->setObjectName("Text2");
    fileTextBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    platform::setWidgetRectTwips(fileTextBox, {120, 3180, 2355, 615});
    useDialogTabs(fileTextBox);
    platform::addLabelFor(fileTextBox, "Status...", fileStep, 120, 2940, 2355);
    // The status box comes between the files and the drives, as it stands.
    QWidget::setTabOrder(fileList, fileTextBox);
    QWidget::setTabOrder(fileTextBox, driveList);

    // The same rectangle as the first step's, so one of the two must be hidden whenever the other
    // shows.
    noteStep =
        platform::placed<QGroupBox>(this, "Step2", {60, 60, 5115, 4035}, "Preview loaded Jotlet");
    titleBox = new platform::SingleLineTextBox(noteStep);
    titleBox->setLengthMeasure(storedTitleLength);
    titleBox->setObjectName("STitle");
    platform::setWidgetRectTwips(titleBox, {660, 360, 3975, 285});
    platform::addLabelFor(titleBox, "Title:", noteStep, 120, 390, 500);
    textBox = new platform::MultiLineTextBox(noteStep);
    textBox->setObjectName("STextBox");
    platform::setWidgetRectTwips(textBox, {660, 780, 3975, 2535});
    useDialogTabs(textBox);
    platform::addLabelFor(textBox, "Text:", noteStep, 120, 780, 500);
    categoryBox = makeCategoryBox(controlCenter, noteStep);
    platform::setWidgetRectTwips(categoryBox, {960, 3480, 3675, 315});
    platform::addLabelFor(categoryBox, "Category:", noteStep, 60, 3525, 890);

    backButton = platform::placed<QPushButton>(this, "cmdBack", {660, 4200, 1155, 375}, "< &Back");
    nextButton = platform::placed<QPushButton>(this, "cmdNext", {1800, 4200, 1155, 375}, "&Next >");
    doneButton = platform::placed<QPushButton>(this, "cmdDone", {3540, 4200, 1155, 375}, "&Done");
    doneButton->setEnabled(false);
    // Enter goes on to the next step: Next while the file is chosen, Done once the
    // note has its title. A button the focus is on takes Enter itself.
    nextButton->setDefault(true);

    // Escape closes the wizard from every control, the category box's text part too.
    platform::filterEscape(
        this,
        {.controls = {folderList, fileList, driveList, fileTextBox, titleBox, textBox, categoryBox,
                      categoryBox->lineEdit(), backButton, nextButton, doneButton},
         .fromControls = [this] { close(); },
         .elsewhere = [this] { close(); }});

    // The size of the area the controls are laid out in, as the new-note dialog has it.
    setFixedSize(platform::toPixelsX(5250), platform::toPixelsY(4695));

    m_location.openInHomeFolder();
    m_location.followChanges(this, [this] { showFolder(); });
    connect(fileList, &platform::FileList::clicked, this, &ImportWizard::onFileClicked);
    connect(nextButton, &QPushButton::clicked, this, &ImportWizard::onNextClicked);
    connect(backButton, &QPushButton::clicked, this, &ImportWizard::onBackClicked);
    connect(doneButton, &QPushButton::clicked, this, &ImportWizard::onDoneClicked);
    connect(titleBox, &platform::SingleLineTextBox::changed, this, &ImportWizard::onTitleChanged);

    platform::centreOnScreen(this);
    // The limits are in place before any file's text arrives. readImportedFile holds a file to the
    // same kMaxNoteTextLength, so a longer text is reported as too large before it gets to the
    // box.
    titleBox->setMaxLength(kMaxNoteTitleLength);
    textBox->setMaxLength(kMaxNoteTextLength);
    backButton->setEnabled(false);
    nextButton->setEnabled(false);
    noteStep->hide();
    fileTextBox->setText(kNoFileSelected);
    store::tryStep([&] { fillCategoryBox(categoryBox, controlCenter); });
    folderList->setFocus();
}

// A folder opened has no file chosen yet.
void ImportWizard::showFolder() {
    // followChanges calls this before it gives the file list the new folder, so the selection
    // dropped here is the old folder's.
    fileList->clearSelection();
    fileTextBox->setText(kNoFileSelectedInFolder);
}

void ImportWizard::onFileClicked() {
    const WaitCursor hourglass;
    // Both boxes are emptied before the read, so that a file that is refused leaves no text or
    // title of an earlier one behind. The emptied title also disables Done through onTitleChanged.
    titleBox->setText(QString());
    textBox->setText(QString());
    const QString name = fileList->fileName();
    if (name.isEmpty()) {
        fileTextBox->setText(kNoFileSelected);
        return;
    }
    const ImportedFile file = readImportedFile(fileList->filePath());
    switch (file.outcome) {
    // Either the file has too many bytes or its text is too long for a note. The text is measured
    // with each line break as CR LF: "a", LF, "b" counts as 4, not 3.
    case ImportedFile::Outcome::TooLarge:
        fileTextBox->setText(kFileTooLarge);
        nextButton->setEnabled(false);
        break;
    case ImportedFile::Outcome::Read:
        fileTextBox->setText(kFileReadPrefix + name + "\r\n" + kFileVerified);
        textBox->setText(file.text);
        // Next is enabled only here and in onBackClicked, so the second step is reached only after
        // a file has been read.
        nextButton->setEnabled(true);
        break;
    case ImportedFile::Outcome::CannotOpen:
        fileTextBox->setText(kCannotOpenFile + QStringLiteral("\r\n") + name);
        nextButton->setEnabled(false);
        break;
    }
}

void ImportWizard::onNextClicked() {
    fileStep->hide();
    noteStep->show();
    backButton->setEnabled(true);
    nextButton->setEnabled(false);
    // Done waits for a title. The step opens without one, since onFileClicked and onBackClicked
    // both empty the title box.
    doneButton->setEnabled(false);
    // A dialog has one default button, so this takes Enter away from Next; onBackClicked gives it
    // back.
    doneButton->setDefault(true);
    if (titleBox->text().isEmpty())
        titleBox->setFocus();
}

void ImportWizard::onTitleChanged() {
    const bool titled = !titleBox->text().isEmpty();
    doneButton->setEnabled(titled);
    // Emptying the title again does not enable Next: that is left to Back or to another file read.
    if (titled)
        nextButton->setEnabled(false);
}

// Only the title is dropped. The text box keeps the file's text with the user's edits, so Next
// shows them again unless another file is clicked first, and Next can be enabled without a new
// read.
void ImportWizard::onBackClicked() {
    titleBox->setText(QString());
    nextButton->setEnabled(true);
    nextButton->setDefault(true);
    noteStep->hide();
    fileStep->show();
    backButton->setEnabled(false);
}

void ImportWizard::onDoneClicked() {
    if (titleBox->text().isEmpty())
        return;
    ControlCenter* cc = m_controlCenter;
    // The wizard is modeless and the Control Center may be destroyed while it is open; the
    // QPointer is then null and the press does nothing.
    if (!cc)
        return;
    // A full category, or a note the store refused, keeps the wizard open with the
    // text as the user edited it: closing would lose it. The list counts as well,
    // should the stored count not be readable.
    const int category = cc->CurrentCategory();
    // A count equal to the limit is already full, since the new note would be one more. The list
    // is asked only when the stored count is below the limit, and either of them is enough to
    // refuse. The category is the Control Center's current one at the press, not a value read from
    // the category box.
    if (store::ReadNoteCount(category) >= store::kMaxNotesPerCategory ||
        cc->listedNoteCount() >= store::kMaxNotesPerCategory) {
        platform::messageBox(QString(kCategoryFullText)
                                 .arg(QString::fromStdString(store::ReadCategoryTitle(category)))
                                 .arg(store::kMaxNotesPerCategory),
                             kProgramTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    // The text comes from the box, not from the file again, so the user's edits go into the note.
    if (CreateListedNote(*cc, category, textBox->text(), titleBox->text(), textBox))
        close();
}

#include "import_wizard.h"

#include "commands/control_center.h"
#include "commands/stored_text.h"
#include "notes/category_box.h"
#include "notes/create_note.h"
#include "notes/dialog_tabs.h"
#include "platform/accessible_name.h"
#include "platform/dialog_font.h"
#include "platform/dialog_window.h"
#include "platform/drive_list.h"
#include "platform/escape_filter.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/loaded_windows.h"
#include "platform/message_box.h"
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
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

ImportWizard::ImportWizard(ControlCenter& controlCenter, QWidget* parent)
    : QDialog(parent, platform::kDialogWindowFlags), m_controlCenter(&controlCenter) {
    platform::registerLoadedWindow(this);
    platform::unloadOnClose(this);
    setWindowTitle(kImportCaption);
    setWindowIcon(resources::programIcon());
    setFont(platform::dialogFont());
    setModal(false);

    Step1 = new QGroupBox("File Location", this);
    Step1->setObjectName("Step1");
    platform::setWidgetRectTwips(Step1, {60, 60, 5115, 4035});
    m_location = addFileLists(Step1, {.folders = {120, 540, 2355, 2280},
                                      .files = {2640, 540, 2355, 2595},
                                      .drives = {2640, 3480, 2355, 315}});
    Dir1 = m_location.folder;
    File1 = m_location.files;
    Drive1 = m_location.drive;
    Text2 = new platform::MultiLineTextBox(Step1);
    Text2->setObjectName("Text2");
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    platform::setWidgetRectTwips(Text2, {120, 3180, 2355, 615});
    useDialogTabs(Text2);
    platform::addLabelFor(Text2, "Status...", Step1, 120, 2940, 2355);
    // The status box comes between the files and the drives, as it stands.
    QWidget::setTabOrder(File1, Text2);
    QWidget::setTabOrder(Text2, Drive1);

    Step2 = new QGroupBox("Preview loaded Jotlet", this);
    Step2->setObjectName("Step2");
    platform::setWidgetRectTwips(Step2, {60, 60, 5115, 4035});
    STitle = new platform::SingleLineTextBox(Step2);
    STitle->setInsertFilter(storableText);
    STitle->setObjectName("STitle");
    platform::setWidgetRectTwips(STitle, {660, 360, 3975, 285});
    platform::addLabelFor(STitle, "Title:", Step2, 120, 390, 500);
    STextBox = new platform::MultiLineTextBox(Step2);
    STextBox->setInsertFilter(storableText);
    STextBox->setObjectName("STextBox");
    platform::setWidgetRectTwips(STextBox, {660, 780, 3975, 2535});
    useDialogTabs(STextBox);
    platform::addLabelFor(STextBox, "Text:", Step2, 120, 780, 500);
    CategoryList = makeCategoryBox(controlCenter, Step2);
    platform::setWidgetRectTwips(CategoryList, {960, 3480, 3675, 315});
    platform::addLabelFor(CategoryList, "Category:", Step2, 60, 3525, 890);

    cmdBack = new QPushButton("< &Back", this);
    cmdBack->setObjectName("cmdBack");
    platform::setWidgetRectTwips(cmdBack, {660, 4200, 1155, 375});
    cmdNext = new QPushButton("&Next >", this);
    cmdNext->setObjectName("cmdNext");
    platform::setWidgetRectTwips(cmdNext, {1800, 4200, 1155, 375});
    cmdDone = new QPushButton("&Done", this);
    cmdDone->setObjectName("cmdDone");
    platform::setWidgetRectTwips(cmdDone, {3540, 4200, 1155, 375});
    cmdDone->setEnabled(false);
    // Enter goes on to the next step: Next while the file is chosen, Done once the
    // note has its title. A button the focus is on takes Enter itself.
    cmdNext->setDefault(true);

    // Escape closes the wizard from every control, the category box's text part too.
    platform::filterEscape(this,
                           {.controls = {Dir1, File1, Drive1, Text2, STitle, STextBox, CategoryList,
                                         CategoryList->lineEdit(), cmdBack, cmdNext, cmdDone},
                            .fromControls = [this] { close(); },
                            .elsewhere = [this] { close(); }});

    // The size of the area the controls are laid out in, as the new-note dialog has it.
    setFixedSize(platform::toPixelsX(5250), platform::toPixelsY(4695));

    m_location.openInHomeFolder();
    connect(Drive1, &platform::DriveList::changed, this, &ImportWizard::onDriveChanged);
    connect(Dir1, &platform::FolderList::changed, this, &ImportWizard::onFolderChanged);
    connect(Dir1, &platform::FolderList::openFailed, this, &ImportWizard::onFolderRefused);
    connect(File1, &platform::FileList::clicked, this, &ImportWizard::onFileClicked);
    connect(cmdNext, &QPushButton::clicked, this, &ImportWizard::onNextClicked);
    connect(cmdBack, &QPushButton::clicked, this, &ImportWizard::onBackClicked);
    connect(cmdDone, &QPushButton::clicked, this, &ImportWizard::onDoneClicked);
    connect(STitle, &platform::SingleLineTextBox::changed, this, &ImportWizard::onTitleChanged);

    platform::centreOnScreen(this);
    STitle->setMaxLength(kMaxNoteTitleLength);
    STextBox->setMaxLength(kMaxNoteTextLength);
    cmdBack->setEnabled(false);
    cmdNext->setEnabled(false);
    Step2->hide();
    Text2->setText(kNoFileSelected);
    store::tryStep([&] { fillCategoryBox(CategoryList, controlCenter); });
    Dir1->setFocus();
}

void ImportWizard::onDriveChanged() {
    m_location.followDrive();
}

void ImportWizard::onFolderChanged() {
    File1->clearSelection();
    Text2->setText(kNoFileSelectedInFolder);
    if (!File1->setPath(Dir1->path()))
        m_location.goBackToRememberedDrive();
}

void ImportWizard::onFolderRefused() {
    m_location.goBackToRememberedDrive();
}

void ImportWizard::onFileClicked() {
    const WaitCursor hourglass;
    STitle->setText(QString());
    STextBox->setText(QString());
    const QString name = File1->fileName();
    if (name.isEmpty()) {
        Text2->setText(kNoFileSelected);
        return;
    }
    const ImportedFile file = readImportedFile(File1->filePath());
    switch (file.outcome) {
    case ImportedFile::Outcome::TooLarge:
        Text2->setText(kFileTooLarge);
        cmdNext->setEnabled(false);
        break;
    case ImportedFile::Outcome::Read:
        Text2->setText(kFileReadPrefix + name + "\r\n" + kFileVerified);
        STextBox->setText(file.text);
        cmdNext->setEnabled(true);
        break;
    case ImportedFile::Outcome::CannotOpen:
        Text2->setText(kCannotOpenFile + QStringLiteral("\r\n") + name);
        cmdNext->setEnabled(false);
        break;
    }
}

void ImportWizard::onNextClicked() {
    Step1->hide();
    Step2->show();
    cmdBack->setEnabled(true);
    cmdNext->setEnabled(false);
    cmdDone->setEnabled(false);
    cmdDone->setDefault(true);
    if (STitle->text().isEmpty())
        STitle->setFocus();
}

void ImportWizard::onTitleChanged() {
    const bool titled = !STitle->text().isEmpty();
    cmdDone->setEnabled(titled);
    if (titled)
        cmdNext->setEnabled(false);
}

void ImportWizard::onBackClicked() {
    STitle->setText(QString());
    cmdNext->setEnabled(true);
    cmdNext->setDefault(true);
    Step2->hide();
    Step1->show();
    cmdBack->setEnabled(false);
}

void ImportWizard::onDoneClicked() {
    if (STitle->text().isEmpty())
        return;
    ControlCenter* cc = m_controlCenter;
    if (!cc)
        return;
    // A full category, or a note the store refused, keeps the wizard open with the
    // text as the user edited it: closing would lose it. The list counts as well,
    // should the stored count not be readable.
    const int category = cc->CurrentCategory();
    if (store::ReadNoteCount(category) >= store::kMaxNotesPerCategory ||
        cc->listedNoteCount() >= store::kMaxNotesPerCategory) {
        platform::messageBox(QString(kCategoryFullText)
                                 .arg(QString::fromStdString(store::ReadCategoryTitle(category)))
                                 .arg(store::kMaxNotesPerCategory),
                             kProgramTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    if (CreateListedNote(*cc, category, STextBox->text(), STitle->text(), STextBox))
        close();
}

#include "retitle_dialog.h"

#include "commands/control_center.h"
#include "commands/program_texts.h"
#include "commands/stored_text.h"
#include "notes/note_texts.h"
#include "notes/retitle_note.h"
#include "platform/accessible_name.h"
#include "platform/dialog_font.h"
#include "platform/dialog_window.h"
#include "platform/escape_filter.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "resources/pictures.h"
#include "store/store_error.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RetitleDialog::RetitleDialog(ControlCenter& controlCenter, QWidget* parent)
    : QDialog(parent, platform::kDialogWindowFlags), m_controlCenter(&controlCenter) {
    platform::startDialog(this, platform::OnDialogClose::Keep);
    setWindowTitle(kRetitleCaption);
    setWindowIcon(QIcon(resources::toolbarImage(resources::ToolbarImage::Rename, 32)));

    promptLabel = new QLabel(kRetitlePrompt, this);
    promptLabel->setObjectName("Label1");
    promptLabel->setFont(platform::boldDialogFont());
    promptLabel->adjustSize();

    titleBox = new platform::SingleLineTextBox(this);
    titleBox->setInsertFilter(storableText);
    titleBox->setObjectName("TitleText");
    platform::nameAfterLabel(titleBox, promptLabel);
    applyButton = new QPushButton("&Apply", this);
    applyButton->setObjectName("cmdApply");
    nextButton = new QPushButton("&Next", this);
    nextButton->setObjectName("cmdNext");
    applyButton->setAutoDefault(false);
    nextButton->setAutoDefault(false);
    applyButton->setDefault(true);

    // The dialog gives only its own size; its controls are laid out inside it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel);
    layout->addWidget(titleBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(applyButton);
    buttons->addWidget(nextButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    setFixedSize(platform::toPixelsX(3795), platform::toPixelsY(1515));

    // Escape closes the dialog from the title box only.
    platform::filterEscape(this, {.controls = {titleBox}, .fromControls = [this] { reject(); }});
    connect(applyButton, &QPushButton::clicked, this, &RetitleDialog::onApplyClicked);
    connect(nextButton, &QPushButton::clicked, this, &RetitleDialog::onNextClicked);

    platform::centreOnScreen(this);
    titleBox->setMaxLength(kMaxNoteTitleLength);
    showFirstSelected();
    titleBox->setFocus();
}

void RetitleDialog::showFirstSelected() {
    ControlCenter* cc = m_controlCenter;
    const QList<ControlCenter::ListedNote> selected =
        cc ? cc->selectedListedNotes() : QList<ControlCenter::ListedNote>();
    if (selected.isEmpty())
        return;
    const ControlCenter::ListedNote& first = selected.first();
    m_shown = ReadNoteForRetitle(first.id, first.title);
    titleBox->setText(m_shown->title);
    if (selected.size() == 1)
        nextButton->setEnabled(false);
}

void RetitleDialog::onApplyClicked() {
    if (titleBox->text().isEmpty()) {
        titleBox->setFocus();
        return;
    }
    ControlCenter* cc = m_controlCenter;
    const QList<ControlCenter::ListedNote> selected =
        cc ? cc->selectedListedNotes() : QList<ControlCenter::ListedNote>();
    if (selected.isEmpty()) {
        accept();
        return;
    }
    const ControlCenter::ListedNote first = selected.first();
    const store::NoteId id = first.id;
    if (!m_shown || m_shown->id != id) {
        // The list changed under the dialog: the note at the head of the queue
        // is shown before anything is written for it.
        showFirstSelected();
        return;
    }
    if (ChangedSinceRead(*m_shown)) {
        // The other computer's change stays; the note leaves the queue.
        platform::messageBox(QString(kRetitleChangedElsewhereText).arg(m_shown->title),
                             kProgramTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
    } else {
        try {
            RetitleNote(*cc, titleBox->text(), id);
        } catch (const store::StoreError&) {
            // The note keeps its title and its place in the queue.
            platform::messageBox(QString(kRetitleFailedText).arg(first.title), kProgramTitle,
                                 platform::Buttons::Ok, platform::Icon::Exclamation);
            titleBox->setFocus();
            return;
        }
    }
    cc->deselectNote(id);
    if (selected.size() == 1) {
        accept();
        return;
    }
    showFirstSelected();
}

void RetitleDialog::onNextClicked() {
    ControlCenter* cc = m_controlCenter;
    const QList<store::NoteId> selected = cc ? cc->selectedNotes() : QList<store::NoteId>();
    if (selected.isEmpty()) {
        accept();
        return;
    }
    cc->deselectNote(selected.first());
    showFirstSelected();
}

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
#include "platform/loaded_windows.h"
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
    platform::registerLoadedWindow(this);
    setWindowTitle(kRetitleCaption);
    setWindowIcon(QIcon(resources::toolbarImage(resources::ToolbarImage::Rename, 32)));
    setFont(platform::dialogFont());

    Label1 = new QLabel(kRetitlePrompt, this);
    Label1->setObjectName("Label1");
    Label1->setFont(platform::boldDialogFont());
    Label1->adjustSize();

    TitleText = new platform::SingleLineTextBox(this);
    TitleText->setInsertFilter(storableText);
    TitleText->setObjectName("TitleText");
    platform::nameAfterLabel(TitleText, Label1);
    cmdApply = new QPushButton("&Apply", this);
    cmdApply->setObjectName("cmdApply");
    cmdNext = new QPushButton("&Next", this);
    cmdNext->setObjectName("cmdNext");
    cmdApply->setAutoDefault(false);
    cmdNext->setAutoDefault(false);
    cmdApply->setDefault(true);

    // The dialog gives only its own size; its controls are laid out inside it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(TitleText);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdNext);
    buttons->addStretch();
    layout->addLayout(buttons);
    setFixedSize(platform::toPixelsX(3795), platform::toPixelsY(1515));

    // Escape closes the dialog from the title box only.
    platform::filterEscape(this, {.controls = {TitleText}, .fromControls = [this] { reject(); }});
    connect(cmdApply, &QPushButton::clicked, this, &RetitleDialog::onApplyClicked);
    connect(cmdNext, &QPushButton::clicked, this, &RetitleDialog::onNextClicked);

    platform::centreOnScreen(this);
    TitleText->setMaxLength(kMaxNoteTitleLength);
    showFirstSelected();
    TitleText->setFocus();
}

void RetitleDialog::showFirstSelected() {
    ControlCenter* cc = m_controlCenter;
    const QList<ControlCenter::ListedNote> selected =
        cc ? cc->selectedListedNotes() : QList<ControlCenter::ListedNote>();
    if (selected.isEmpty())
        return;
    const ControlCenter::ListedNote& first = selected.first();
    m_shown = ReadNoteForRetitle({cc->CurrentCategory(), first.note}, first.title);
    TitleText->setText(m_shown->title);
    if (selected.size() == 1)
        cmdNext->setEnabled(false);
}

void RetitleDialog::onApplyClicked() {
    if (TitleText->text().isEmpty()) {
        TitleText->setFocus();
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
    const store::NoteId id{cc->CurrentCategory(), first.note};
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
            RetitleNote(*cc, TitleText->text(), id);
        } catch (const store::StoreError&) {
            // The note keeps its title and its place in the queue.
            platform::messageBox(QString(kRetitleFailedText).arg(first.title), kProgramTitle,
                                 platform::Buttons::Ok, platform::Icon::Exclamation);
            TitleText->setFocus();
            return;
        }
    }
    cc->deselectNote(first.note);
    if (selected.size() == 1) {
        accept();
        return;
    }
    showFirstSelected();
}

void RetitleDialog::onNextClicked() {
    ControlCenter* cc = m_controlCenter;
    const QList<int> selected = cc ? cc->selectedNotes() : QList<int>();
    if (selected.isEmpty()) {
        accept();
        return;
    }
    cc->deselectNote(selected.first());
    showFirstSelected();
}

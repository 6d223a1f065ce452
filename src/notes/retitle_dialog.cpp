/*
 * Walks through the notes selected in the Control Center's list and lets the user retitle them. No
 * position is kept here: Apply and Next deselect the note at the head, and showFirstSelected then
 * loads whichever note is first. m_shown holds what was read for the note on display, and Apply
 * checks it against the current selection and against the store before it writes.
 */
#include "retitle_dialog.h"

#include "commands/control_center.h"
#include "commands/program_texts.h"
#include "commands/stored_text.h"
#include "notes/note_texts.h"
#include "notes/retitle_note.h"
#include "platform/message_box.h"
#include "platform/text_box.h"
#include "resources/pictures.h"
#include "store/store_error.h"

#include <QPushButton>

namespace {

// Enter presses Apply wherever the focus is.
platform::TitleDialogLook retitleLook() {
    return {
        .caption = kRetitleCaption,
        .icon = QIcon(resources::toolbarImage(resources::ToolbarImage::Rename, 32)),
        .prompt = kRetitlePrompt,
        .boxName = "TitleText",
        .maxLength = kMaxNoteTitleLength,
        .lengthMeasure = storedTitleLength,
        .buttons = {{"&Apply", "cmdApply", std::nullopt, true},
                    {"&Next", "cmdNext", std::nullopt, false}},
        .widthTwips = 3795,
        .heightTwips = 1515,
    };
}

} // namespace

RetitleDialog::RetitleDialog(ControlCenter& controlCenter, QWidget* parent)
    : platform::TitleDialog(parent, retitleLook()), m_controlCenter(&controlCenter) {
    // The indexes follow the order of the button list in retitleLook: Apply first, Next second.
    applyButton = m_buttons[0];
    nextButton = m_buttons[1];
    connect(applyButton, &QPushButton::clicked, this, &RetitleDialog::onApplyClicked);
    connect(nextButton, &QPushButton::clicked, this, &RetitleDialog::onNextClicked);
    showFirstSelected();
}

void RetitleDialog::showFirstSelected() {
    ControlCenter* cc = m_controlCenter;
    const QList<ControlCenter::ListedNote> selected =
        cc ? cc->selectedListedNotes() : QList<ControlCenter::ListedNote>();
    if (selected.isEmpty())
        return;
    const ControlCenter::ListedNote& first = selected.first();
    // This reading is the baseline that ChangedSinceRead compares with when Apply is pressed, so
    // it is taken at the moment the note is shown.
    m_shown = ReadNoteForRetitle(first.id, first.title);
    titleBox->setText(m_shown->title);
    if (selected.size() == 1)
        nextButton->setEnabled(false);
}

void RetitleDialog::onApplyClicked() {
    // An empty title is refused before the queue is looked at, and the dialog stays open.
    if (titleBox->text().isEmpty()) {
        titleBox->setFocus();
        return;
    }
    // The QPointer turns null when the Control Center is destroyed. That counts as an empty queue
    // and closes the dialog, so past the isEmpty check cc can be dereferenced.
    ControlCenter* cc = m_controlCenter;
    const QList<ControlCenter::ListedNote> selected =
        cc ? cc->selectedListedNotes() : QList<ControlCenter::ListedNote>();
    if (selected.isEmpty()) {
        accept();
        return;
    }
    const ControlCenter::ListedNote& first = selected.first();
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
    // `selected` was copied before the deselection, so a size of 1 means the note just handled was
    // the last. With 3 selected, two remain and the next one is shown.
    if (selected.size() == 1) {
        accept();
        return;
    }
    showFirstSelected();
}

// Writes nothing: a title typed but not applied is lost when showFirstSelected fills the box with
// the next note's title.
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

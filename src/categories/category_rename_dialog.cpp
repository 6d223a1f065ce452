/*
 * Gives the selected category a new title. The box starts with the title the list shows; Finish
 * compares that title with the store, writes the new one there and only then changes the list
 * entry, the title box and the Control Center's tab through CategoryEntries. An empty title or a
 * failed write keeps the dialog open for another try, while success or a change made elsewhere
 * closes it.
 */
#include "category_rename_dialog.h"

#include "categories/category_entries.h"
#include "categories/category_texts.h"
#include "commands/control_center.h"
#include "commands/program_texts.h"
#include "commands/stored_text.h"
#include "platform/message_box.h"
#include "platform/text_box.h"
#include "resources/pictures.h"
#include "store/category_files.h"
#include "store/records_now.h"
#include "store/store_error.h"

#include <QListWidget>
#include <QPushButton>

namespace {

platform::TitleDialogLook renameLook() {
    return {
        .caption = kNewNameCaption,
        .icon = QIcon(resources::toolbarImage(resources::ToolbarImage::Setup, 32)),
        .prompt = kNewNamePrompt,
        .promptPlace = platform::TwipsRect{180, 120},
        .boxName = "CategoryTitle",
        .boxPlace = platform::TwipsRect{240, 480, 3015, 285},
        .maxLength = kMaxCategoryTitleLength,
        .lengthMeasure = storedTitleLength,
        .buttons = {{"&Finish", "Command3", platform::TwipsRect{1140, 960, 1155, 375}, true}},
        .widthTwips = 3495,
        .heightTwips = 1485,
    };
}

} // namespace

CategoryRenameDialog::CategoryRenameDialog(CategoryEntries* setup)
    : platform::TitleDialog(setup->entriesWindow(), renameLook()), m_setup(setup) {
    finishButton = m_buttons[0];
    connect(finishButton, &QPushButton::clicked, this, &CategoryRenameDialog::onFinishClicked);
    // item gives nullptr for entry -1, so without a selection the box is left empty.
    if (const QListWidgetItem* selected = m_setup->entryList()->item(m_setup->selectedEntry()))
        titleBox->setText(selected->text());
}

void CategoryRenameDialog::RenameCategory() {
    const QString title = titleBox->text();
    const int entry = m_setup->selectedEntry();
    if (title.isEmpty() || entry < 0) {
        titleBox->setFocus();
        return;
    }
    const int c = entry + 1;
    // A title another computer gave the category since the dialog read it stays.
    const QString asRead = m_setup->entryList()->item(entry)->text();
    // A title that cannot be read now does not stop the renaming; the write below then decides
    // whether it succeeds.
    if (const std::optional<std::string> now = store::CategoryTitleNow(c);
        now && QString::fromStdString(*now) != asRead) {
        platform::messageBox(QString(kCategoryChangedElsewhereText).arg(asRead), kProgramTitle,
                             platform::Buttons::Ok, platform::Icon::Exclamation);
        reject();
        return;
    }
    // The store first: a title it does not hold is shown nowhere.
    try {
        store::WriteCategoryTitle(c, title.toStdString());
    } catch (const store::StoreError&) {
        platform::messageBox(QString(kCategoryNotStoredText).arg(title), kProgramTitle,
                             platform::Buttons::Ok, platform::Icon::Exclamation);
        titleBox->setFocus();
        return;
    }
    // The entry's text also serves as the title last read from the store. If it kept the old one,
    // the next renaming would take the title written here for another computer's change and
    // refuse.
    m_setup->entryList()->item(entry)->setText(title);
    m_setup->showSelectedTitle(title);
    if (ControlCenter* cc = m_setup->controlCenterShown())
        cc->renameCategoryTab(c, title);
    accept();
}

void CategoryRenameDialog::onFinishClicked() {
    RenameCategory();
}

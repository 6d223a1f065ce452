/*
 * Creates categories from typed titles, one with Finish or several in a row with Apply. Both lead
 * to AddCategory, which checks the stored number of categories against the list, writes the new
 * category and then adds its entry and tab through CategoryEntries. The new category takes the
 * number after the last entry, so list and store have to agree before anything is written.
 */
#include "new_category_dialog.h"

#include "categories/category_entries.h"
#include "categories/category_texts.h"
#include "commands/control_center.h"
#include "commands/program_texts.h"
#include "commands/stored_text.h"
#include "platform/message_box.h"
#include "platform/text_box.h"
#include "resources/pictures.h"
#include "store/category_files.h"
#include "store/guarded.h"
#include "store/records_now.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// Enter presses Apply wherever the focus is.
platform::TitleDialogLook newCategoryLook() {
    return {
        .caption = kNewCategoryCaption,
        .icon = QIcon(resources::toolbarImage(resources::ToolbarImage::Setup, 32)),
        .prompt = kNewCategoryPrompt,
        .promptPlace = platform::TwipsRect{480, 240},
        .boxName = "CategoryTitle",
        .boxPlace = platform::TwipsRect{360, 600, 3015, 285},
        .maxLength = kMaxCategoryTitleLength,
        .lengthMeasure = storedTitleLength,
        .buttons = {{"&Apply", "Command3", platform::TwipsRect{240, 1080, 1335, 495}, true},
                    {"&Finish", "Command1", platform::TwipsRect{2160, 1080, 1335, 495}, false}},
        .widthTwips = 3765,
        .heightTwips = 1755,
    };
}

} // namespace

NewCategoryDialog::NewCategoryDialog(CategoryEntries* setup)
    : platform::TitleDialog(setup->entriesWindow(), newCategoryLook()), m_setup(setup) {
    // The buttons come in the order in which newCategoryLook lists them.
    applyButton = m_buttons[0];
    finishButton = m_buttons[1];
    connect(applyButton, &QPushButton::clicked, this, &NewCategoryDialog::onApplyClicked);
    connect(finishButton, &QPushButton::clicked, this, &NewCategoryDialog::onFinishClicked);
}

NewCategoryDialog::Added NewCategoryDialog::AddCategory(bool forApply) {
    const QString title = titleBox->text();
    const std::string stored = title.toStdString();
    // With 3 entries the new category is number 4, and the store must still count 3, which is n -
    // 1. A count that cannot be read does not stop the adding.
    const int n = m_setup->entryList()->count() + 1;
    // A category another computer added or removed since the dialog read the
    // categories would be written over.
    if (const std::optional<std::int16_t> now = store::CategoryCountNow(); now && *now != n - 1) {
        platform::messageBox(QString(kCategoriesChangedElsewhereText).arg(title), kProgramTitle,
                             platform::Buttons::Ok, platform::Icon::Exclamation);
        return Added::ChangedElsewhere;
    }
    // The store first: a category it does not hold is shown nowhere.
    try {
        // The four writes share one try, so a failure at any of them reaches the catch, which
        // blanks the title and sets the count back.
        store::WriteCategoryTitle(n, stored);
        store::WriteNoteCount(n, 0);
        store::WriteCategoryCount(std::int16_t(n));
        store::WriteNoteTitle({n, 0}, "");
    } catch (const store::StoreError&) {
        // A title left behind would make the next start count the category.
        store::tryStep([n] { store::WriteCategoryTitle(n, ""); });
        // Guarded apart from the title, so that a failure to blank the title does not keep the
        // count from being set back.
        store::tryStep([n] { store::WriteCategoryCount(std::int16_t(n - 1)); });
        platform::messageBox(QString(kCategoryNotStoredText).arg(title), kProgramTitle,
                             platform::Buttons::Ok, platform::Icon::Exclamation);
        titleBox->setFocus();
        return Added::NotStored;
    }

    m_setup->entryList()->addItem(title);
    if (ControlCenter* cc = m_setup->controlCenterShown())
        cc->addCategoryTab(n, title);
    // Emptied so that Finish after Apply finds nothing left to add; otherwise it would create the
    // same title a second time.
    titleBox->setText(QString());
    if (forApply)
        titleBox->setFocus();
    return Added::Yes;
}

// After a stored category or a failed write the dialog stays open for the next title, unless the
// list is now full. A change made elsewhere returns at once, so that accept cannot follow reject.
void NewCategoryDialog::onApplyClicked() {
    if (titleBox->text().isEmpty()) {
        titleBox->setFocus();
    } else if (AddCategory(true) == Added::ChangedElsewhere) {
        reject();
        return;
    }
    if (m_setup->entryList()->count() >= store::kMaxCategories)
        accept();
}

// Closes whatever AddCategory returns: if the category could not be added, the user has already
// been told there. An empty box simply adds nothing.
void NewCategoryDialog::onFinishClicked() {
    if (!titleBox->text().isEmpty())
        AddCategory(false);
    accept();
}

#include "new_category_dialog.h"

#include "categories/category_dialog.h"
#include "categories/category_texts.h"
#include "commands/control_center.h"
#include "commands/program_texts.h"
#include "commands/stored_text.h"
#include "platform/accessible_name.h"
#include "platform/dialog_font.h"
#include "platform/dialog_window.h"
#include "platform/escape_filter.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "resources/pictures.h"
#include "store/category_files.h"
#include "store/guarded.h"
#include "store/records_now.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

NewCategoryDialog::NewCategoryDialog(CategoryDialog* setup)
    : QDialog(setup, platform::kDialogWindowFlags), m_setup(setup) {
    platform::startDialog(this, platform::OnDialogClose::Keep);
    setWindowTitle(kNewCategoryCaption);
    setWindowIcon(QIcon(resources::toolbarImage(resources::ToolbarImage::Setup, 32)));

    promptLabel = new QLabel(kNewCategoryPrompt, this);
    promptLabel->setObjectName("Label1");
    promptLabel->setFont(platform::boldDialogFont());
    promptLabel->adjustSize();
    promptLabel->move(platform::toPixelsX(480), platform::toPixelsY(240));

    titleBox = new platform::SingleLineTextBox(this);
    titleBox->setInsertFilter(storableText);
    titleBox->setObjectName("CategoryTitle");
    platform::nameAfterLabel(titleBox, promptLabel);
    platform::setWidgetRectTwips(titleBox, {360, 600, 3015, 285});
    applyButton = new QPushButton("&Apply", this);
    applyButton->setObjectName("Command3");
    platform::setWidgetRectTwips(applyButton, {240, 1080, 1335, 495});
    finishButton = new QPushButton("&Finish", this);
    finishButton->setObjectName("Command1");
    platform::setWidgetRectTwips(finishButton, {2160, 1080, 1335, 495});
    // Enter presses Apply wherever the focus is.
    applyButton->setAutoDefault(false);
    finishButton->setAutoDefault(false);
    applyButton->setDefault(true);

    // Escape closes the dialog from the title box only.
    platform::filterEscape(this, {.controls = {titleBox}, .fromControls = [this] { reject(); }});
    connect(applyButton, &QPushButton::clicked, this, &NewCategoryDialog::onApplyClicked);
    connect(finishButton, &QPushButton::clicked, this, &NewCategoryDialog::onFinishClicked);

    setFixedSize(platform::toPixelsX(3765), platform::toPixelsY(1755));
    titleBox->setMaxLength(kMaxCategoryTitleLength);
    platform::centreOnScreen(this);
    titleBox->raise();
    titleBox->setFocus();
}

NewCategoryDialog::Added NewCategoryDialog::AddCategory(bool forApply) {
    const QString title = titleBox->text();
    const std::string stored = title.toStdString();
    const int n = m_setup->categoryList->count() + 1;
    // A category another computer added or removed since the dialog read the
    // categories would be written over.
    if (const std::optional<std::int16_t> now = store::CategoryCountNow(); now && *now != n - 1) {
        platform::messageBox(QString(kCategoriesChangedElsewhereText).arg(title), kProgramTitle,
                             platform::Buttons::Ok, platform::Icon::Exclamation);
        return Added::ChangedElsewhere;
    }
    // The store first: a category it does not hold is shown nowhere.
    try {
        store::WriteCategoryTitle(n, stored);
        store::WriteNoteCount(n, 0);
        store::WriteCategoryCount(std::int16_t(n));
        store::WriteNoteTitle({n, 0}, "");
    } catch (const store::StoreError&) {
        // A title left behind would make the next start count the category.
        store::tryStep([n] { store::WriteCategoryTitle(n, ""); });
        store::tryStep([n] { store::WriteCategoryCount(std::int16_t(n - 1)); });
        platform::messageBox(QString(kCategoryNotStoredText).arg(title), kProgramTitle,
                             platform::Buttons::Ok, platform::Icon::Exclamation);
        titleBox->setFocus();
        return Added::NotStored;
    }

    m_setup->categoryList->addItem(title);
    if (ControlCenter* cc = m_setup->controlCenterShown())
        cc->addCategoryTab(n, title);
    titleBox->setText(QString());
    if (forApply)
        titleBox->setFocus();
    return Added::Yes;
}

void NewCategoryDialog::onApplyClicked() {
    if (titleBox->text().isEmpty()) {
        titleBox->setFocus();
    } else if (AddCategory(true) == Added::ChangedElsewhere) {
        reject();
        return;
    }
    if (m_setup->categoryList->count() >= store::kMaxCategories)
        accept();
}

void NewCategoryDialog::onFinishClicked() {
    if (!titleBox->text().isEmpty())
        AddCategory(false);
    accept();
}

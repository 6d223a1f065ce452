#include "category_rename_dialog.h"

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
#include "store/records_now.h"
#include "store/store_error.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

CategoryRenameDialog::CategoryRenameDialog(CategoryDialog* setup)
    : QDialog(setup, platform::kDialogWindowFlags), m_setup(setup) {
    platform::startDialog(this, platform::OnDialogClose::Keep);
    setWindowTitle(kNewNameCaption);
    setWindowIcon(QIcon(resources::toolbarImage(resources::ToolbarImage::Setup, 32)));

    promptLabel = new QLabel(kNewNamePrompt, this);
    promptLabel->setObjectName("Label1");
    promptLabel->setFont(platform::boldDialogFont());
    promptLabel->adjustSize();
    promptLabel->move(platform::toPixelsX(180), platform::toPixelsY(120));

    titleBox = new platform::SingleLineTextBox(this);
    titleBox->setInsertFilter(storableText);
    titleBox->setObjectName("CategoryTitle");
    platform::nameAfterLabel(titleBox, promptLabel);
    platform::setWidgetRectTwips(titleBox, {240, 480, 3015, 285});
    finishButton = new QPushButton("&Finish", this);
    finishButton->setObjectName("Command3");
    platform::setWidgetRectTwips(finishButton, {1140, 960, 1155, 375});
    finishButton->setAutoDefault(false);
    finishButton->setDefault(true);

    // Escape closes the dialog from the title box only.
    platform::filterEscape(this, {.controls = {titleBox}, .fromControls = [this] { reject(); }});
    connect(finishButton, &QPushButton::clicked, this, &CategoryRenameDialog::onFinishClicked);

    setFixedSize(platform::toPixelsX(3495), platform::toPixelsY(1485));
    titleBox->setMaxLength(kMaxCategoryTitleLength);
    if (const QListWidgetItem* selected = m_setup->categoryList->item(m_setup->selectedEntry()))
        titleBox->setText(selected->text());
    platform::centreOnScreen(this);
    titleBox->raise();
    titleBox->setFocus();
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
    const QString asRead = m_setup->categoryList->item(entry)->text();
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
    m_setup->categoryList->item(entry)->setText(title);
    m_setup->titleBox->setText(title);
    if (ControlCenter* cc = m_setup->controlCenterShown())
        cc->renameCategoryTab(c, title);
    accept();
}

void CategoryRenameDialog::onFinishClicked() {
    RenameCategory();
}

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
#include "platform/loaded_windows.h"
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
    platform::registerLoadedWindow(this);
    setWindowTitle(kNewNameCaption);
    setWindowIcon(QIcon(resources::toolbarImage(resources::ToolbarImage::Setup, 32)));
    setFont(platform::dialogFont());

    Label1 = new QLabel(kNewNamePrompt, this);
    Label1->setObjectName("Label1");
    Label1->setFont(platform::boldDialogFont());
    Label1->adjustSize();
    Label1->move(platform::toPixelsX(180), platform::toPixelsY(120));

    CategoryTitle = new platform::SingleLineTextBox(this);
    CategoryTitle->setInsertFilter(storableText);
    CategoryTitle->setObjectName("CategoryTitle");
    platform::nameAfterLabel(CategoryTitle, Label1);
    platform::setWidgetRectTwips(CategoryTitle, {240, 480, 3015, 285});
    Command3 = new QPushButton("&Finish", this);
    Command3->setObjectName("Command3");
    platform::setWidgetRectTwips(Command3, {1140, 960, 1155, 375});
    Command3->setAutoDefault(false);
    Command3->setDefault(true);

    // Escape closes the dialog from the title box only.
    platform::filterEscape(this,
                           {.controls = {CategoryTitle}, .fromControls = [this] { reject(); }});
    connect(Command3, &QPushButton::clicked, this, &CategoryRenameDialog::onFinishClicked);

    setFixedSize(platform::toPixelsX(3495), platform::toPixelsY(1485));
    CategoryTitle->setMaxLength(kMaxCategoryTitleLength);
    if (const QListWidgetItem* selected = m_setup->CategoryList->item(m_setup->selectedEntry()))
        CategoryTitle->setText(selected->text());
    platform::centreOnScreen(this);
    CategoryTitle->raise();
    CategoryTitle->setFocus();
}

void CategoryRenameDialog::RenameCategory() {
    const QString title = CategoryTitle->text();
    const int entry = m_setup->selectedEntry();
    if (title.isEmpty() || entry < 0) {
        CategoryTitle->setFocus();
        return;
    }
    const int c = entry + 1;
    // A title another computer gave the category since the dialog read it stays.
    const QString asRead = m_setup->CategoryList->item(entry)->text();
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
        CategoryTitle->setFocus();
        return;
    }
    m_setup->CategoryList->item(entry)->setText(title);
    m_setup->CategoryTitle->setText(title);
    if (ControlCenter* cc = m_setup->controlCenterShown())
        cc->renameCategoryTab(c, title);
    accept();
}

void CategoryRenameDialog::onFinishClicked() {
    RenameCategory();
}

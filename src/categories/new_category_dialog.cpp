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
#include "platform/loaded_windows.h"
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
    platform::registerLoadedWindow(this);
    setWindowTitle(kNewCategoryCaption);
    setWindowIcon(QIcon(resources::toolbarImage(resources::ToolbarImage::Setup, 32)));
    setFont(platform::dialogFont());

    Label1 = new QLabel(kNewCategoryPrompt, this);
    Label1->setObjectName("Label1");
    Label1->setFont(platform::boldDialogFont());
    Label1->adjustSize();
    Label1->move(platform::toPixelsX(480), platform::toPixelsY(240));

    CategoryTitle = new platform::SingleLineTextBox(this);
    CategoryTitle->setInsertFilter(storableText);
    CategoryTitle->setObjectName("CategoryTitle");
    platform::nameAfterLabel(CategoryTitle, Label1);
    platform::setWidgetRectTwips(CategoryTitle, {360, 600, 3015, 285});
    Command3 = new QPushButton("&Apply", this);
    Command3->setObjectName("Command3");
    platform::setWidgetRectTwips(Command3, {240, 1080, 1335, 495});
    Command1 = new QPushButton("&Finish", this);
    Command1->setObjectName("Command1");
    platform::setWidgetRectTwips(Command1, {2160, 1080, 1335, 495});
    // Enter presses Apply wherever the focus is.
    Command3->setAutoDefault(false);
    Command1->setAutoDefault(false);
    Command3->setDefault(true);

    // Escape closes the dialog from the title box only.
    platform::filterEscape(this,
                           {.controls = {CategoryTitle}, .fromControls = [this] { reject(); }});
    connect(Command3, &QPushButton::clicked, this, &NewCategoryDialog::onApplyClicked);
    connect(Command1, &QPushButton::clicked, this, &NewCategoryDialog::onFinishClicked);

    setFixedSize(platform::toPixelsX(3765), platform::toPixelsY(1755));
    CategoryTitle->setMaxLength(kMaxCategoryTitleLength);
    platform::centreOnScreen(this);
    CategoryTitle->raise();
    CategoryTitle->setFocus();
}

NewCategoryDialog::Added NewCategoryDialog::AddCategory(bool forApply) {
    const QString title = CategoryTitle->text();
    const std::string stored = title.toStdString();
    const int n = m_setup->CategoryList->count() + 1;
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
        CategoryTitle->setFocus();
        return Added::NotStored;
    }

    m_setup->CategoryList->addItem(title);
    if (ControlCenter* cc = m_setup->controlCenterShown())
        cc->addCategoryTab(n, title);
    CategoryTitle->setText(QString());
    if (forApply)
        CategoryTitle->setFocus();
    return Added::Yes;
}

void NewCategoryDialog::onApplyClicked() {
    if (CategoryTitle->text().isEmpty()) {
        CategoryTitle->setFocus();
    } else if (AddCategory(true) == Added::ChangedElsewhere) {
        reject();
        return;
    }
    if (m_setup->CategoryList->count() >= store::kMaxCategories)
        accept();
}

void NewCategoryDialog::onFinishClicked() {
    if (!CategoryTitle->text().isEmpty())
        AddCategory(false);
    accept();
}

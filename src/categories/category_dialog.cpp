/*
 * Lists the stored categories and lets the user rename, remove and add them. Selecting an entry
 * leads to ShowCategoryInfo, which fills the two display boxes and selects the matching tab in the
 * Control Center. Renaming and adding are left to modal dialogs that work on this one through
 * CategoryEntries, while removal is carried out here. List entries count from 0 and categories
 * from 1, and an entry's place is what tells its category, so store, list and tabs have to change
 * together.
 */
#include "category_dialog.h"

#include "categories/category_rename_dialog.h"
#include "categories/category_texts.h"
#include "categories/new_category_dialog.h"
#include "commands/control_center.h"
#include "commands/program_texts.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/accessible_name.h"
#include "platform/dialog_window.h"
#include "platform/escape_filter.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "resources/pictures.h"
#include "store/category_files.h"
#include "store/category_removal.h"
#include "store/guarded.h"
#include "store/listed_notes_repair.h"
#include "store/records_now.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The title and status boxes are display only, and disabled so that neither the
// keyboard nor the mouse reaches them; but their text is what the dialog tells,
// so it keeps the normal text colour instead of the desktop's pale grey, which
// on the grey of a disabled box is hard to read.
void keepReadableWhileDisabled(QWidget* box) {
    // This is a copy of the box's palette, so the changed colours count only once setPalette hands
    // it back.
    QPalette palette = box->palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    box->setPalette(palette);
}

} // namespace

CategoryDialog::CategoryDialog(ControlCenter& controlCenter, QWidget* parent)
    : QDialog(parent, platform::kDialogWindowFlags), m_controlCenter(&controlCenter) {
    platform::startDialog(this, platform::OnDialogClose::Unload);
    setWindowTitle(kCategorySetupCaption);
    setWindowIcon(QIcon(resources::toolbarImage(resources::ToolbarImage::Setup, 32)));
    setModal(false);

    auto* current = new QGroupBox(kCurrentCategoriesFrame, this);
    platform::setWidgetRectTwips(current, {60, 120, 3975, 3555});
    categoryList = new QListWidget(current);
    categoryList->setObjectName("CategoryList");
    platform::nameControl(categoryList, kCurrentCategoriesFrame);
    categoryList->setSelectionMode(QAbstractItemView::SingleSelection);
    platform::setWidgetRectTwips(categoryList, {180, 360, 3615, 2985});

    auto* control = new QGroupBox(kCategoryControlFrame, this);
    platform::setWidgetRectTwips(control, {4140, 120, 2775, 3555});
    titleBox = new platform::MultiLineTextBox(control);
    titleBox->setObjectName("CategoryTitle");
    titleBox->setEnabled(false);
    keepReadableWhileDisabled(titleBox);
    platform::setWidgetRectTwips(titleBox, {240, 360, 2295, 915});
    noteCountBox = new platform::MultiLineTextBox(control);
    noteCountBox->setObjectName("Status");
    noteCountBox->setEnabled(false);
    keepReadableWhileDisabled(noteCountBox);
    platform::setWidgetRectTwips(noteCountBox, {240, 1560, 2295, 495});

    const auto button = [control](const char* caption, const char* name, int left, int top) {
        auto* b = new QPushButton(caption, control);
        b->setObjectName(name);
        // Push buttons in a QDialog are auto-default, so without this Enter in the list could
        // click one of them.
        b->setAutoDefault(false);
        platform::setWidgetRectTwips(b, {left, top, 975, 375});
        return b;
    };
    renameButton = button(kRenameButtonCaption, "Command1", 240, 2280);
    removeButton = button("&Remove", "Command2", 1560, 2280);
    addButton = button("&Add", "Command5", 240, 2880);
    doneButton = button("&Done", "Command3", 1560, 2880);

    // Escape closes the dialog from these; Done has no key handling of its own.
    platform::filterEscape(this, {.controls = {categoryList, renameButton, removeButton, addButton},
                                  .fromControls = [this] { close(); }});
    // Mouse presses on a list arrive at its viewport, not at the list widget, so eventFilter has
    // to watch the viewport.
    categoryList->viewport()->installEventFilter(this);

    connect(categoryList, &QListWidget::currentRowChanged, this, &CategoryDialog::onEntrySelected);
    connect(categoryList, &QListWidget::itemClicked, this, &CategoryDialog::onEntryClicked);
    connect(titleBox, &platform::MultiLineTextBox::changed, this,
            &CategoryDialog::onCategoryTitleChanged);
    connect(renameButton, &QPushButton::clicked, this, &CategoryDialog::onRenameClicked);
    connect(removeButton, &QPushButton::clicked, this, &CategoryDialog::onRemoveClicked);
    connect(addButton, &QPushButton::clicked, this, &CategoryDialog::onAddClicked);
    connect(doneButton, &QPushButton::clicked, this, &CategoryDialog::onDoneClicked);

    setFixedSize(platform::toPixelsX(7020), platform::toPixelsY(3735));

    // Each step goes on past a failing one.
    titleBox->setMaxLength(kMaxCategoryTitleLength);
    platform::centreOnScreen(this);
    store::tryStep([this] { fillList(); });
    categoryList->raise();
    categoryList->setFocus();
    if (const ControlCenter* cc = m_controlCenter) {
        // Tab 3 is entry 2. An entry past the end is skipped, as when the list could not be
        // filled; -1 passes the test, but ShowCategoryInfo finds no item for it and returns.
        const int entry = cc->CurrentCategory() - 1;
        if (entry < categoryList->count())
            selectEntry(entry);
    }
}

// Appends the titles in category order, because the rest of the dialog works out a category's
// number from its entry's place: category 1 becomes entry 0.
void CategoryDialog::fillList() {
    const int count = store::ReadCategoryCount();
    for (int c = 1; c <= count; ++c) {
        const std::string title = store::ReadCategoryTitle(c);
        if (!title.empty())
            categoryList->addItem(QString::fromStdString(title));
    }
}

// Goes by the selection and not by the current row, since a list can have a current row that is
// not selected.
int CategoryDialog::selectedEntry() const {
    const QList<QListWidgetItem*> selected = categoryList->selectedItems();
    return selected.isEmpty() ? -1 : categoryList->row(selected.first());
}

// The list's signals are blocked so that the entry is shown exactly once: a changed row would
// otherwise run onEntrySelected as well, while a row that was current already would send no signal
// at all. The direct call covers both cases.
void CategoryDialog::selectEntry(int entry) {
    {
        const QSignalBlocker quiet(categoryList);
        categoryList->setCurrentRow(entry);
    }
    ShowCategoryInfo(entry);
}

// An entry without an item, such as -1, changes nothing: the boxes and the selected tab stay as
// they were.
void CategoryDialog::ShowCategoryInfo(int entry) {
    const QListWidgetItem* item = categoryList->item(entry);
    if (!item)
        return;
    const int c = entry + 1;
    titleBox->setText(item->text());
    // The count is read from the store at each call, so showing an entry again also picks up notes
    // added since. The first arg fills %1 with the count, the second %2 with the limit.
    noteCountBox->setText(
        QString(kNoteCountStatus).arg(store::ReadNoteCount(c)).arg(store::kMaxNotesPerCategory));
    // The QPointer turns null when the Control Center is destroyed; the dialog then goes on
    // without tabs.
    if (ControlCenter* cc = m_controlCenter)
        cc->selectCategory(c);
}

// Qt reports row -1 when the list no longer has a current entry; the boxes then keep their texts.
void CategoryDialog::onEntrySelected(int entry) {
    if (entry >= 0)
        ShowCategoryInfo(entry);
}

// Depends on eventFilter having noted the current row at the press, before the list moved it. With
// entry 2 current, a click on 2 matches and shows it again; a click on 3 finds 2 noted and is
// passed over.
void CategoryDialog::onEntryClicked(QListWidgetItem* item) {
    // A click that changed the selection has shown the entry already; one on
    // the entry that was selected shows its count afresh.
    if (categoryList->row(item) == m_rowBeforePress)
        ShowCategoryInfo(m_rowBeforePress);
}

// With an entry selected the button reads Rename and is enabled, even if the title box is empty.
// With none selected, an empty box makes it a disabled Add, while a text enables it and leaves the
// caption it had.
void CategoryDialog::onCategoryTitleChanged() {
    const bool empty = titleBox->text().isEmpty();
    const bool selected = selectedEntry() >= 0;
    renameButton->setEnabled(!empty);
    if (empty && !selected) {
        renameButton->setText(kAddButtonCaption);
        renameButton->setEnabled(false);
    } else if (selected) {
        renameButton->setText(kRenameButtonCaption);
        renameButton->setEnabled(true);
    }
}

void CategoryDialog::showSelectedTitle(const QString& title) {
    titleBox->setText(title);
}

// The rename dialog works on the selected entry, so none is opened without one. By the time exec
// returns, that dialog has itself updated the store, the list, the title box and the tab.
void CategoryDialog::onRenameClicked() {
    if (selectedEntry() < 0)
        return;
    CategoryRenameDialog dialog(this);
    dialog.exec();
}

// The limit has to be tested before opening: the new dialog tests it only after an attempt to add,
// so a full list would let one more category through.
void CategoryDialog::onAddClicked() {
    if (categoryList->count() >= store::kMaxCategories)
        return;
    NewCategoryDialog dialog(this);
    dialog.exec();
}

void CategoryDialog::onRemoveClicked() {
    RemoveCategory();
}

void CategoryDialog::onDoneClicked() {
    close();
}

// Works from refusal to change: the checks and the question come first, then the files move, and
// only after that do the note windows, the list and the tabs follow. Each early return therefore
// leaves the category in place.
void CategoryDialog::RemoveCategory() {
    const int entry = selectedEntry();
    if (entry < 0)
        return;
    if (categoryList->count() <= 1) {
        platform::messageBox(kLastCategoryText, kCannotRemoveTitle, platform::Buttons::Ok);
        return;
    }
    const int c = entry + 1;
    // Read before the question but judged after it, so a category with notes is refused only once
    // the user has answered Ok. Notes that arrive while the question is open are caught by
    // changedSinceRead.
    const int notes = store::ReadNoteCount(c);
    if (platform::messageBox(kConfirmRemovalText, kConfirmRemovalTitle,
                             platform::Buttons::OkCancel) != platform::Answer::Ok)
        return;
    if (notes == 1) {
        platform::messageBox(kOneNoteText, kCannotRemoveTitle, platform::Buttons::Ok);
        return;
    }
    if (notes >= 2) {
        platform::messageBox(QString(kNotesText).arg(notes), kCannotRemoveTitle,
                             platform::Buttons::Ok);
        return;
    }
    if (changedSinceRead(entry)) {
        platform::messageBox(
            QString(kCategoryChangedElsewhereText).arg(categoryList->item(entry)->text()),
            kProgramTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }

    // The open windows of the later categories are found by the numbers they
    // have now, before the files move, and take their new numbers once the files
    // have moved.
    int categories = 0;
    // If the count cannot be read, it stays 0 and the loop below collects no windows.
    store::tryStep([&] { categories = store::ReadCategoryCount(); });
    struct Renumbered {
        NoteWindow* window;
        int category;
    };
    QList<Renumbered> windows;
    // Removing category 2 of 4 visits 3 and 4 and pairs their open windows with the new numbers 2
    // and 3. The upper bound keeps a stored count above the limit from running the loop past it.
    for (int k = c + 1; k <= std::min(categories, store::kMaxCategories); ++k) {
        const int count = store::ReadNoteCount(k);
        for (int i = 0; i < count; ++i) {
            std::string title;
            if (!store::tryStep([&] { title = store::ReadNoteTitle({k, i}); }))
                continue;
            if (NoteWindow* window = FindOpenNote(QString::fromStdString(title), {k, i}))
                windows.append({window, k - 1});
        }
    }

    // The files and records first, all or nothing: when they cannot be moved the
    // category stays, and so does everything that shows it.
    try {
        // The list still holds the entry being removed, hence the minus one: 4 entries leave 3
        // categories.
        store::RemoveEmptyCategory({.category = c,
                                    .categoryCount = categories,
                                    .newCategoryCount = categoryList->count() - 1});
    } catch (const store::CategoryNotEmptyError&) {
        // The removal is taken back before it began: the notes that arrived are
        // listed where they are, and the dialog shows the category's new count.
        store::tryStep([] { store::RepairListedNotes(store::LoneNoteFiles::List); });
        if (ControlCenter* cc = m_controlCenter)
            cc->showStoredNotes();
        platform::messageBox(QString(kRemovalNotEmptyText).arg(categoryList->item(entry)->text()),
                             kProgramTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
        selectEntry(entry);
        return;
    } catch (const store::StoreError&) {
        platform::messageBox(QString(kRemovalFailedText).arg(categoryList->item(entry)->text()),
                             kProgramTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    // Only the category number drops by one; the note keeps its number within the category.
    for (const Renumbered& renumbered : windows)
        renumbered.window->setNoteIdentity({renumbered.category, renumbered.window->noteId().note});

    // These texts stand only until selectEntry(0) below shows the first remaining category.
    titleBox->setText(kNoCategorySelected);
    noteCountBox->setText(kSelectACategory);
    {
        // Taking out the current item makes the list choose another and signal it. Unblocked, that
        // would run ShowCategoryInfo and select a tab while the removed category's tab is still
        // there.
        const QSignalBlocker quiet(categoryList);
        // takeItem passes ownership of the item to the caller, so it has to be deleted here.
        delete categoryList->takeItem(c - 1);
    }
    if (ControlCenter* cc = m_controlCenter)
        cc->removeCategoryTab(c);
    // An entry 0 is left to select, because the only remaining category is never removed.
    selectEntry(0);
}

// Compares title, notes and number of categories with fresh reads; a value that cannot be read
// counts as unchanged. RemoveCategory has already turned away categories with notes, so a single
// note found here is news. Likewise 5 stored categories against 4 entries mean that the dialog's
// numbering may no longer fit the store.
bool CategoryDialog::changedSinceRead(int entry) const {
    const int c = entry + 1;
    if (const std::optional<std::string> title = store::CategoryTitleNow(c);
        title && QString::fromStdString(*title) != categoryList->item(entry)->text())
        return true;
    if (const std::optional<std::int16_t> notes = store::NoteCountNow(c); notes && *notes > 0)
        return true;
    const std::optional<std::int16_t> categories = store::CategoryCountNow();
    return categories && *categories != categoryList->count();
}

// The filter runs before the list handles the press, so currentRow is still the old entry.
// Returning false lets the press go on to the list, which then selects as usual.
bool CategoryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == categoryList->viewport() && event->type() == QEvent::MouseButtonPress)
        m_rowBeforePress = categoryList->currentRow();
    return false;
}

/*
 * Searches the stored notes again at each change of the typed words and fills a list with the
 * matches. Each row carries the category and number of its note in item data, so opening a row
 * doesn't depend on its text except as a check. Enter and a double click both end in openFound,
 * which compares the row with the store before opening anything and searches afresh when they
 * disagree. The words of the last search stay in m_words, for selecting the match in the opened
 * note.
 */
#include "find_window.h"

#include "notes/note_texts.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "notes/searched_notes.h"
#include "platform/accessible_name.h"
#include "platform/dialog_window.h"
#include "platform/escape_filter.h"
#include "platform/loaded_windows.h"
#include "platform/screen.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "store/guarded.h"
#include "store/note_salvage.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Where each row keeps the note it lists.
constexpr int kCategoryRole = Qt::UserRole;
// Both roles are set on CategoryColumn and have to be read from that column, as openFound does.
constexpr int kNoteNumberRole = Qt::UserRole + 1;

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isListKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown;
}

// Tells whether the number still belongs to the note that was listed. The title is compared as
// well, because a delete moves later notes down: once note 2 is gone, note 3 is number 2, and its
// files exist under a number whose row shows another title. The result starts as false, so a read
// that fails counts as not listed.
bool stillListed(store::NoteId id, const QString& title) {
    bool listed = false;
    store::tryStep([&] {
        listed = store::NoteFilesExist(id) &&
                 QString::fromStdString(store::ListedNoteTitle(id)) == title;
    });
    return listed;
}

} // namespace

FindWindow::FindWindow(QWidget* parent) : QDialog(parent, platform::kDialogWindowFlags) {
    platform::startDialog(this, platform::OnDialogClose::Unload);
    setWindowTitle(kFindCaption);
    setModal(false);

    auto* prompt = new QLabel(kFindPrompt, this);
    wordsBox = new platform::SingleLineTextBox(this);
    wordsBox->setObjectName("FindWords");
    platform::nameControl(wordsBox, kFindPrompt);
    prompt->setBuddy(wordsBox);

    foundList = new QTreeWidget(this);
    foundList->setObjectName("FoundNotes");
    platform::nameControl(foundList, kFoundNotesName);
    foundList->setRootIsDecorated(false);
    foundList->setUniformRowHeights(true);
    foundList->setHeaderLabels({"Category", "Title", "Line"});
    foundList->header()->setStretchLastSection(true);
    // Of the window's 7200 twips the category takes 1200 and the title 1800; the stretched last
    // section gives the rest to the line.
    foundList->setColumnWidth(CategoryColumn, platform::toPixelsX(1200));
    foundList->setColumnWidth(TitleColumn, platform::toPixelsX(1800));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(wordsBox);
    layout->addWidget(foundList);
    setFixedSize(platform::toPixelsX(7200), platform::toPixelsY(4320));

    // The words box needs the filter for Enter and the arrow keys, the list for Enter alone.
    for (QWidget* control : {static_cast<QWidget*>(wordsBox), static_cast<QWidget*>(foundList)})
        control->installEventFilter(this);
    platform::filterEscape(
        this, {.controls = {wordsBox, foundList}, .fromControls = [this] { close(); }});
    connect(wordsBox, &platform::SingleLineTextBox::changed, this, &FindWindow::onWordsChanged);
    connect(foundList, &QTreeWidget::itemDoubleClicked, this, &FindWindow::onItemDoubleClicked);
    platform::centreOnScreen(this);
    wordsBox->setFocus();
}

// Runs for each edit, and again from openFound when a row proves out of date. Clearing the list
// deletes its rows, so no item pointer may be used after this call.
void FindWindow::onWordsChanged() {
    m_words = searchWords(wordsBox->text());
    setLastSearchWords(m_words);
    foundList->clear();
    QList<QTreeWidgetItem*> items;
    for (const FoundNote& found : findNotes(ReadSearchedNotes(), m_words)) {
        auto* item = new QTreeWidgetItem({found.category, found.title, found.line});
        item->setData(CategoryColumn, kCategoryRole, found.id.category);
        item->setData(CategoryColumn, kNoteNumberRole, found.id.note);
        items << item;
    }
    // The first match is made current, so Enter in the words box opens it without a visit to the
    // list. With no match there is no current item, and openFound returns at once.
    foundList->addTopLevelItems(items);
    if (!items.isEmpty())
        foundList->setCurrentItem(items.first());
}

void FindWindow::onItemDoubleClicked(QTreeWidgetItem* item) {
    openFound(item);
}

bool FindWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == wordsBox || watched == foundList) && isEnter(event)) {
        openFound(foundList->currentItem());
        return true;
    }
    // The arrows pick a note of the list while the words are being typed.
    if (watched == wordsBox && isListKey(event)) {
        // The list handles the key as its own while the focus, and so the typing, stays in the
        // words box.
        QCoreApplication::sendEvent(foundList, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FindWindow::openFound(const QTreeWidgetItem* item) {
    if (!item)
        return;
    const store::NoteId id{item->data(CategoryColumn, kCategoryRole).toInt(),
                           item->data(CategoryColumn, kNoteNumberRole).toInt()};
    // Copied out of the row, so that the steps below need neither the row nor the list.
    const QString title = item->text(TitleColumn);
    if (!stillListed(id, title)) {
        // Deleted, moved or retitled since it was listed (here or on another
        // computer): the list is taken afresh instead.
        onWordsChanged();
        return;
    }
    OpenNote(id);
    // The note may have no window even after this call, so the lookup's result is tested before
    // the match is selected in it.
    NoteWindow* window = FindOpenNote(title, id);
    if (!window)
        return;
    SelectFirstMatch(*window, m_words);
    window->raise();
    window->activateWindow();
    window->textBox->setFocus();
}

void ShowFindWindow() {
    platform::raiseOrShow<FindWindow>(kFindCaption);
}

#include "control_center_window.h"

#include "commands/key_scheme.h"
#include "commands/program_texts.h"
#include "control_center/exit_sequence.h"
#include "platform/colors.h"
#include "platform/keys.h"
#include "platform/list_box.h"
#include "platform/loaded_windows.h"
#include "platform/message_box.h"
#include "platform/on_screen.h"
#include "platform/tab_strip.h"
#include "platform/timer.h"
#include "platform/toolbar.h"
#include "platform/tray_icon.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "resources/pictures.h"
#include "store/category_files.h"
#include "store/guarded.h"
#include "store/kept_deletes.h"
#include "store/listed_notes_repair.h"
#include "store/note_salvage.h"
#include "store/record_file.h"
#include "store/settings.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kLargeToolbarHeight = 630;
constexpr int kSmallToolbarHeight = 390;
// The tab strip starts 3 twips below the large toolbar and right at the small one.
constexpr int kBelowLargeToolbar = 633;
constexpr int kBelowSmallToolbar = 390;
constexpr int kListMargin = 60;

constexpr const char* kTrayToolTip = "Dederuv '95";

} // namespace

ControlCenterWindow::ControlCenterWindow(QWidget* parent) : ControlCenter(parent) {
    platform::registerLoadedWindow(this);
    platform::unloadOnClose(this);
    setObjectName("CC");
    setWindowTitle(kProgramTitle);
    platform::setWindowTag(this, kProgramTitle);
    setWindowIcon(resources::programIcon());

    auto* client = new QWidget(this);
    setCentralWidget(client);

    categoryTabs = new platform::TabStrip(client);
    categoryTabs->setObjectName("Category");
    categoryTabs->addTab(1, QString::fromStdString(store::DefaultCategoryTitle(1)));

    // Its items can be pressed through the accessibility bus.
    noteList = new platform::ListBox(client);
    noteList->setObjectName("JotletLB");
    noteList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    noteList->setUniformItemSizes(true);
    noteList->raise();

    buildToolbars();
    buildMenus();

    autoSaveTimer = new platform::Timer(this);
    autoSaveTimer->setObjectName("AutoSaveTimer");
    autoSaveTimer->setInterval(10000);
    autoSaveTimer->setEnabled(false);

    trayIcon = new platform::TrayIcon(this);
    trayIcon->setObjectName("TrayIcon");
    trayIcon->setToolTip(kTrayToolTip);
    trayIcon->setIcon(resources::trayIcon());
    trayIcon->setMenu(trayMenu);

    connect(autoSaveTimer, &platform::Timer::tick, this, &ControlCenterWindow::autoSaveDue);
    connect(categoryTabs, &platform::TabStrip::clicked, this, &ControlCenterWindow::onTabClicked);
    connect(noteList, &QListWidget::itemDoubleClicked, this,
            &ControlCenterWindow::onListDoubleClicked);
    connect(fileMenu, &QMenu::aboutToShow, this, &ControlCenterWindow::onFileMenuOpened);
    connect(editMenu, &QMenu::aboutToShow, this, &ControlCenterWindow::onEditMenuOpened);
    connect(setupMenu, &QMenu::aboutToShow, this, &ControlCenterWindow::refreshCheckItems);
    connect(trayIcon, &platform::TrayIcon::restoreEvent, this, &ControlCenterWindow::onTrayRestore);
    connect(trayIcon, &platform::TrayIcon::menuEvent, this, &ControlCenterWindow::onTrayMenu);
    connect(trayIcon, &platform::TrayIcon::trayAvailabilityChanged, this,
            &ControlCenterWindow::onTrayAvailabilityChanged);
    connect(categoryTabs, &platform::TabStrip::rightPressed, this,
            &ControlCenterWindow::onListOrTabsRightPressed);
    connect(
        categoryTabs, &platform::TabStrip::keyPressed, this,
        // The tab strip does nothing of its own with the scheme's letters.
        [](int qtKey) { keySchemeKeyDown(platform::virtualKeyCode(qtKey), false, kListAndTabs); });
    connect(categoryTabs, &platform::TabStrip::keyReleased, this,
            [](int qtKey) { keySchemeKeyUp(platform::virtualKeyCode(qtKey)); });
    noteList->installEventFilter(this);
    noteList->viewport()->installEventFilter(this);
    client->installEventFilter(this);

    registerConditions();
    platform::setWindowRectTwips(this, {0, 0, 6210, 2670});
}

ControlCenterWindow::~ControlCenterWindow() = default;

void ControlCenterWindow::registerConditions() {
    // The tests hold while this window lives; the command map outlives it.
    const QPointer<ControlCenterWindow> self(this);
    registerCondition(Condition::Room, [self] {
        return self && self->noteList->count() < store::kMaxNotesPerCategory;
    });
    registerCondition(Condition::Selection,
                      [self] { return self && !self->noteList->selectedItems().isEmpty(); });
    registerCondition(Condition::CurrentItem,
                      [self] { return self && self->noteList->currentRow() != -1; });
    registerCondition(Condition::KeptDelete, [] {
        try {
            return store::AnyKeptDelete();
        } catch (const store::StoreError&) {
            return false;
        }
    });
}

void ControlCenterWindow::buildToolbars() {
    const std::vector<const CommandRow*> buttons = toolbarRows();
    // The image lists hold their images in their own orders, the large one with
    // the buttons' keys. Each image is drawn the first time a toolbar shows it:
    // the toolbar that stays hidden draws none.
    const auto addInOrder = [&buttons](platform::ImageList& list, auto index, bool keyed) {
        std::vector<const CommandRow*> ordered = buttons;
        std::ranges::sort(ordered, {}, index);
        for (const CommandRow* row : ordered) {
            const auto which = row->toolbar.picture;
            const int size = list.imageSize();
            list.add([which, size] { return resources::toolbarImage(which, size); },
                     keyed ? QString::fromLatin1(row->toolbar.key) : QString());
        }
    };
    addInOrder(
        largeIcons, [](const CommandRow* row) { return row->toolbar.largeImage; }, true);
    addInOrder(
        smallIcons, [](const CommandRow* row) { return row->toolbar.smallImage; }, false);

    QWidget* client = centralWidget();
    largeToolbar = new platform::Toolbar(32, client);
    largeToolbar->setObjectName("TBLarge");
    smallToolbar = new platform::Toolbar(16, client);
    smallToolbar->setObjectName("TBSmall");
    for (const CommandRow* row : buttons) {
        const ToolbarEntry& button = row->toolbar;
        if (button.separatorBefore) {
            largeToolbar->addSeparatorItem();
            smallToolbar->addSeparatorItem();
        }
        const auto press = [command = row->command] { RunToolbarButton(command); };
        largeToolbar->addButton(
            button.key, button.toolTip,
            [this, i = button.largeImage] { return largeIcons.image(i); }, press);
        smallToolbar->addButton(
            button.key, button.toolTip,
            [this, i = button.smallImage] { return smallIcons.image(i); }, press);
    }
    largeToolbar->hide();
    smallToolbar->hide();
}

QAction* ControlCenterWindow::addCommandItem(QMenu* menu, const char* name, const char* caption,
                                             const char* separatorBefore, Command command,
                                             Condition extra) {
    if (separatorBefore) {
        QAction* separator = menu->addSeparator();
        separator->setObjectName(separatorBefore);
        m_items.insert(separatorBefore, separator);
    }
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    m_items.insert(name, item);
    connect(item, &QAction::triggered, this, [command, extra] { runCommand(command, extra); });
    return item;
}

void ControlCenterWindow::buildMenus() {
    fileMenu = menuBar()->addMenu("&File");
    fileMenu->setObjectName("File");
    editMenu = menuBar()->addMenu("&Edit");
    editMenu->setObjectName("mnuEdit");
    setupMenu = menuBar()->addMenu("&Setup");
    setupMenu->setObjectName("mnuFSetup");
    helpMenu = menuBar()->addMenu("&Help");
    helpMenu->setObjectName("mnuFHelp");
    // Only ever shown as a pop-up menu, never in the bar.
    popupMenu = new QMenu("&Popup", this);
    popupMenu->setObjectName("Popup");

    const std::array<QMenu*, 5> menus{nullptr, fileMenu, editMenu, setupMenu, helpMenu};
    for (const CommandRow& row : commandMap()) {
        if (row.menu.item) {
            QAction* item = addCommandItem(menus[std::size_t(row.menu.menu)], row.menu.item,
                                           row.menu.caption, row.menu.separatorBefore, row.command);
            item->setCheckable(row.menu.checkable);
            if (row.menu.shortcut) {
                item->setShortcut(QKeySequence(QString::fromLatin1(row.menu.shortcut)));
                item->installEventFilter(this);
                // A shortcut counts only where its item sits on something shown:
                // on the window itself it works with the menu bar hidden too.
                addAction(item);
            }
        }
        if (row.popup.item)
            addCommandItem(popupMenu, row.popup.item, row.popup.caption, row.popup.separatorBefore,
                           row.command);
    }

    buildTrayMenu();
}

void ControlCenterWindow::buildTrayMenu() {
    trayMenu = new QMenu(this);
    trayMenu->setObjectName("TrayPopup");
    trayDederuvMenu = new QMenu(kTraySubmenuCaption, trayMenu);
    trayDederuvMenu->setObjectName(kTraySubmenuItem);
    QAction* submenu = trayMenu->addMenu(trayDederuvMenu);
    submenu->setObjectName(kTraySubmenuItem);
    m_items.insert(kTraySubmenuItem, submenu);
    for (const CommandRow* row : trayMenuRows()) {
        addCommandItem(row->tray.inSubmenu ? trayDederuvMenu : trayMenu, row->tray.item,
                       row->tray.caption, row->tray.separatorBefore, row->command,
                       row->tray.needsRoom ? Condition::Room : Condition::None);
    }
}

QAction* ControlCenterWindow::menuItem(const QString& name) const {
    return m_items.value(name);
}

void ControlCenterWindow::ApplyListColors() {
    platform::setForeColor(noteList, store::ReadSetting(store::Setting::ListForeColor));
    platform::setBackColor(noteList, store::ReadSetting(store::Setting::ListBackColor));
}

void ControlCenterWindow::ApplyMenus() {
    // Any value but a plain no shows them.
    const bool shown = store::ReadSetting(store::Setting::ShowMenus) != store::Flag::Off;
    for (QMenu* menu : {fileMenu, editMenu, setupMenu, helpMenu})
        menu->menuAction()->setVisible(shown);
    popupMenu->menuAction()->setVisible(false);
    // One layout of the window for the four menus, not one for each.
    showMenuBarIfAnyMenu();
}

void ControlCenterWindow::ApplyToolbar() {
    const bool large = store::ReadSetting(store::Setting::ToolbarSize) == store::ToolbarSize::Large;
    platform::Toolbar* shown = large ? largeToolbar : smallToolbar;
    (large ? smallToolbar : largeToolbar)->hide();
    shown->show();
    shown->setShowTips(store::ReadSetting(store::Setting::ToolbarHints) != store::Flag::Off);
}

namespace {

// Where a row of the list keeps its note's number.
constexpr int kNoteRole = Qt::UserRole;

} // namespace

int ControlCenterWindow::numberOf(const QListWidgetItem* row) {
    return row->data(kNoteRole).toInt();
}

store::NoteId ControlCenterWindow::noteOf(const QListWidgetItem* row) const {
    return {.category = CurrentCategory(), .note = numberOf(row)};
}

QListWidgetItem* ControlCenterWindow::rowOf(store::NoteId note) const {
    if (note.category != CurrentCategory())
        return nullptr;
    for (int row = 0; row < noteList->count(); ++row) {
        QListWidgetItem* item = noteList->item(row);
        if (numberOf(item) == note.note)
            return item;
    }
    return nullptr;
}

void ControlCenterWindow::fillList(const QList<ListedNote>& notes) {
    noteList->clear();
    for (const ListedNote& note : notes) {
        auto* item = new QListWidgetItem(note.title);
        item->setData(kNoteRole, note.id.note);
        noteList->addItem(item);
    }
}

// A category and how many of its notes to list: the two callers name both.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
QList<ControlCenterWindow::ListedNote> ControlCenterWindow::storedListedNotes(int category,
                                                                              int count) const {
    // A note on disk whose title was lost is listed under the title its own
    // file holds, so that each note keeps its place in the list; one with no
    // title anywhere is not listed, and the notes after it keep their numbers.
    QList<ListedNote> notes;
    for (int k = 0; k < count; ++k) {
        const std::string title = store::ListedNoteTitle({category, k});
        if (!title.empty())
            notes.append({{category, k}, QString::fromStdString(title)});
    }
    return notes;
}

QList<store::NoteId> ControlCenterWindow::selectedNotes() const {
    QList<store::NoteId> selected;
    for (int row = 0; row < noteList->count(); ++row) {
        if (noteList->item(row)->isSelected())
            selected.append(noteOf(noteList->item(row)));
    }
    return selected;
}

int ControlCenterWindow::listedNoteCount() const {
    return noteList->count();
}

QStringList ControlCenterWindow::listedTitles() const {
    QStringList titles;
    for (int k = 0; k < noteList->count(); ++k)
        titles << noteList->item(k)->text();
    return titles;
}

std::optional<QString> ControlCenterWindow::listedTitle(store::NoteId note) const {
    if (const QListWidgetItem* item = rowOf(note))
        return item->text();
    return std::nullopt;
}

void ControlCenterWindow::deselectNote(store::NoteId note) {
    if (QListWidgetItem* item = rowOf(note))
        item->setSelected(false);
}

void ControlCenterWindow::selectOnly(store::NoteId note) {
    if (note.category != CurrentCategory())
        selectCategory(note.category);
    noteList->clearSelection();
    if (QListWidgetItem* item = rowOf(note))
        item->setSelected(true);
}

void ControlCenterWindow::addListedNote(store::NoteId note, const QString& title) {
    auto* item = new QListWidgetItem(title);
    item->setData(kNoteRole, note.note);
    noteList->addItem(item);
}

void ControlCenterWindow::retitleListedNote(store::NoteId note, const QString& title) {
    if (QListWidgetItem* item = rowOf(note))
        item->setText(title);
}

void ControlCenterWindow::removeListedNote(store::NoteId note) {
    QListWidgetItem* gone = rowOf(note);
    if (!gone)
        return;
    delete gone;
    for (int row = 0; row < noteList->count(); ++row) {
        QListWidgetItem* item = noteList->item(row);
        if (numberOf(item) > note.note)
            item->setData(kNoteRole, numberOf(item) - 1);
    }
}

void ControlCenterWindow::selectCategory(int category) {
    categoryTabs->selectTab(category);
}

void ControlCenterWindow::addCategoryTab(int category, const QString& title) {
    categoryTabs->addTab(category, title);
    categoryTabs->repaint();
    // The new tab may take another row of tabs.
    FitNoteList();
    emit categoryAdded(category, title);
}

void ControlCenterWindow::renameCategoryTab(int category, const QString& title) {
    categoryTabs->setTabCaption(category, title);
    emit categoryRenamed(category, title);
}

void ControlCenterWindow::removeCategoryTab(int category) {
    categoryTabs->removeTab(category);
    categoryTabs->repaint();
    FitNoteList();
    emit categoryRemoved(category);
}

void ControlCenterWindow::showStoredNotes() {
    using namespace store;
    int categories = 1;
    tryStep([&] { categories = std::clamp<int>(ListedCategoryCount(), 1, kMaxCategories); });
    const bool currentGone = CurrentCategory() > categories;
    while (categoryTabs->tabCount() > categories)
        removeCategoryTab(categoryTabs->tabCount());
    for (int c = 1; c <= categories; ++c) {
        QString title;
        if (!tryStep([&] { title = QString::fromStdString(ReadCategoryTitle(c)); }))
            continue;
        if (c > categoryTabs->tabCount())
            addCategoryTab(c, title);
        else if (categoryTabs->tabCaption(c) != title)
            renameCategoryTab(c, title);
    }
    if (currentGone || categoryTabs->selectedIndex() == 0) {
        selectCategory(1);
        return;
    }

    const int c = CurrentCategory();
    const QList<ListedNote> notes =
        storedListedNotes(c, std::clamp<int>(ListedNoteCount(c), 0, kMaxNotesPerCategory));
    QList<ListedNote> shown;
    for (int row = 0; row < noteList->count(); ++row)
        shown.append({noteOf(noteList->item(row)), noteList->item(row)->text()});
    if (notes == shown)
        return;
    QStringList selected;
    for (const ListedNote& note : selectedListedNotes())
        selected << note.title;
    const QString current = noteList->currentItem() ? noteList->currentItem()->text() : QString();
    const QSignalBlocker quiet(noteList);
    fillList(notes);
    for (int k = 0; k < noteList->count(); ++k) {
        QListWidgetItem* item = noteList->item(k);
        if (item->text() == current)
            noteList->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        item->setSelected(selected.contains(item->text()));
    }
    FitNoteList();
}

void ControlCenterWindow::requestAutoSave() {
    autoSaveTimer->setEnabled(true);
}

void ControlCenterWindow::autoSaveTaken() {
    autoSaveTimer->setEnabled(false);
}

store::ColorPair ControlCenterWindow::listColors() const {
    return {.back = platform::backColor(noteList), .fore = platform::foreColor(noteList)};
}

void ControlCenterWindow::applyTrayOption(bool trayOnMinimize) {
    if (trayOnMinimize) {
        // A window minimised in the taskbar goes to the tray, where there is one.
        goToTrayIfAsked();
        return;
    }
    trayIcon->removeIcon();
    show();
}

QList<ControlCenterWindow::ListedNote> ControlCenterWindow::selectedListedNotes() const {
    QList<ListedNote> selected;
    for (int row = 0; row < noteList->count(); ++row) {
        const QListWidgetItem* item = noteList->item(row);
        if (item->isSelected())
            selected.append({noteOf(item), item->text()});
    }
    return selected;
}

void ControlCenterWindow::SelectAllNotes() {
    for (int k = 0; k < noteList->count(); ++k)
        noteList->item(k)->setSelected(true);
}

void ControlCenterWindow::DeselectAllNotes() {
    for (int k = 0; k < noteList->count(); ++k)
        noteList->item(k)->setSelected(false);
    noteList->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
}

void ControlCenterWindow::ShowPopup() {
    popupMenu->popup(QCursor::pos());
}

void ControlCenterWindow::ShowFromTray() {
    comeBackFromTray(false);
}

void ControlCenterWindow::ExitFromTray() {
    trayIcon->removeIcon();
    close();
}

void ControlCenterWindow::onTrayRestore() {
    comeBackFromTray(true);
}

void ControlCenterWindow::comeBackFromTray(bool redraw) {
    ShowNormal();
    if (redraw)
        update();
    activateWindow();
    trayIcon->removeIcon();
}

void ControlCenterWindow::ShowNormal() {
    // A window minimised by the program while hidden (a start that went straight
    // to the tray) keeps that state in its native window, and an X window
    // manager minimises such a window again as it maps it. A native window made
    // afresh starts in the normal state.
    if (isHidden())
        destroy();
    platform::setWindowState(this, platform::WindowState::Normal);
    show();
}

void ControlCenterWindow::ShowInFront() {
    if (trayIcon->isInTray()) {
        comeBackFromTray(false);
        return;
    }
    // Minimised in the taskbar it comes back as it was before, normal or maximised.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void ControlCenterWindow::onTrayMenu(QPoint globalPos) {
    trayMenu->popup(globalPos);
}

bool ControlCenterWindow::trayWanted() const {
    store::Flag trayOnMinimize = store::Flag::Off;
    store::tryStep([&] { trayOnMinimize = store::ReadSetting(store::Setting::TrayOnMinimize); });
    // Where the desktop shows no tray the window stays minimised in the taskbar,
    // as if the option were off: hidden, it could not be brought back.
    return trayOnMinimize != store::Flag::Off && platform::isSystemTrayAvailable();
}

void ControlCenterWindow::goToTrayIfAsked() {
    if (!isVisible() || state() != platform::WindowState::Minimized || !trayWanted())
        return;
    hide();
    trayIcon->addIcon();
}

void ControlCenterWindow::onTrayAvailabilityChanged(bool available) {
    if (available) {
        // A minimised window waiting in the taskbar for want of a tray goes now.
        goToTrayIfAsked();
        return;
    }
    // The tray went and took the icon with it: the window comes back minimised,
    // into the taskbar, so that it can still be reached.
    if (trayIcon->isInTray()) {
        trayIcon->removeIcon();
        show();
    }
}

void ControlCenterWindow::refreshEnabledStates(EnabledRefresh moment) {
    const auto refresh = [this, moment](const char* item, const EnabledState& enabled) {
        if (item && (enabled.refreshedOn & moment))
            menuItem(item)->setEnabled(conditionHolds(enabled.when));
    };
    for (const CommandRow& row : commandMap()) {
        refresh(row.menu.item, row.menu.enabled);
        refresh(row.popup.item, row.popup.enabled);
    }
}

void ControlCenterWindow::refreshCheckItems() {
    // What a check item shows can change outside the program (a file of the
    // desktop's, say), so it is read each time its menu opens.
    for (const CommandRow& row : commandMap())
        if (row.menu.item && row.menu.checkable)
            menuItem(row.menu.item)->setChecked(commandChecked(row.command));
}

void ControlCenterWindow::onFileMenuOpened() {
    refreshEnabledStates(kOnFileMenuOpened);
}

void ControlCenterWindow::onEditMenuOpened() {
    refreshEnabledStates(kOnEditMenuOpened);
}

void ControlCenterWindow::onListOrTabsRightPressed(QPoint globalPos) {
    refreshEnabledStates(kOnRightPress);
    popupMenu->popup(globalPos);
}

bool ControlCenterWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Shortcut:
        // A menu shortcut that runs its command uses up the press of Ctrl, as a
        // letter of the key scheme does.
        if (static_cast<QShortcutEvent*>(event)->key()[0].keyboardModifiers() & Qt::ControlModifier)
            resetKeyScheme();
        break;
    case QEvent::KeyPress:
        if (watched == noteList) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (keySchemeKeyDown(platform::virtualKeyCode(key),
                                 key->modifiers().testFlag(Qt::ControlModifier), kListAndTabs))
                return true;
        }
        break;
    case QEvent::KeyRelease:
        if (watched == noteList)
            keySchemeKeyUp(platform::virtualKeyCode(static_cast<QKeyEvent*>(event)));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton)
            break;
        const bool onList = watched == noteList->viewport() || watched == noteList;
        if (event->type() == QEvent::MouseButtonPress) {
            if (onList)
                onListOrTabsRightPressed(mouse->globalPosition().toPoint());
            else if (watched == centralWidget())
                popupMenu->popup(mouse->globalPosition().toPoint());
        }
        // The list's own handling of the right button would select the title
        // under the pointer, or clear the selection below the titles, after the
        // pop-up has taken its states from the selection: the pop-up's commands
        // work on the selection the user saw.
        if (onList)
            return true;
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void ControlCenterWindow::showMenuBarIfAnyMenu() {
    const auto actions = menuBar()->actions();
    const bool any = std::any_of(actions.begin(), actions.end(),
                                 [](const QAction* a) { return a->isVisible(); });
    menuBar()->setVisible(any);
    // The client area follows at once, so that a layout of the window done next
    // fills the room the bar left or makes room for it.
    layout()->activate();
}

int ControlCenterWindow::CurrentCategory() const {
    const int selected = categoryTabs->selectedIndex();
    return selected >= 1 ? selected : 1;
}

void ControlCenterWindow::FitNoteList() {
    const QRect client = categoryTabs->clientRect();
    const int top = platform::toTwipsY(client.top()) + kListMargin;
    const int left = platform::toTwipsX(client.left()) + kListMargin;
    const int height = platform::toTwipsY(client.height()) - 2 * kListMargin;
    const int width = platform::toTwipsX(client.width()) - 2 * kListMargin;
    // In a window too small for the list the steps stop at the first size that
    // cannot be set: the place changes, the size keeps what it can.
    QRect list = noteList->geometry();
    list.moveTo(platform::toPixelsX(left), platform::toPixelsY(top));
    if (height >= 0) {
        list.setHeight(platform::toPixelsY(height));
        if (width >= 0)
            list.setWidth(platform::toPixelsX(width));
    }
    noteList->setGeometry(list);
}

void ControlCenterWindow::LayoutControlCenter() {
    alignToolbars();
    const platform::Toolbar* shown = largeToolbar->isVisibleTo(this) ? largeToolbar : smallToolbar;
    const int offset = shown == largeToolbar ? kBelowLargeToolbar : kBelowSmallToolbar;
    const int innerWidth = platform::toTwipsX(centralWidget()->width());
    const int innerHeight = platform::toTwipsY(centralWidget()->height());
    platform::setWidgetRectTwips(categoryTabs, {platform::toTwipsX(shown->x()),
                                                platform::toTwipsY(shown->y()) + offset, innerWidth,
                                                std::abs(innerHeight - offset)});
    FitNoteList();
}

void ControlCenterWindow::alignToolbars() {
    const int width = centralWidget()->width();
    largeToolbar->setGeometry(0, 0, width, platform::toPixelsY(kLargeToolbarHeight));
    smallToolbar->setGeometry(0, 0, width, platform::toPixelsY(kSmallToolbarHeight));
}

platform::WindowState ControlCenterWindow::state() const {
    return platform::windowState(this);
}

void ControlCenterWindow::StoreControlCenterPlace() {
    const platform::WindowState current = state();
    if (current != platform::WindowState::Normal) {
        store::WriteSetting(store::Setting::CCWindowState, platform::storedWindowState(current));
        return;
    }
    const QRect place = platform::placeToKeepTwips(this);
    store::WriteCCWindow({.top = store::toInt16Record(place.top()),
                          .left = store::toInt16Record(place.left()),
                          .state = platform::storedWindowState(platform::WindowState::Normal),
                          .width = store::toInt16Record(place.width()),
                          .height = store::toInt16Record(place.height())});
}

void ControlCenterWindow::storePlaceOrTell() {
    try {
        StoreControlCenterPlace();
        m_placeFailureTold = false;
    } catch (const store::StoreError& error) {
        // Showing the message deactivates the window, which stores again: that
        // failure, and every one after it, is the one already told.
        if (m_placeFailureTold)
            return;
        m_placeFailureTold = true;
        platform::messageBox(
            QString(kPlaceNotStoredText).arg(QString::fromStdString(error.reason())), kProgramTitle,
            platform::Buttons::Ok, platform::Icon::Exclamation);
    }
}

void ControlCenterWindow::onActivate() {
    if (!isVisible() || state() == platform::WindowState::Minimized)
        return;
    storePlaceOrTell();
    FitNoteList();
}

void ControlCenterWindow::onDeactivate() {
    if (!isVisible())
        return;
    storePlaceOrTell();
}

void ControlCenterWindow::onResize() {
    if (!isVisible())
        return;
    switch (state()) {
    case platform::WindowState::Minimized:
        storePlaceOrTell();
        goToTrayIfAsked();
        break;
    case platform::WindowState::Maximized:
        storePlaceOrTell();
        LayoutControlCenter();
        break;
    default:
        LayoutControlCenter();
        storePlaceOrTell();
        break;
    }
}

void ControlCenterWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            onActivate();
        else
            onDeactivate();
    } else if (event->type() == QEvent::WindowStateChange) {
        // Minimising resizes nothing, so no resize event tells of it.
        onResize();
    }
}

void ControlCenterWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    onResize();
}

void ControlCenterWindow::setVisible(bool visible) {
    // Shown minimised (the state stored at an exit from the tray) with the tray
    // wanted, the window goes straight into the tray, as a minimise would send
    // it there, without showing on the screen first.
    if (visible && isHidden() && state() == platform::WindowState::Minimized &&
        !trayIcon->isInTray() && trayWanted()) {
        trayIcon->addIcon();
        return;
    }
    QMainWindow::setVisible(visible);
}

void ControlCenterWindow::closeEvent(QCloseEvent* event) {
    if (m_exiting) {
        event->accept();
        return;
    }
    m_exiting = true;
    event->accept();
    runExitSequence(this);
}

void ControlCenterWindow::onTabClicked() {
    const int c = CurrentCategory();
    int n = store::ListedNoteCount(c);

    // The modeless dialogs that write into the current category follow the tab.
    emit currentCategoryChanged(c);

    // The list has no label: a screen reader names it by the category it shows.
    noteList->setAccessibleName(categoryTabs->tabCaption(c));
    noteList->clear();
    if (n == 0)
        return;
    if (n > store::kMaxNotesPerCategory) {
        platform::messageBox("An error occured while reading category titles.\r\n"
                             "Please select Ok to continue.",
                             windowTitle(), platform::Buttons::Ok, platform::Icon::None);
        // The store counts the notes still on disk again; they are listed.
        const std::optional<int> recounted = store::RecountNotesAboveFive(c);
        if (!recounted || *recounted == 0)
            return;
        n = *recounted;
    }
    fillList(storedListedNotes(c, n));
    FitNoteList();
}

void ControlCenterWindow::onListDoubleClicked() {
    const QListWidgetItem* row = noteList->currentItem();
    if (!row)
        return;
    emit noteOpenRequested(noteOf(row));
}

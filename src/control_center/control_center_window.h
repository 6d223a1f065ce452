#pragma once

#include "commands/command_map.h"
#include "commands/control_center.h"
#include "platform/image_list.h"
#include "platform/window_state.h"

#include <QHash>
#include <QMainWindow>

class QListWidget;
class QListWidgetItem;
class QAction;
class QMenu;

namespace platform {
class TabStrip;
class Timer;
class Toolbar;
class TrayIcon;
} // namespace platform

// The design's `CC`: the Control Center window.
// The Control Center: the program's main window, one tab per category and the list
// of the selected category's note titles. It lives for the whole run; closing it
// ends the program. The other folders know it by its interface, ControlCenter.
class ControlCenterWindow final : public ControlCenter {
    Q_OBJECT
public:
    explicit ControlCenterWindow(QWidget* parent = nullptr);
    ~ControlCenterWindow() override;

    // Shown while minimised, with the tray option on and a tray on the desktop,
    // the window goes straight into the tray instead of onto the screen.
    void setVisible(bool visible) override;

    int CurrentCategory() const override;
    void selectCategory(int category) override;
    int listedNoteCount() const override;
    QStringList listedTitles() const override;
    std::optional<QString> listedTitle(store::NoteId note) const override;
    QList<store::NoteId> selectedNotes() const override;
    QList<ListedNote> selectedListedNotes() const override;
    void deselectNote(store::NoteId note) override;
    void selectOnly(store::NoteId note) override;
    void addListedNote(store::NoteId note, const QString& title) override;
    void retitleListedNote(store::NoteId note, const QString& title) override;
    void removeListedNote(store::NoteId note) override;
    void addCategoryTab(int category, const QString& title) override;
    void renameCategoryTab(int category, const QString& title) override;
    void removeCategoryTab(int category) override;
    void showStoredNotes() override;
    void requestAutoSave() override;
    void autoSaveTaken() override;
    void storePlaceOrTell() override;
    void ApplyListColors() override;
    void ApplyMenus() override;
    void ApplyToolbar() override;
    void applyTrayOption(bool trayOnMinimize) override;
    store::ColorPair listColors() const override;
    void LayoutControlCenter() override;
    void ShowNormal() override;
    void ShowInFront() override;
    bool exiting() const override { return m_exiting; }

    void FitNoteList();
    void StoreControlCenterPlace();
    void SelectAllNotes();
    void DeselectAllNotes();
    // Shows the pop-up menu at the mouse pointer.
    void ShowPopup();
    // The tray menu's "Show CC": the window back in the normal state, the icon
    // out of the tray.
    void ShowFromTray();
    // The tray menu's "Exit": the icon leaves the tray before anything is
    // stored, then the window closes, which ends the program.
    void ExitFromTray();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onTabClicked();
    void onListDoubleClicked();
    void onFileMenuOpened();
    void onEditMenuOpened();
    void refreshCheckItems();
    void onListOrTabsRightPressed(QPoint globalPos);
    void onTrayRestore();
    void onTrayMenu(QPoint globalPos);
    void onTrayAvailabilityChanged(bool available);

private:
    // The list's row of the note, or nullptr when the list holds none: each row
    // carries its note's number, and every row is of the current category.
    QListWidgetItem* rowOf(store::NoteId note) const;
    store::NoteId noteOf(const QListWidgetItem* row) const;
    static int numberOf(const QListWidgetItem* row);
    // The list holds these notes, in this order, and nothing else.
    void fillList(const QList<ListedNote>& notes);
    // The current category's notes that have a title to list, as the store
    // numbers them.
    QList<ListedNote> storedListedNotes(int category, int count) const;
    // The end of a resize to the minimised state: with the tray wanted the
    // window hides and its icon goes into the tray.
    void goToTrayIfAsked();
    void buildToolbars();
    void registerConditions();
    void refreshEnabledStates(EnabledRefresh moment);
    void buildMenus();
    void buildTrayMenu();
    // The menu item or pop-up item of that name.
    QAction* menuItem(const QString& name) const;
    // The menu bar shows while any of its menus does; the client area follows.
    void showMenuBarIfAnyMenu();
    QAction* addCommandItem(QMenu* menu, const char* name, const char* caption,
                            const char* separatorBefore, Command command,
                            Condition extra = Condition::None);
    void onActivate();
    void onDeactivate();
    void onResize();
    void alignToolbars();
    // The tray option is on and the desktop has a tray.
    bool trayWanted() const;
    void comeBackFromTray(bool redraw);
    platform::WindowState state() const;

    // The controls, found by these names through accessibility and in tests.
    platform::TabStrip* categoryTabs;
    QListWidget* noteList;
    platform::Toolbar* largeToolbar;
    platform::Toolbar* smallToolbar;
    platform::ImageList largeIcons{32};
    platform::ImageList smallIcons{16};
    platform::Timer* autoSaveTimer;
    // Shown in the tray while the minimised window is hidden there.
    platform::TrayIcon* trayIcon;
    QMenu* fileMenu;
    QMenu* editMenu;
    QMenu* setupMenu;
    QMenu* helpMenu;
    QMenu* popupMenu;
    // Only ever shown as the tray icon's menu.
    QMenu* trayMenu;
    QMenu* trayDederuvMenu;

    bool m_exiting = false;
    bool m_placeFailureTold = false;
    // Every menu, pop-up and tray menu item and separator by its name.
    QHash<QString, QAction*> m_items;
};

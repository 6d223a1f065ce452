#pragma once

#include "control_center/command_map.h"
#include "platform/image_list.h"
#include "platform/window_state.h"

#include <QHash>
#include <QMainWindow>

class QListWidget;
class QAction;
class QMenu;

namespace platform {
class TabStrip;
class Timer;
class Toolbar;
class TrayIcon;
} // namespace platform

// The Control Center: the program's main window, one tab per category and the list
// of the selected category's note titles. It lives for the whole run; closing it
// ends the program.
class CC : public QMainWindow {
    Q_OBJECT
public:
    explicit CC(QWidget* parent = nullptr);
    ~CC() override;

    // Shown while minimised, with the tray option on and a tray on the desktop,
    // the window goes straight into the tray instead of onto the screen.
    void setVisible(bool visible) override;

    // 1-based number of the category whose tab is selected; 1 when none is.
    int CurrentCategory() const;
    void FitNoteList();
    void LayoutControlCenter();
    void StoreControlCenterPlace();
    // StoreControlCenterPlace for the handlers that go on past a failure: the
    // user is told of it once, and again only after the place could be stored.
    void storePlaceOrTell();
    // The exit sequence has begun.
    bool exiting() const { return m_exiting; }

    // Shows or hides one of the menu bar's menus; the bar goes when all are hidden.
    void setMenuShown(QMenu* menu, bool shown);

    // The stored settings applied to the window: the list's colours, the menu
    // bar's menus, the toolbar size and its tool tips. Each reads the store.
    void ApplyListColors();
    void ApplyMenus();
    void ApplyToolbar();

    // The list indexes of the selected notes, ascending: what a command works
    // through, taken before its windows move the selection.
    QList<int> selectedNotes() const;
    struct ListedNote {
        int note;
        QString title;
    };
    // The same, with each note's title as the list shows it.
    QList<ListedNote> selectedListedNotes() const;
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
    // The window shown in the normal state, also from the tray, whose icon stays
    // there: the preferences show the window while they are applied.
    void ShowNormal();
    // A later start of the program asks for it: the window comes out of the tray
    // or the taskbar where it was, in front of the others, with the focus.
    void ShowInFront();
    // The end of a resize to the minimised state: with the tray wanted the
    // window hides and its icon goes into the tray.
    void goToTrayIfAsked();
    // The menu item or pop-up item of that name.
    QAction* menuItem(const QString& name) const;

    platform::TabStrip* Category;
    QListWidget* JotletLB;
    platform::Toolbar* TBLarge;
    platform::Toolbar* TBSmall;
    platform::ImageList LargeIcons{32};
    platform::ImageList SmallIcons{16};
    platform::Timer* AutoSaveTimer;
    // Shown in the tray while the minimised window is hidden there.
    platform::TrayIcon* TrayIcon;

    QMenu* File;
    QMenu* mnuEdit;
    QMenu* mnuFSetup;
    QMenu* mnuFHelp;
    QMenu* Popup;
    QAction* mnuFNew;
    QAction* mnuFOpen;
    QAction* mnuSaveAs;
    QAction* mnuFView;
    QAction* mnuFPrint;
    QAction* mnuFDelete;
    QAction* mnuFSeperator;
    QAction* mnuFExit;
    QAction* mnuFRename;
    QAction* mnuFSelectAll;
    QAction* mnuFDeselectAll;
    QAction* mnuFCategories;
    QAction* mnuFPreferences;
    QAction* mnuContents;
    QAction* mnuAbout;
    QAction* mnuNew;
    QAction* mnuView;
    QAction* mnuPrint;
    QAction* mnuRename;
    QAction* mnuDelete;
    QAction* mnuSeperator2;
    QAction* mnuSelectAll;
    QAction* mnuDeselectAll;
    QAction* mnuSeperator;
    QAction* mnuCategories;
    QAction* mnuSetup;
    // Only ever shown as the tray icon's menu.
    QMenu* TrayPopup;
    QMenu* mnuTrayDederuv;
    QAction* mnuTrayAbout;
    QAction* mnuTrayNew;
    QAction* mnuTrayOpen;
    QAction* mnuTrayPreferences;
    QAction* mnuTraySeperator2;
    QAction* mnuTrayShowCC;
    QAction* mnuTraySeperator;
    QAction* mnuTrayExitDederuv;

signals:
    // A title of the list was double-clicked: note `note` of `category` is to open.
    void noteOpenRequested(int category, int note);
    // The auto-save timer ticked.
    void autoSaveDue();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onTabClicked();
    void onListDoubleClicked();
    void onFileMenuOpened();
    void onListOrTabsRightPressed(QPoint globalPos);
    void onTrayRestore();
    void onTrayMenu(QPoint globalPos);
    void onTrayAvailabilityChanged(bool available);

private:
    void buildToolbars();
    void buildMenus();
    void buildTrayMenu();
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

    bool m_exiting = false;
    bool m_placeFailureTold = false;
    QHash<QString, QAction*> m_items;
};

#pragma once

#include "control_center/command_map.h"
#include "platform/image_list.h"

#include <QHash>
#include <QMainWindow>

class QListWidget;
class QAction;
class QMenu;

namespace platform {
class TabStrip;
class Timer;
class Toolbar;
} // namespace platform

// The Control Center: the program's main window, one tab per category and the list
// of the selected category's note titles. It lives for the whole run; closing it
// ends the program.
class CC : public QMainWindow {
    Q_OBJECT
public:
    explicit CC(QWidget* parent = nullptr);
    ~CC() override;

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
    void SelectAllNotes();
    void DeselectAllNotes();
    // Shows the pop-up menu at the mouse pointer.
    void ShowPopup();
    // The menu item or pop-up item of that name.
    QAction* menuItem(const QString& name) const;

    platform::TabStrip* Category;
    QListWidget* JotletLB;
    platform::Toolbar* TBLarge;
    platform::Toolbar* TBSmall;
    platform::ImageList LargeIcons{32};
    platform::ImageList SmallIcons{16};
    platform::Timer* AutoSaveTimer;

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

private:
    void buildToolbars();
    void buildMenus();
    QAction* addCommandItem(QMenu* menu, const char* name, const char* caption,
                            const char* separatorBefore, Command command);
    void onActivate();
    void onDeactivate();
    void onResize();
    void alignToolbars();
    // Window state as stored: 0 normal, 1 minimised, 2 maximised.
    int state() const;

    bool m_exiting = false;
    bool m_placeFailureTold = false;
    QHash<QString, QAction*> m_items;
};

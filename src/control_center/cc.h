#pragma once

#include "platform/image_list.h"

#include <QMainWindow>

class QListWidget;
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

    // Shows or hides one of the menu bar's menus; the bar goes when all are hidden.
    void setMenuShown(QMenu* menu, bool shown);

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
    QAction* mnuFSeperator;
    QAction* mnuFExit;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onTabClicked();
    void onListDoubleClicked();

private:
    void buildToolbars();
    void buildMenus();
    void onActivate();
    void onDeactivate();
    void onResize();
    void alignToolbars();
    // Window state as stored: 0 normal, 1 minimised, 2 maximised.
    int state() const;

    bool m_exiting = false;
};

#pragma once

#include "resources/pictures.h"

#include <QPointer>

#include <functional>
#include <span>
#include <vector>

// The program's commands and every entry that reaches them: the menu bar, the
// pop-up menu, the toolbars, the Ctrl key scheme and the tray menu are built from
// or routed through one table, and every entry runs its command through
// runCommand. The folder that owns a command registers its action at start; a
// command without an action does nothing.

enum class Command {
    New,
    Open,
    SaveAs,
    // View as the menus have it: runs while the list has a current item.
    ViewCurrent,
    // View as the toolbar and Enter have it: runs while a note is selected.
    ViewSelected,
    Print,
    Delete,
    Rename,
    SelectAll,
    DeselectAll,
    TimeStamp,
    DateStamp,
    Categories,
    Preferences,
    Contents,
    About,
    Exit,
    Popup,
    // The tray menu's own: the Control Center back from the tray, and the exit
    // that takes the tray icon away first.
    ShowControlCenter,
    TrayExit,
    // The Setup menu's check item: the program starts with the session, or not.
    StartAtLogin,
    // Finding notes by their words, and in a note the next match of the last search.
    Find,
    FindNext,
};

// What must hold for a command to run; otherwise it does nothing and says nothing.
enum class Condition {
    None,
    // The Control Center's list holds fewer than five notes.
    Room,
    // At least one note of the list is selected.
    Selection,
    // The list has a current item.
    CurrentItem,
};

enum class Menu { None, File, Edit, Setup, Help };

// The moments at which an item's enabled state is taken afresh from its condition;
// between them it keeps the state it was given last.
enum EnabledRefresh : unsigned {
    kOnFileMenuOpened = 1u << 0,
    kOnRightPress = 1u << 1,
    kOnEditMenuOpened = 1u << 2,
};

struct EnabledState {
    Condition when = Condition::None;
    unsigned refreshedOn = 0;
};

// The controls that take part in the key scheme.
enum KeySite : unsigned {
    kListAndTabs = 1u << 0,
    kNoteText = 1u << 1,
    kNewNoteTitle = 1u << 2,
};

struct MenuEntry {
    Menu menu = Menu::None;
    const char* item = nullptr;
    const char* caption = nullptr;
    const char* shortcut = nullptr;
    // The name of a separator put in front of the item.
    const char* separatorBefore = nullptr;
    EnabledState enabled = {};
    // A check item: ticked, each time its menu opens, as its command's check says.
    bool checkable = false;
};

struct PopupEntry {
    const char* item = nullptr;
    const char* caption = nullptr;
    const char* separatorBefore = nullptr;
    EnabledState enabled = {};
};

// A button of both toolbars. The large and the small toolbar show the same
// buttons in the same order; each takes its picture from its own image list.
struct ToolbarEntry {
    // Where the button stands, counting from 1; 0 for a command without one.
    int position = 0;
    const char* key = nullptr;
    const char* toolTip = nullptr;
    resources::ToolbarImage picture = resources::ToolbarImage::Open;
    // The button's image in the large and in the small image list, counting from 1.
    int largeImage = 0;
    int smallImage = 0;
    bool separatorBefore = false;
    // Run from the toolbar, the command also needs room in the category.
    bool needsRoom = false;
};

struct KeyEntry {
    // A letter's key code (acts once per press of Ctrl), or Enter or Delete (act at once).
    int keyCode = 0;
    unsigned sites = 0;
};

// The tray menu's submenu, which holds the entries marked inSubmenu.
inline constexpr const char* kTraySubmenuItem = "mnuTrayDederuv";
inline constexpr const char* kTraySubmenuCaption = "Dederuv...";

struct TrayEntry {
    // Where the entry stands in the tray menu, counting from 1; the submenu's
    // entries come first, as the submenu does.
    int position = 0;
    const char* item = nullptr;
    const char* caption = nullptr;
    bool inSubmenu = false;
    // Run from the tray menu, the command also needs room in the category.
    bool needsRoom = false;
    const char* separatorBefore = nullptr;
};

struct CommandRow {
    Command command;
    Condition condition;
    MenuEntry menu;
    PopupEntry popup;
    ToolbarEntry toolbar;
    KeyEntry key;
    TrayEntry tray;
};

// Every command in the order its menu items and pop-up items appear.
std::span<const CommandRow> commandMap();
// The rows with a tray menu entry, in the order of the tray menu.
std::vector<const CommandRow*> trayMenuRows();
// The rows with a toolbar button, in the order of the toolbars.
std::vector<const CommandRow*> toolbarRows();
const CommandRow& commandRow(Command command);

using CommandAction = std::function<void()>;
// Gives a command its action, replacing an earlier one.
void registerCommand(Command command, CommandAction action);
// An action on a window handed to a registration: once the window is gone (a
// test's Control Center, say) the action does nothing.
template <class Window, class Act> CommandAction onWindow(Window& window, Act act) {
    return [window = QPointer<Window>(&window), act] {
        if (window)
            act(*window);
    };
}

// Runs the command when its own condition and the entry's extra one hold.
void runCommand(Command command, Condition extra = Condition::None);
// None always holds; any other condition holds while its registered test says so,
// and never while none is registered.
bool conditionHolds(Condition condition);
using ConditionTest = std::function<bool()>;
// The window whose state a condition is about gives it its test, replacing an earlier one.
void registerCondition(Condition condition, ConditionTest test);

// What a check item shows: its command's state, as the owner of the command
// tells it (false while none is registered).
using CheckTest = std::function<bool()>;
void registerCheck(Command command, CheckTest test);
bool commandChecked(Command command);

// A toolbar button's click: the button's command, with the toolbar's conditions.
void RunToolbarButton(Command command);

// The key scheme. A key down on one of its controls: Ctrl arms it; Enter and Delete
// run their command at once where the control takes them; a letter of the control
// runs its command only while Ctrl is armed, and disarms it first, so one press of
// Ctrl serves one command.
//
// Returns whether the key belongs to the scheme there, so that the control must not
// act on it as well (a text box reads Ctrl+D as Delete, Ctrl+P, Ctrl+T and others
// in ways of its own): a letter of the control that ran its command, or that came
// with Ctrl held after the press of Ctrl was used up. Enter and Delete, and every
// letter the control does not serve, keep their work in the control.
bool keySchemeKeyDown(int keyCode, bool ctrlHeld, KeySite site);
void keySchemeKeyUp(int keyCode);
// Ctrl counts as not held: as at start, and after a menu shortcut with Ctrl ran
// its command, which uses up the press of Ctrl as a letter of the scheme does.
void resetKeyScheme();

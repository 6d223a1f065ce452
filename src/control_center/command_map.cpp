/*
 * Holds the one table that ties each command to its menu, toolbar, tray and key entries, and runs
 * commands through it. Other code registers an action for a command and a test for a condition;
 * toolbar buttons and the key scheme then end in runCommand, which checks the conditions before it
 * calls the action. Code that builds menus and toolbars reads the table through commandMap,
 * toolbarRows and trayMenuRows. The key functions share the Ctrl state in CtrlPressed.
 */
#include "command_map.h"

#include "control_center/key_scheme.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

using resources::ToolbarImage;

// A key runs its command only where the row's mask has the calling site's bit. 'N' carries all
// three bits; 'C' has only the list and tabs, so Ctrl+C in a note's text finds no row here.
constexpr unsigned kEverySite = kListAndTabs | kNoteText | kNewNoteTitle;

// Opening the File menu takes the states of its items that work on the selection
// (and of the Edit menu's Rename) afresh; opening the Edit menu takes its Rename's,
// so that each menu shows what its items can do now; a right press takes those of
// the pop-up menu, and the File menu's Save As with them.
constexpr EnabledState kSelectionOnFileMenu{Condition::Selection, kOnFileMenuOpened};
constexpr EnabledState kSelectionOnFileOrEditMenu{Condition::Selection,
                                                  kOnFileMenuOpened | kOnEditMenuOpened};
constexpr EnabledState kSelectionOnBoth{Condition::Selection, kOnFileMenuOpened | kOnRightPress};
constexpr EnabledState kSelectionOnRightPress{Condition::Selection, kOnRightPress};

// The pop-up captions carry their shortcut text themselves, padded with blanks.
constexpr CommandRow kRows[] = {
    {Command::New,
     Condition::Room,
     {Menu::File, "mnuFNew", "New", "Ctrl+N"},
     {"mnuNew", "New              Ctrl+N"},
     {4, "New", "New", ToolbarImage::New, 4, 4, true},
     {'N', kEverySite},
     {2, "mnuTrayNew", "New", true}},
    {Command::Open,
     Condition::None,
     {Menu::File, "mnuFOpen", "Open", "Ctrl+O"},
     {},
     {1, "Open", "Open", ToolbarImage::Open, 1, 1, false, true},
     {'O', kEverySite},
     {3, "mnuTrayOpen", "Open", true, true}},
    {Command::SaveAs,
     Condition::Selection,
     {Menu::File, "mnuSaveAs", "Save As", "Ctrl+S", nullptr, kSelectionOnBoth},
     {},
     {2, "Save", "Save As", ToolbarImage::Save, 2, 2},
     {'S', kEverySite}},
    {Command::ViewCurrent,
     Condition::CurrentItem,
     {Menu::File, "mnuFView", "View", "Ctrl+V", nullptr, kSelectionOnFileMenu},
     {"mnuView", "View              Ctrl+V", nullptr, kSelectionOnRightPress},
     {},
     {}},
    {Command::ViewSelected,
     Condition::Selection,
     {},
     {},
     {5, "View", "View", ToolbarImage::View, 5, 5},
     {kKeyEnter, kListAndTabs | kNewNoteTitle}},
    {Command::Print,
     Condition::Selection,
     {Menu::File, "mnuFPrint", "Print", "Ctrl+P", nullptr, kSelectionOnFileMenu},
     {"mnuPrint", "Print              Ctrl+P", nullptr, kSelectionOnRightPress},
     {3, "Print", "Print", ToolbarImage::Print, 3, 3},
     {'P', kEverySite}},
    {Command::Rename,
     Condition::Selection,
     {Menu::Edit, "mnuFRename", "Rename", nullptr, nullptr, kSelectionOnFileOrEditMenu},
     {"mnuRename", "Rename", nullptr, kSelectionOnRightPress},
     {6, "Rename", "Rename", ToolbarImage::Rename, 10, 6},
     {}},
    {Command::Delete,
     Condition::Selection,
     {Menu::File, "mnuFDelete", "Delete", "Del", nullptr, kSelectionOnFileMenu},
     {"mnuDelete", "Delete            Del", nullptr, kSelectionOnRightPress},
     {10, "Delete", "Delete", ToolbarImage::Delete, 8, 10},
     {kKeyDelete, kListAndTabs}},
    {Command::Exit, Condition::None, {Menu::File, "mnuFExit", "&Exit", nullptr, "mnuFSeperator"}},
    {Command::SelectAll,
     Condition::None,
     {Menu::Edit, "mnuFSelectAll", "Select All"},
     {"mnuSelectAll", "Select All", "mnuSeperator2"}},
    {Command::DeselectAll,
     Condition::None,
     {Menu::Edit, "mnuFDeselectAll", "Deselect All"},
     {"mnuDeselectAll", "Deselect All"}},
    {Command::Categories,
     Condition::None,
     {Menu::Setup, "mnuFCategories", "Categories", "Ctrl+C"},
     {"mnuCategories", "Categories      Ctrl+C", "mnuSeperator"},
     {},
     {'C', kListAndTabs}},
    {Command::Preferences,
     Condition::None,
     {Menu::Setup, "mnuFPreferences", "Preferences"},
     {"mnuSetup", "Preferences"},
     {9, "Setup", "Setup", ToolbarImage::Setup, 9, 9, true},
     {},
     {4, "mnuTrayPreferences", "Preferences"}},
    {Command::Contents, Condition::None, {Menu::Help, "mnuContents", "Contents"}},
    {Command::About,
     Condition::None,
     {Menu::Help, "mnuAbout", "About"},
     {},
     {},
     {},
     {1, "mnuTrayAbout", "About", true}},
    {Command::TimeStamp,
     Condition::Selection,
     {},
     {},
     {7, "Time", "Time Stamp", ToolbarImage::Time, 6, 7, true},
     {'T', kEverySite}},
    {Command::DateStamp,
     Condition::Selection,
     {},
     {},
     {8, "Date", "Date Stamp", ToolbarImage::Date, 7, 8},
     {'D', kEverySite}},
    {Command::Popup, Condition::None, {}, {}, {}, {'M', kEverySite}},
    {Command::ShowControlCenter,
     Condition::None,
     {},
     {},
     {},
     {},
     {5, "mnuTrayShowCC", "Show CC", false, false, "mnuTraySeperator2"}},
    {Command::TrayExit,
     Condition::None,
     {},
     {},
     {},
     {},
     {6, "mnuTrayExitDederuv", "Exit", false, false, "mnuTraySeperator"}},
};

// -1 while the Ctrl key counts as held for the Ctrl+letter commands; a letter
// clears it before its command runs, so one press of Ctrl serves one command.
// Every window that takes the Ctrl keys shares it through the key scheme below.
std::int16_t CtrlPressed = 0;

// A function-local static is made at its first use, so registering works however early in the
// program it happens.
std::map<Command, CommandAction>& actions() {
    static std::map<Command, CommandAction> registered;
    return registered;
}

std::map<Condition, ConditionTest>& conditionTests() {
    static std::map<Condition, ConditionTest> registered;
    return registered;
}

// The pointers lead into the constant table and stay valid for the whole run. Sorting by the
// entry's own position frees the table's order: New stands first in kRows, but its toolbar
// position 4 puts it after Open, Save and Print. Positions must differ, as this sort does not keep
// the order of equals.
std::vector<const CommandRow*> rowsInOrder(auto hasEntry, auto position) {
    std::vector<const CommandRow*> rows;
    for (const CommandRow& row : kRows) {
        if (hasEntry(row))
            rows.push_back(&row);
    }
    std::ranges::sort(rows, {}, position);
    return rows;
}

bool isLetter(int keyCode) {
    return keyCode >= 'A' && keyCode <= 'Z';
}

} // namespace

std::span<const CommandRow> commandMap() {
    return kRows;
}

// Commands with no tray entry have a null item there and are left out.
std::vector<const CommandRow*> trayMenuRows() {
    return rowsInOrder([](const CommandRow& row) { return row.tray.item != nullptr; },
                       [](const CommandRow* row) { return row->tray.position; });
}

std::vector<const CommandRow*> toolbarRows() {
    return rowsInOrder([](const CommandRow& row) { return row.toolbar.key != nullptr; },
                       [](const CommandRow* row) { return row->toolbar.position; });
}

const CommandRow& commandRow(Command command) {
    for (const CommandRow& row : kRows) {
        if (row.command == command)
            return row;
    }
    // Every command has its row; the table above is the whole of them.
    return kRows[0];
}

// A later registration for the same command replaces the earlier one.
void registerCommand(Command command, CommandAction action) {
    actions()[command] = std::move(action);
}

void registerCondition(Condition condition, ConditionTest test) {
    conditionTests()[condition] = std::move(test);
}

// A condition with no registered test, or with an empty one, counts as not met, so its commands
// stay idle rather than run unchecked.
bool conditionHolds(Condition condition) {
    if (condition == Condition::None)
        return true;
    const auto found = conditionTests().find(condition);
    return found != conditionTests().end() && found->second && found->second();
}

// Both conditions must hold: the row's own and the extra one that belongs to the place the command
// was called from. A command with no registered action does nothing and gives no message.
void runCommand(Command command, Condition extra) {
    if (!conditionHolds(commandRow(command).condition) || !conditionHolds(extra))
        return;
    const auto found = actions().find(command);
    if (found == actions().end() || !found->second)
        return;
    // A copy: the action may register commands itself.
    const CommandAction action = found->second;
    action();
}

// Open's row has the condition None, so without this extra its button would run in a full category
// too, as its key does.
void RunToolbarButton(Command command) {
    const CommandRow& row = commandRow(command);
    runCommand(command, row.toolbar.needsRoom ? Condition::Room : Condition::None);
}

// Returns true when the caller should swallow the key. Ctrl down and then N runs New, clears the
// state and returns true. A second N with Ctrl still held runs nothing but returns true through
// ctrlHeld, so no letter is typed. A plain N returns false and goes on to the control.
bool keySchemeKeyDown(int keyCode, bool ctrlHeld, KeySite site) {
    if (keyCode == kKeyCtrl) {
        CtrlPressed = -1;
        return false;
    }
    for (const CommandRow& row : kRows) {
        if (row.key.keyCode != keyCode || !(row.key.sites & site))
            continue;
        // Enter and Delete need no Ctrl, and returning false lets the control handle the key as
        // well.
        if (!isLetter(keyCode)) {
            runCommand(row.command);
            return false;
        }
        const bool armed = CtrlPressed == -1;
        if (armed) {
            CtrlPressed = 0;
            runCommand(row.command);
        }
        return armed || ctrlHeld;
    }
    return false;
}

void keySchemeKeyUp(int keyCode) {
    if (keyCode == kKeyCtrl)
        CtrlPressed = 0;
}

// Meant for a command started outside this scheme, such as by a menu shortcut with Ctrl: the press
// counts as used up, so a letter pressed next does not run a second command.
void resetKeyScheme() {
    CtrlPressed = 0;
}

#include "command_map.h"

#include "commands/key_scheme.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

using resources::ToolbarImage;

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
    {.command = Command::New,
     .condition = Condition::Room,
     .menu = {.menu = Menu::File, .item = "mnuFNew", .caption = "New", .shortcut = "Ctrl+N"},
     .popup = {.item = "mnuNew", .caption = "New              Ctrl+N"},
     .toolbar = {.position = 4,
                 .key = "New",
                 .toolTip = "New",
                 .picture = ToolbarImage::New,
                 .largeImage = 4,
                 .smallImage = 4,
                 .separatorBefore = true},
     .key = {.keyCode = 'N', .sites = kEverySite},
     .tray = {.position = 2, .item = "mnuTrayNew", .caption = "New", .inSubmenu = true}},
    {.command = Command::Open,
     .condition = Condition::None,
     .menu = {.menu = Menu::File, .item = "mnuFOpen", .caption = "Open", .shortcut = "Ctrl+O"},
     .toolbar = {.position = 1,
                 .key = "Open",
                 .toolTip = "Open",
                 .picture = ToolbarImage::Open,
                 .largeImage = 1,
                 .smallImage = 1,
                 .needsRoom = true},
     .key = {.keyCode = 'O', .sites = kEverySite},
     .tray = {.position = 3,
              .item = "mnuTrayOpen",
              .caption = "Open",
              .inSubmenu = true,
              .needsRoom = true}},
    {.command = Command::SaveAs,
     .condition = Condition::Selection,
     .menu = {.menu = Menu::File,
              .item = "mnuSaveAs",
              .caption = "Save As",
              .shortcut = "Ctrl+S",
              .enabled = kSelectionOnBoth},
     .toolbar = {.position = 2,
                 .key = "Save",
                 .toolTip = "Save As",
                 .picture = ToolbarImage::Save,
                 .largeImage = 2,
                 .smallImage = 2},
     .key = {.keyCode = 'S', .sites = kEverySite}},
    {.command = Command::ViewCurrent,
     .condition = Condition::CurrentItem,
     .menu = {.menu = Menu::File,
              .item = "mnuFView",
              .caption = "View",
              .shortcut = "Ctrl+V",
              .enabled = kSelectionOnFileMenu},
     .popup = {.item = "mnuView",
               .caption = "View              Ctrl+V",
               .enabled = kSelectionOnRightPress}},
    {.command = Command::ViewSelected,
     .condition = Condition::Selection,
     .toolbar = {.position = 5,
                 .key = "View",
                 .toolTip = "View",
                 .picture = ToolbarImage::View,
                 .largeImage = 5,
                 .smallImage = 5},
     .key = {.keyCode = kKeyEnter, .sites = kListAndTabs | kNewNoteTitle}},
    {.command = Command::Print,
     .condition = Condition::Selection,
     .menu = {.menu = Menu::File,
              .item = "mnuFPrint",
              .caption = "Print",
              .shortcut = "Ctrl+P",
              .enabled = kSelectionOnFileMenu},
     .popup = {.item = "mnuPrint",
               .caption = "Print              Ctrl+P",
               .enabled = kSelectionOnRightPress},
     .toolbar = {.position = 3,
                 .key = "Print",
                 .toolTip = "Print",
                 .picture = ToolbarImage::Print,
                 .largeImage = 3,
                 .smallImage = 3},
     .key = {.keyCode = 'P', .sites = kEverySite}},
    {.command = Command::Rename,
     .condition = Condition::Selection,
     .menu = {.menu = Menu::Edit,
              .item = "mnuFRename",
              .caption = "Rename",
              .enabled = kSelectionOnFileOrEditMenu},
     .popup = {.item = "mnuRename", .caption = "Rename", .enabled = kSelectionOnRightPress},
     .toolbar = {.position = 6,
                 .key = "Rename",
                 .toolTip = "Rename",
                 .picture = ToolbarImage::Rename,
                 .largeImage = 10,
                 .smallImage = 6}},
    {.command = Command::Delete,
     .condition = Condition::Selection,
     .menu = {.menu = Menu::File,
              .item = "mnuFDelete",
              .caption = "Delete",
              .shortcut = "Del",
              .enabled = kSelectionOnFileMenu},
     .popup = {.item = "mnuDelete",
               .caption = "Delete            Del",
               .enabled = kSelectionOnRightPress},
     .toolbar = {.position = 10,
                 .key = "Delete",
                 .toolTip = "Delete",
                 .picture = ToolbarImage::Delete,
                 .largeImage = 8,
                 .smallImage = 10},
     .key = {.keyCode = kKeyDelete, .sites = kListAndTabs}},
    {.command = Command::Exit,
     .condition = Condition::None,
     .menu = {.menu = Menu::File,
              .item = "mnuFExit",
              .caption = "&Exit",
              .separatorBefore = "mnuFSeperator"}},
    {.command = Command::SelectAll,
     .condition = Condition::None,
     .menu = {.menu = Menu::Edit, .item = "mnuFSelectAll", .caption = "Select All"},
     .popup = {.item = "mnuSelectAll",
               .caption = "Select All",
               .separatorBefore = "mnuSeperator2"}},
    {.command = Command::DeselectAll,
     .condition = Condition::None,
     .menu = {.menu = Menu::Edit, .item = "mnuFDeselectAll", .caption = "Deselect All"},
     .popup = {.item = "mnuDeselectAll", .caption = "Deselect All"}},
    {.command = Command::Categories,
     .condition = Condition::None,
     .menu = {.menu = Menu::Setup,
              .item = "mnuFCategories",
              .caption = "Categories",
              .shortcut = "Ctrl+C"},
     .popup = {.item = "mnuCategories",
               .caption = "Categories      Ctrl+C",
               .separatorBefore = "mnuSeperator"},
     .key = {.keyCode = 'C', .sites = kListAndTabs}},
    {.command = Command::Preferences,
     .condition = Condition::None,
     .menu = {.menu = Menu::Setup, .item = "mnuFPreferences", .caption = "Preferences"},
     .popup = {.item = "mnuSetup", .caption = "Preferences"},
     .toolbar = {.position = 9,
                 .key = "Setup",
                 .toolTip = "Setup",
                 .picture = ToolbarImage::Setup,
                 .largeImage = 9,
                 .smallImage = 9,
                 .separatorBefore = true},
     .tray = {.position = 4, .item = "mnuTrayPreferences", .caption = "Preferences"}},
    // After the items the Setup menu has always held, so that none of them moves.
    {.command = Command::StartAtLogin,
     .condition = Condition::None,
     .menu = {.menu = Menu::Setup,
              .item = "mnuFStartAtLogin",
              .caption = "Start at Login",
              .separatorBefore = "mnuFSetupSeperator",
              .checkable = true}},
    {.command = Command::Contents,
     .condition = Condition::None,
     .menu = {.menu = Menu::Help, .item = "mnuContents", .caption = "Contents"}},
    {.command = Command::About,
     .condition = Condition::None,
     .menu = {.menu = Menu::Help, .item = "mnuAbout", .caption = "About"},
     .tray = {.position = 1, .item = "mnuTrayAbout", .caption = "About", .inSubmenu = true}},
    // Find comes after every item the menus have always held, so that none of them moves.
    {.command = Command::Find,
     .condition = Condition::None,
     .menu = {.menu = Menu::Edit,
              .item = "mnuFFind",
              .caption = "Find...",
              .shortcut = "Ctrl+F",
              .separatorBefore = "mnuFFindSeperator"},
     .popup = {.item = "mnuFind",
               .caption = "Find...             Ctrl+F",
               .separatorBefore = "mnuFindSeperator"},
     .key = {.keyCode = 'F', .sites = kListAndTabs | kNoteText}},
    {.command = Command::FindNext,
     .condition = Condition::None,
     .key = {.keyCode = kKeyF3, .sites = kNoteText}},
    {.command = Command::TimeStamp,
     .condition = Condition::Selection,
     .toolbar = {.position = 7,
                 .key = "Time",
                 .toolTip = "Time Stamp",
                 .picture = ToolbarImage::Time,
                 .largeImage = 6,
                 .smallImage = 7,
                 .separatorBefore = true},
     .key = {.keyCode = 'T', .sites = kEverySite}},
    {.command = Command::DateStamp,
     .condition = Condition::Selection,
     .toolbar = {.position = 8,
                 .key = "Date",
                 .toolTip = "Date Stamp",
                 .picture = ToolbarImage::Date,
                 .largeImage = 7,
                 .smallImage = 8},
     .key = {.keyCode = 'D', .sites = kEverySite}},
    {.command = Command::Popup,
     .condition = Condition::None,
     .key = {.keyCode = 'M', .sites = kEverySite}},
    {.command = Command::ShowControlCenter,
     .condition = Condition::None,
     .tray = {.position = 5,
              .item = "mnuTrayShowCC",
              .caption = "Show CC",
              .separatorBefore = "mnuTraySeperator2"}},
    {.command = Command::TrayExit,
     .condition = Condition::None,
     .tray = {.position = 6,
              .item = "mnuTrayExitDederuv",
              .caption = "Exit",
              .separatorBefore = "mnuTraySeperator"}},
};

// -1 while the Ctrl key counts as held for the Ctrl+letter commands; a letter
// clears it before its command runs, so one press of Ctrl serves one command.
// Every window that takes the Ctrl keys shares it through the key scheme below.
std::int16_t& CtrlPressed() {
    static std::int16_t pressed = 0;
    return pressed;
}

std::map<Command, CommandAction>& actions() {
    static std::map<Command, CommandAction> registered;
    return registered;
}

std::map<Condition, ConditionTest>& conditionTests() {
    static std::map<Condition, ConditionTest> registered;
    return registered;
}

std::map<Command, CheckTest>& checkTests() {
    static std::map<Command, CheckTest> registered;
    return registered;
}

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

void registerCommand(Command command, CommandAction action) {
    actions()[command] = std::move(action);
}

void registerCondition(Condition condition, ConditionTest test) {
    conditionTests()[condition] = std::move(test);
}

bool conditionHolds(Condition condition) {
    if (condition == Condition::None)
        return true;
    const auto found = conditionTests().find(condition);
    return found != conditionTests().end() && found->second && found->second();
}

void registerCheck(Command command, CheckTest test) {
    checkTests()[command] = std::move(test);
}

bool commandChecked(Command command) {
    const auto found = checkTests().find(command);
    return found != checkTests().end() && found->second && found->second();
}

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

void RunToolbarButton(Command command) {
    const CommandRow& row = commandRow(command);
    runCommand(command, row.toolbar.needsRoom ? Condition::Room : Condition::None);
}

bool keySchemeKeyDown(int keyCode, bool ctrlHeld, KeySite site) {
    if (keyCode == kKeyCtrl) {
        CtrlPressed() = -1;
        return false;
    }
    for (const CommandRow& row : kRows) {
        if (row.key.keyCode != keyCode || !(row.key.sites & site))
            continue;
        if (!isLetter(keyCode)) {
            runCommand(row.command);
            return false;
        }
        const bool armed = CtrlPressed() == -1;
        if (armed) {
            CtrlPressed() = 0;
            runCommand(row.command);
        }
        return armed || ctrlHeld;
    }
    return false;
}

void keySchemeKeyUp(int keyCode) {
    if (keyCode == kKeyCtrl)
        CtrlPressed() = 0;
}

void resetKeyScheme() {
    CtrlPressed() = 0;
}

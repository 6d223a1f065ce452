#include "command_map.h"

#include "control_center/cc.h"
#include "control_center/control_center_access.h"
#include "control_center/key_scheme.h"
#include "store/category_files.h"

#include <QListWidget>

#include <algorithm>
#include <array>
#include <map>

namespace {

constexpr unsigned kEverySite = kListAndTabs | kNoteText | kNewNoteTitle;

// The pop-up captions carry their shortcut text themselves, padded with blanks.
constexpr CommandRow kRows[] = {
    {Command::New,
     Condition::Room,
     {Menu::File, "mnuFNew", "New", "Ctrl+N"},
     {"mnuNew", "New              Ctrl+N"},
     {"New"},
     {'N', kEverySite},
     {2, "mnuTrayNew", "New", true}},
    {Command::Open,
     Condition::None,
     {Menu::File, "mnuFOpen", "Open", "Ctrl+O"},
     {},
     {"Open", true},
     {'O', kEverySite},
     {3, "mnuTrayOpen", "Open", true, true}},
    {Command::SaveAs,
     Condition::Selection,
     {Menu::File, "mnuSaveAs", "Save As", "Ctrl+S"},
     {},
     {"Save"},
     {'S', kEverySite}},
    {Command::ViewCurrent,
     Condition::CurrentItem,
     {Menu::File, "mnuFView", "View", "Ctrl+V"},
     {"mnuView", "View              Ctrl+V"},
     {},
     {}},
    {Command::ViewSelected,
     Condition::Selection,
     {},
     {},
     {"View"},
     {kKeyEnter, kListAndTabs | kNewNoteTitle}},
    {Command::Print,
     Condition::Selection,
     {Menu::File, "mnuFPrint", "Print", "Ctrl+P"},
     {"mnuPrint", "Print              Ctrl+P"},
     {"Print"},
     {'P', kEverySite}},
    {Command::Rename,
     Condition::Selection,
     {Menu::Edit, "mnuFRename", "Rename"},
     {"mnuRename", "Rename"},
     {"Rename"},
     {}},
    {Command::Delete,
     Condition::Selection,
     {Menu::File, "mnuFDelete", "Delete", "Del"},
     {"mnuDelete", "Delete            Del"},
     {"Delete"},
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
     {"Setup"},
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
    {Command::TimeStamp, Condition::Selection, {}, {}, {"Time"}, {'T', kEverySite}},
    {Command::DateStamp, Condition::Selection, {}, {}, {"Date"}, {'D', kEverySite}},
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

std::map<Command, CommandAction>& actions() {
    static std::map<Command, CommandAction> registered;
    return registered;
}

bool isLetter(int keyCode) {
    return keyCode >= 'A' && keyCode <= 'Z';
}

} // namespace

std::span<const CommandRow> commandMap() {
    return kRows;
}

std::vector<const CommandRow*> trayMenuRows() {
    std::vector<const CommandRow*> rows;
    for (const CommandRow& row : kRows) {
        if (row.tray.item)
            rows.push_back(&row);
    }
    std::ranges::sort(rows, {}, [](const CommandRow* row) { return row->tray.position; });
    return rows;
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

bool hasAction(Command command) {
    const auto found = actions().find(command);
    return found != actions().end() && found->second;
}

bool conditionHolds(Condition condition) {
    const CC* cc = controlCenter();
    switch (condition) {
    case Condition::None:
        return true;
    case Condition::Room:
        return cc && cc->JotletLB->count() < store::kMaxNotesPerCategory;
    case Condition::Selection:
        return cc && !cc->JotletLB->selectedItems().isEmpty();
    case Condition::CurrentItem:
        return cc && cc->JotletLB->currentRow() != -1;
    }
    return false;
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

void RunToolbarButton(const QString& key) {
    for (const CommandRow& row : kRows) {
        if (row.toolbar.key && key == QLatin1String(row.toolbar.key)) {
            runCommand(row.command, row.toolbar.needsRoom ? Condition::Room : Condition::None);
            return;
        }
    }
}

bool keySchemeKeyDown(int keyCode, KeySite site) {
    if (keyCode == kKeyCtrl) {
        CtrlPressed = -1;
        return false;
    }
    for (const CommandRow& row : kRows) {
        if (row.key.keyCode != keyCode || !(row.key.sites & site))
            continue;
        if (isLetter(keyCode)) {
            if (CtrlPressed != -1)
                return false;
            CtrlPressed = 0;
        }
        runCommand(row.command);
        return true;
    }
    return false;
}

void keySchemeKeyUp(int keyCode) {
    if (keyCode == kKeyCtrl)
        CtrlPressed = 0;
}

/*
 * Checks that the ways of giving a command, by menu, pop-up, tray, toolbar or key, reach the right
 * command once, and only when its condition holds. The fixture registers a counter as the action
 * of each command in the table, then shows a window with three notes, so a test can use an entry
 * and compare the counts. Other tests compare the enabled states of menu items with the table at
 * the moments that refresh them. Whatever a command needs, such as a selected note, has to be set
 * up before its entry is used, and counts add up until m_runs is cleared.
 */
#include "support/window_test.h"

#include "support/control_center_controls.h"

#include "commands/command_map.h"
#include "commands/key_scheme.h"
#include "control_center/control_center_commands.h"
#include "control_center/control_center_window.h"
#include "platform/tab_strip.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "store/settings.h"

#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <functional>
#include <map>

using namespace test_support;

namespace {

// A Control Center whose list holds notes put in by hand, and every command
// answered by a counter, so a test sees which command an entry reached and how often.
class CommandMapTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Walking the table means that a new row gets its counter without a change here. The
        // lambda copies the command because it runs long after the loop, when row is out of scope.
        for (const CommandRow& row : commandMap())
            registerCommand(row.command, [this, command = row.command] { ++m_runs[command]; });
        m_cc = new ControlCenterWindow;
        largeToolbar(m_cc)->show();
        platform::setWindowRectTwips(m_cc, {1200, 900, 6345, 4000});
        m_cc->show();
        fillList(3);
        settle();
    }

    // Replaces the list's content with notes of category 1, numbered from 0. How many there are
    // matters: five notes close some entries for New and Open, while the usual three leave them
    // all open.
    void fillList(int notes) {
        noteList(m_cc)->clear();
        for (int k = 0; k < notes; ++k)
            m_cc->addListedNote({1, k}, QString("Note %1").arg(k));
    }
    // Makes note k current and selected, because the conditions look at either one: ViewSelected
    // is content with a selection, while ViewCurrent needs a current item. Row k must exist, as
    // item() returns null beyond the end of the list.
    void selectNote(int k) {
        noteList(m_cc)->setCurrentRow(k);
        noteList(m_cc)->item(k)->setSelected(true);
    }
    // Asking for a command that has not run adds a 0 to the map, which leaves totalRuns()
    // unchanged.
    int runs(Command command) { return m_runs[command]; }
    int totalRuns() const {
        int total = 0;
        for (const auto& [command, count] : m_runs)
            total += count;
        return total;
    }
    // Ctrl goes down, the letter is pressed (with Ctrl held) and Ctrl is let go.
    static void pressCtrl(QWidget* control, Qt::Key letter) {
        QTest::keyPress(control, Qt::Key_Control);
        QTest::keyClick(control, letter, Qt::ControlModifier);
        QTest::keyRelease(control, Qt::Key_Control);
        settle();
    }
    // A letter pressed and let go while Ctrl stays down, as a held key does.
    static void letterWhileCtrlHeld(QWidget* control, Qt::Key letter) {
        // QTest::keyClick() with ControlModifier sends a Ctrl press and release of its own around
        // the letter. Each letter would then come with a fresh press of Ctrl, and the rule of one
        // letter per press could not be tested, so the two events are sent singly.
        QTest::simulateEvent(control, true, letter, Qt::ControlModifier, QString(), false);
        QTest::simulateEvent(control, false, letter, Qt::ControlModifier, QString(), false);
    }
    // Renders each item as its object name, its caption in quotes and, if it has one, its
    // shortcut: mnuFNew "New" Ctrl+N. A separator shows up as a name with an empty caption, so its
    // place in the menu is checked too.
    QStringList itemsOf(const QMenu* menu) const {
        QStringList items;
        for (const QAction* action : menu->actions()) {
            QString item = action->objectName() + " \"" + action->text() + "\"";
            if (!action->shortcut().isEmpty())
                item += " " + action->shortcut().toString();
            items << item;
        }
        return items;
    }

    ControlCenterWindow* m_cc = nullptr;
    // Runs per command since the last clear. The registered counters write here through the
    // fixture's pointer, so they may run only while the fixture exists.
    std::map<Command, int> m_runs;
};

TEST_F(CommandMapTest, MenusCarryTheirItemsCaptionsAndShortcuts) {
    EXPECT_EQ(itemsOf(menuOf(m_cc, "File")),
              (QStringList{"mnuFNew \"New\" Ctrl+N", "mnuFOpen \"Open\" Ctrl+O",
                           "mnuSaveAs \"Save As\" Ctrl+S", "mnuFView \"View\" Ctrl+V",
                           "mnuFPrint \"Print\" Ctrl+P", "mnuFDelete \"Delete\" Del",
                           "mnuFSeperator \"\"", "mnuFExit \"&Exit\""}));
    EXPECT_EQ(itemsOf(menuOf(m_cc, "mnuEdit")),
              (QStringList{"mnuFRename \"Rename\"", "mnuFSelectAll \"Select All\"",
                           "mnuFDeselectAll \"Deselect All\"", "mnuFFindSeperator \"\"",
                           "mnuFFind \"Find...\" Ctrl+F"}));
    EXPECT_EQ(
        itemsOf(menuOf(m_cc, "mnuFSetup")),
        (QStringList{"mnuFCategories \"Categories\" Ctrl+C", "mnuFPreferences \"Preferences\"",
                     "mnuFSetupSeperator \"\"", "mnuFStartAtLogin \"Start at Login\""}));
    EXPECT_EQ(itemsOf(menuOf(m_cc, "mnuFHelp")),
              (QStringList{"mnuContents \"Contents\"", "mnuAbout \"About\""}));
    // The pop-up menu writes its keys into the captions, padded with spaces, and its actions have
    // no shortcut. If two active actions of one window shared a shortcut, Qt would call it
    // ambiguous and trigger neither, so only the menu bar's items may carry the real ones.
    EXPECT_EQ(
        itemsOf(menuOf(m_cc, "Popup")),
        (QStringList{"mnuNew \"New              Ctrl+N\"", "mnuView \"View              Ctrl+V\"",
                     "mnuPrint \"Print              Ctrl+P\"", "mnuRename \"Rename\"",
                     "mnuDelete \"Delete            Del\"", "mnuSeperator2 \"\"",
                     "mnuSelectAll \"Select All\"", "mnuDeselectAll \"Deselect All\"",
                     "mnuSeperator \"\"", "mnuCategories \"Categories      Ctrl+C\"",
                     "mnuSetup \"Preferences\"", "mnuFindSeperator \"\"",
                     "mnuFind \"Find...             Ctrl+F\""}));
    EXPECT_EQ(itemsOf(menuOf(m_cc, "TrayPopup")),
              (QStringList{"mnuTrayDederuv \"Dederuv...\"", "mnuTrayPreferences \"Preferences\"",
                           "mnuTraySeperator2 \"\"", "mnuTrayShowCC \"Show CC\"",
                           "mnuTraySeperator \"\"", "mnuTrayExitDederuv \"Exit\""}));
    EXPECT_EQ(
        itemsOf(menuOf(m_cc, "mnuTrayDederuv")),
        (QStringList{"mnuTrayAbout \"About\"", "mnuTrayNew \"New\"", "mnuTrayOpen \"Open\""}));
    // The submenu's own action has to be the very item that the tray menu lists under this name,
    // or the submenu could not be reached from there.
    EXPECT_EQ(menuOf(m_cc, "mnuTrayDederuv")->menuAction(), menuItem(m_cc, "mnuTrayDederuv"));
    EXPECT_FALSE(m_cc->menuBar()->actions().contains(menuOf(m_cc, "TrayPopup")->menuAction()));
    EXPECT_EQ(menuOf(m_cc, "File")->title(), "&File");
    EXPECT_EQ(menuOf(m_cc, "mnuEdit")->title(), "&Edit");
    EXPECT_EQ(menuOf(m_cc, "mnuFSetup")->title(), "&Setup");
    EXPECT_EQ(menuOf(m_cc, "mnuFHelp")->title(), "&Help");
    EXPECT_EQ(menuOf(m_cc, "Popup")->title(), "&Popup");
    EXPECT_FALSE(m_cc->menuBar()->actions().contains(menuOf(m_cc, "Popup")->menuAction()));
}

// One way of giving a command: a name for the failure message, a function that performs it on a
// window, and the command that has to run.
struct Entry {
    std::string name;
    std::function<void(ControlCenterWindow*)> use;
    Command command;
};

// The table's key codes as the keys a person presses.
Qt::Key keyOf(int keyCode) {
    // Letters go through the default case, because Qt::Key_A to Qt::Key_Z have the same values as
    // 'A' to 'Z'. Enter and Delete have other values in Qt and need their own cases, as would any
    // further key that is not a plain character.
    switch (keyCode) {
    case kKeyEnter:
        return Qt::Key_Return;
    case kKeyDelete:
        return Qt::Key_Delete;
    default:
        return Qt::Key(keyCode);
    }
}

bool isLetterKey(int keyCode) {
    return keyCode >= 'A' && keyCode <= 'Z';
}

// Every entry of every row, used the way a person uses it.
std::vector<Entry> entriesOfTheTable() {
    std::vector<Entry> entries;
    // A null name means that the row has no item in that menu, and then nothing is added. The
    // stored function keeps the bare pointer, so the table's strings have to outlive the entries.
    const auto item = [&entries](const char* name, Command command) {
        if (name)
            entries.push_back({name,
                               [name](ControlCenterWindow* cc) { menuItem(cc, name)->trigger(); },
                               command});
    };
    for (const CommandRow& row : commandMap()) {
        item(row.menu.item, row.command);
        item(row.popup.item, row.command);
        item(row.tray.item, row.command);
        if (const char* key = row.toolbar.key)
            entries.push_back({std::string(key) + " button",
                               [key](ControlCenterWindow* cc) { pressToolbarButton(cc, key); },
                               row.command});
        // A row yields a key entry only if it has a key code and that key is served in the list or
        // the tabs. A key meant for other sites alone is left out, since pressing it in the list
        // would prove nothing about its row.
        if (row.key.keyCode && (row.key.sites & kListAndTabs)) {
            const Qt::Key key = keyOf(row.key.keyCode);
            const bool letter = isLetterKey(row.key.keyCode);
            entries.push_back({QKeySequence(key).toString().toStdString() + " in the list",
                               [key, letter](ControlCenterWindow* cc) {
                                   QWidget* list = noteList(cc);
                                   // Letters count only together with Ctrl, so Ctrl goes down
                                   // first and comes up last. Enter and Delete are pressed bare.
                                   if (letter) {
                                       QTest::keyPress(list, Qt::Key_Control);
                                       QTest::keyClick(list, key, Qt::ControlModifier);
                                       QTest::keyRelease(list, Qt::Key_Control);
                                   } else {
                                       QTest::keyClick(list, key);
                                   }
                               },
                               row.command});
        }
    }
    return entries;
}

TEST_F(CommandMapTest, EveryEntryReachesItsCommand) {
    for (const Entry& entry : entriesOfTheTable()) {
        // Selected anew for each entry, because many commands run only with a selected or current
        // note. Together with the three notes of the fixture this opens all the entries, so a
        // count of 0 means a broken path and not an unmet condition.
        selectNote(1);
        m_runs.clear();
        entry.use(m_cc);
        settle();
        EXPECT_EQ(runs(entry.command), 1) << entry.name;
        // The count above would still be 1 if the entry also set off a second command. The total
        // shows that.
        EXPECT_EQ(totalRuns(), 1) << entry.name << " ran another command as well";
    }
    // The toolbars hold the table's buttons and no other, so no button runs
    // anything but its own row.
    QStringList tableKeys;
    for (const CommandRow& row : commandMap()) {
        if (row.toolbar.key)
            tableKeys << QString::fromLatin1(row.toolbar.key);
    }
    tableKeys.sort();
    for (platform::Toolbar* toolbar : {largeToolbar(m_cc), smallToolbar(m_cc)}) {
        // Separators have empty keys and are dropped, and both sides are sorted, so this compares
        // which buttons exist and not their order.
        QStringList keys = toolbar->keys();
        keys.removeAll(QString());
        keys.sort();
        EXPECT_EQ(keys, tableKeys) << toolbar->objectName().toStdString();
    }
}

TEST_F(CommandMapTest, TheTabStripTakesTheListsKeys) {
    selectNote(0);
    categoryTabs(m_cc)->setFocus();
    // The keys go to the widget that really has the focus after setFocus(), which may be a child
    // or a focus proxy of the strip.
    QWidget* tabs = QApplication::focusWidget();
    ASSERT_NE(tabs, nullptr);
    QTest::keyClick(tabs, Qt::Key_Return);
    pressCtrl(tabs, Qt::Key_T);
    // Del and Ctrl+C belong to the menus as well: each press runs its command once.
    QTest::keyClick(tabs, Qt::Key_Delete);
    pressCtrl(tabs, Qt::Key_C);
    EXPECT_EQ(runs(Command::ViewSelected), 1);
    EXPECT_EQ(runs(Command::TimeStamp), 1);
    EXPECT_EQ(runs(Command::Delete), 1);
    EXPECT_EQ(runs(Command::Categories), 1);
}

TEST_F(CommandMapTest, OnePressOfAKeyRunsItsCommandOnce) {
    selectNote(0);
    // Keys that are both a menu shortcut and a key of the scheme.
    for (const auto& [letter, command] :
         std::vector<std::pair<Qt::Key, Command>>{{Qt::Key_N, Command::New},
                                                  {Qt::Key_O, Command::Open},
                                                  {Qt::Key_S, Command::SaveAs},
                                                  {Qt::Key_P, Command::Print},
                                                  {Qt::Key_C, Command::Categories}}) {
        // Each of these keys has two routes to its command, the shortcut and the key scheme. A
        // total of 2 would mean that both had served the same press.
        m_runs.clear();
        pressCtrl(noteList(m_cc), letter);
        EXPECT_EQ(runs(command), 1) << QKeySequence(letter).toString().toStdString();
        EXPECT_EQ(totalRuns(), 1);
    }
    m_runs.clear();
    QTest::keyClick(noteList(m_cc), Qt::Key_Delete);
    EXPECT_EQ(runs(Command::Delete), 1);

    // With the menu's Print greyed out the key scheme still serves Ctrl+P, once.
    noteList(m_cc)->clearSelection();
    // Emitting the signal runs the refresh without opening a menu, which would take the keyboard.
    // Print goes grey here, as nothing is selected.
    emit menuOf(m_cc, "File")->aboutToShow();
    ASSERT_FALSE(menuItem(m_cc, "mnuFPrint")->isEnabled());
    // The selection meets Print's condition again but does not refresh the menu item. Its shortcut
    // stays off, so the press can only be served by the key scheme.
    selectNote(0);
    m_runs.clear();
    pressCtrl(noteList(m_cc), Qt::Key_P);
    EXPECT_EQ(runs(Command::Print), 1);
}

TEST_F(CommandMapTest, OnePressOfCtrlServesOneLetter) {
    selectNote(0);
    QTest::keyPress(noteList(m_cc), Qt::Key_Control);
    // The second T comes during the same press of Ctrl and must be ignored, so TimeStamp ends at 1
    // and not at 2. In the next round N spends the press as a shortcut, and D then finds it used
    // up.
    letterWhileCtrlHeld(noteList(m_cc), Qt::Key_T);
    letterWhileCtrlHeld(noteList(m_cc), Qt::Key_T);
    QTest::keyRelease(noteList(m_cc), Qt::Key_Control);
    // A menu shortcut uses up the press as well.
    QTest::keyPress(noteList(m_cc), Qt::Key_Control);
    letterWhileCtrlHeld(noteList(m_cc), Qt::Key_N);
    letterWhileCtrlHeld(noteList(m_cc), Qt::Key_D);
    QTest::keyRelease(noteList(m_cc), Qt::Key_Control);
    settle();
    EXPECT_EQ(runs(Command::TimeStamp), 1);
    EXPECT_EQ(runs(Command::New), 1);
    EXPECT_EQ(runs(Command::DateStamp), 0);

    // Ctrl pressed and let go before the letter, or a letter alone: no command.
    m_runs.clear();
    QTest::keyPress(noteList(m_cc), Qt::Key_Control);
    QTest::keyRelease(noteList(m_cc), Qt::Key_Control);
    QTest::keyClick(noteList(m_cc), Qt::Key_T);
    QTest::keyClick(noteList(m_cc), Qt::Key_D);
    settle();
    EXPECT_EQ(totalRuns(), 0);
}

TEST_F(CommandMapTest, CommandsWaitForTheirConditions) {
    // Nothing selected and no current item: only the commands without a condition run.
    noteList(m_cc)->clearSelection();
    // Clearing the selection leaves the current item in place, so it is taken away separately.
    // NoUpdate keeps this call from touching the selection.
    noteList(m_cc)->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    // Commands are run directly here, without menu, button or key, so the conditions tested belong
    // to the commands and not to an entry. The counts of 1 below also show that each of those
    // commands has a single row in the table.
    for (const CommandRow& row : commandMap())
        runCommand(row.command);
    for (const Command command :
         {Command::SaveAs, Command::ViewCurrent, Command::ViewSelected, Command::Print,
          Command::Delete, Command::Rename, Command::TimeStamp, Command::DateStamp})
        EXPECT_EQ(runs(command), 0) << int(command);
    for (const Command command :
         {Command::New, Command::Open, Command::SelectAll, Command::Categories, Command::About,
          Command::Exit, Command::ShowControlCenter, Command::TrayExit})
        EXPECT_EQ(runs(command), 1) << int(command);

    // Selected notes but no current item: the menus' View waits, Enter and the
    // toolbar's View open them.
    noteList(m_cc)->item(2)->setSelected(true);
    // The point of this part is a selection without a current item. If selecting a note also made
    // it current, the menus' View would rightly run and the test would show nothing.
    ASSERT_EQ(noteList(m_cc)->currentRow(), -1);
    m_runs.clear();
    menuItem(m_cc, "mnuFView")->trigger();
    menuItem(m_cc, "mnuView")->trigger();
    EXPECT_EQ(totalRuns(), 0);
    // Enter and the toolbar's View each run ViewSelected, hence the count of 2.
    QTest::keyClick(noteList(m_cc), Qt::Key_Return);
    pressToolbarButton(m_cc, "View");
    EXPECT_EQ(runs(Command::ViewSelected), 2);
}

TEST_F(CommandMapTest, FiveNotesStopNewEverywhereAndOpenOnTheToolbarAndTheTray) {
    fillList(5);
    selectNote(0);
    // New is tried by all five of its routes: menu, pop-up, toolbar, Ctrl+N and tray. The note
    // selected above rules out a missing selection as the reason for the 0.
    menuItem(m_cc, "mnuFNew")->trigger();
    menuItem(m_cc, "mnuNew")->trigger();
    pressToolbarButton(m_cc, "New");
    pressCtrl(noteList(m_cc), Qt::Key_N);
    menuItem(m_cc, "mnuTrayNew")->trigger();
    EXPECT_EQ(runs(Command::New), 0);

    pressToolbarButton(m_cc, "Open");
    menuItem(m_cc, "mnuTrayOpen")->trigger();
    EXPECT_EQ(runs(Command::Open), 0);
    // The limit on Open belongs to the entry, not to the command: with five notes the menu and
    // Ctrl+O still run it, while the toolbar and the tray do not.
    menuItem(m_cc, "mnuFOpen")->trigger();
    pressCtrl(noteList(m_cc), Qt::Key_O);
    EXPECT_EQ(runs(Command::Open), 2);

    // One note fewer opens the closed entries again. The counts were not cleared, so Open goes
    // from 2 to 4 by the toolbar and the tray, and New from 0 to 2.
    fillList(4);
    pressToolbarButton(m_cc, "Open");
    pressToolbarButton(m_cc, "New");
    menuItem(m_cc, "mnuTrayOpen")->trigger();
    menuItem(m_cc, "mnuTrayNew")->trigger();
    EXPECT_EQ(runs(Command::Open), 4);
    EXPECT_EQ(runs(Command::New), 2);
}

TEST_F(CommandMapTest, OpeningTheFileMenuSetsItsItemsUntilItOpensAgain) {
    // Rename is among them although it sits in the Edit menu: opening the File menu refreshes it
    // as well.
    const QList<QAction*> followers = {menuItem(m_cc, "mnuFView"), menuItem(m_cc, "mnuFPrint"),
                                       menuItem(m_cc, "mnuFDelete"), menuItem(m_cc, "mnuSaveAs"),
                                       menuItem(m_cc, "mnuFRename")};
    noteList(m_cc)->clearSelection();
    emit menuOf(m_cc, "File")->aboutToShow();
    for (const QAction* item : followers)
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_TRUE(menuItem(m_cc, "mnuFNew")->isEnabled());
    EXPECT_TRUE(menuItem(m_cc, "mnuFOpen")->isEnabled());

    // A selection made later leaves them as they were until the menu opens again.
    selectNote(1);
    for (const QAction* item : followers)
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    emit menuOf(m_cc, "File")->aboutToShow();
    for (const QAction* item : followers)
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
}

// Each menu shows, as it opens, whether its items can work on the selection: the
// Edit menu's Rename follows the selection even when the File menu was last opened
// with nothing selected.
TEST_F(CommandMapTest, OpeningTheEditMenuSetsRenameFromTheSelection) {
    QMenu* edit = menuOf(m_cc, "mnuEdit");
    QAction* rename = menuItem(m_cc, "mnuFRename");
    noteList(m_cc)->clearSelection();
    emit edit->aboutToShow();
    EXPECT_FALSE(rename->isEnabled());
    EXPECT_TRUE(menuItem(m_cc, "mnuFSelectAll")->isEnabled());
    EXPECT_TRUE(menuItem(m_cc, "mnuFDeselectAll")->isEnabled());
    selectNote(1);
    emit edit->aboutToShow();
    EXPECT_TRUE(rename->isEnabled());

    // The File menu opened with nothing selected, then a selection: the Edit menu
    // offers Rename, and leaves the File menu's items to the File menu.
    noteList(m_cc)->clearSelection();
    emit menuOf(m_cc, "File")->aboutToShow();
    ASSERT_FALSE(rename->isEnabled());
    selectNote(0);
    // Opening the Edit menu refreshes Rename alone of the two items checked below. Print keeps the
    // grey state from the File menu's last opening, although a note is selected by now.
    emit edit->aboutToShow();
    EXPECT_TRUE(rename->isEnabled());
    EXPECT_FALSE(menuItem(m_cc, "mnuFPrint")->isEnabled());
    // An action that is disabled ignores trigger(), so the count of 1 also proves that Rename is
    // really usable.
    menuItem(m_cc, "mnuFRename")->trigger();
    EXPECT_EQ(runs(Command::Rename), 1);
}

TEST_F(CommandMapTest, RightClicksShowThePopUpMenu) {
    const QList<QAction*> followers = {menuItem(m_cc, "mnuView"), menuItem(m_cc, "mnuPrint"),
                                       menuItem(m_cc, "mnuRename"), menuItem(m_cc, "mnuDelete"),
                                       menuItem(m_cc, "mnuSaveAs")};
    noteList(m_cc)->clearSelection();
    // The point lies below the three titles, so the press hits the list but no note. It still
    // refreshes the items, among them the File menu's Save As, which has no counterpart in the
    // pop-up menu.
    QTest::mouseClick(noteList(m_cc)->viewport(), Qt::RightButton, {}, QPoint(5, 150));
    EXPECT_TRUE(menuOf(m_cc, "Popup")->isVisible());
    for (const QAction* item : followers)
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    for (const QAction* item : {menuItem(m_cc, "mnuNew"), menuItem(m_cc, "mnuSelectAll"),
                                menuItem(m_cc, "mnuDeselectAll"), menuItem(m_cc, "mnuCategories"),
                                menuItem(m_cc, "mnuSetup")})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    menuOf(m_cc, "Popup")->hide();

    // The bare surface shows the menu with the states it last had.
    selectNote(0);
    QWidget* surface = m_cc->centralWidget();
    // Some room below the tab strip that no control covers.
    categoryTabs(m_cc)->resize(categoryTabs(m_cc)->width(), categoryTabs(m_cc)->height() - 20);
    // The list has to be fitted into the shortened strip, or it would go on covering the strip of
    // surface just laid bare.
    m_cc->FitNoteList();
    const QPoint bare(surface->width() / 2, surface->height() - 5);
    // The click is only worth something if it lands on the surface itself. On a control it would
    // count as a click on that control, which may refresh the states.
    ASSERT_EQ(surface->childAt(bare), nullptr);
    QTest::mouseClick(surface, Qt::RightButton, {}, bare);
    EXPECT_TRUE(menuOf(m_cc, "Popup")->isVisible());
    // Note 0 is selected now, yet the items stay grey, because a click on the surface opens the
    // menu without refreshing them.
    for (const QAction* item : followers)
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    menuOf(m_cc, "Popup")->hide();

    // On the list again, with a note selected, they come back.
    QTest::mouseClick(noteList(m_cc)->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    for (const QAction* item : followers)
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    menuOf(m_cc, "Popup")->hide();
    // The left button shows nothing.
    QTest::mouseClick(surface, Qt::LeftButton, {}, bare);
    EXPECT_FALSE(menuOf(m_cc, "Popup")->isVisible());
}

// Every item of the menu bar and the pop-up menu takes its enabled state from its
// row at the moments the row names, and keeps it at every other moment.
TEST_F(CommandMapTest, EnabledStatesFollowTheTableAtTheMomentsItNames) {
    // A moment is a flag the table uses in refreshedOn, together with the user action that brings
    // it about.
    struct Moment {
        const char* name;
        EnabledRefresh moment;
        std::function<void(ControlCenterWindow*)> happen;
    };
    const Moment moments[] = {
        {"File menu opened", kOnFileMenuOpened,
         [](ControlCenterWindow* cc) { emit menuOf(cc, "File")->aboutToShow(); }},
        {"right press on the list", kOnRightPress,
         [](ControlCenterWindow* cc) {
             QTest::mouseClick(noteList(cc)->viewport(), Qt::RightButton, {}, QPoint(5, 150));
             menuOf(cc, "Popup")->hide();
         }},
    };
    // Collected once from the menu bar and pop-up columns of the table; tray items are not part of
    // this test. One row can give two items, each with its own condition and its own moments.
    const auto items = [] {
        std::vector<std::pair<const char*, EnabledState>> all;
        for (const CommandRow& row : commandMap()) {
            if (row.menu.item)
                all.emplace_back(row.menu.item, row.menu.enabled);
            if (row.popup.item)
                all.emplace_back(row.popup.item, row.popup.enabled);
        }
        return all;
    }();
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        // Nothing selected: the items that follow the selection at this moment go grey.
        noteList(m_cc)->clearSelection();
        noteList(m_cc)->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        // Each item starts out enabled, the opposite of what a failed condition sets. An item that
        // does not follow the moment therefore has to stay enabled, and one that does takes the
        // value of its condition.
        for (const auto& [name, enabled] : items)
            menuItem(m_cc, name)->setEnabled(true);
        moment.happen(m_cc);
        for (const auto& [name, enabled] : items) {
            // refreshedOn is a set of flags, since an item can follow several moments. One shared
            // bit is enough.
            const bool follows = (enabled.refreshedOn & moment.moment) != 0;
            EXPECT_EQ(menuItem(m_cc, name)->isEnabled(), !follows || conditionHolds(enabled.when))
                << name;
        }
        // A note selected: they come back.
        selectNote(0);
        // The reverse check: with a note selected the followed conditions hold, so an item that
        // follows the moment turns from disabled to enabled and the others stay disabled. Without
        // this half, a refresh that greys items but never brings them back would pass.
        for (const auto& [name, enabled] : items)
            menuItem(m_cc, name)->setEnabled(false);
        moment.happen(m_cc);
        for (const auto& [name, enabled] : items) {
            const bool follows = (enabled.refreshedOn & moment.moment) != 0;
            EXPECT_EQ(menuItem(m_cc, name)->isEnabled(), follows) << name;
        }
    }
}

// What a right click may change: the selection, the current title and, were
// the list filled again, its titles.
std::string listState(const ControlCenterWindow* cc) {
    QStringList titles;
    for (int k = 0; k < noteList(cc)->count(); ++k)
        titles << noteList(cc)->item(k)->text();
    QStringList selected;
    for (const store::NoteId id : cc->selectedNotes())
        selected << QString::number(id.note);
    // With note 0 selected and current the text is "selected 0, current 0, titles Note 0,Note
    // 1,Note 2". The titles go in last, because a "%1" inside one would otherwise be filled by a
    // later arg().
    return QString("selected %1, current %2, titles %3")
        .arg(selected.join(','))
        .arg(noteList(cc)->currentRow())
        .arg(titles.join(','))
        .toStdString();
}

TEST_F(CommandMapTest, ARightClickOnTheListOrTheTabsKeepsTheSelectionAndTakesItsStates) {
    // The list as selecting the first tab fills it from the store.
    test_support::StoreImage image;
    // These notes are in the store, not just in the list as fillList() leaves them. If a click
    // selected a tab and filled the list again, it would find real data, and the comparison below
    // would still be a fair one.
    for (const char* title : {"Note 0", "Note 1", "Note 2"})
        image.addNote(1, {.title = title});
    image.addCategory("Work");
    writeStore(image);
    categoryTabs(m_cc)->addTab(2, "Work");
    categoryTabs(m_cc)->selectTab(1);
    m_cc->LayoutControlCenter();
    ASSERT_EQ(noteList(m_cc)->count(), 3);
    auto* tabs = categoryTabs(m_cc)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    int popups = 0;
    // Counts the openings, so that a click handled both by a control and by the widget beneath it
    // shows up as 2.
    QObject::connect(menuOf(m_cc, "Popup"), &QMenu::aboutToShow, [&popups] { ++popups; });

    const auto onTitle = [](int k) {
        return [k](ControlCenterWindow* cc) {
            QListWidget* list = noteList(cc);
            // A Qt item view moves its selection on a right press over an unselected title too,
            // unless it is kept from doing so. This is the click that would show it.
            QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                              list->visualItemRect(list->item(k)).center());
        };
    };
    const auto belowTheTitles = [](ControlCenterWindow* cc) {
        QWidget* viewport = noteList(cc)->viewport();
        // An ASSERT inside a lambda leaves only the lambda. If the spot were taken, the click
        // would be skipped and the count of pop-ups below would fail as well.
        ASSERT_FALSE(noteList(cc)->itemAt(5, viewport->height() - 5));
        QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(5, viewport->height() - 5));
    };
    const auto onTab = [tabs](int tab) {
        return [tabs, tab](ControlCenterWindow*) {
            // The strip numbers its tabs from 1 and QTabBar from 0, so tab 2 has the rectangle at
            // index 1.
            QTest::mouseClick(tabs, Qt::RightButton, {}, tabs->tabRect(tab - 1).center());
        };
    };
    // The frame of the tab strip between its edge and the list.
    const auto onTheFrame = [](ControlCenterWindow* cc) {
        platform::TabStrip* strip = categoryTabs(cc);
        const QPoint frame(1, strip->height() - 2);
        ASSERT_EQ(strip->childAt(frame), nullptr);
        // childAt() sees only the strip's own children, so the list is checked separately. Its
        // geometry is in its parent's coordinates, and the point is mapped to the same system
        // first.
        ASSERT_FALSE(noteList(cc)->geometry().contains(strip->mapToParent(frame)));
        QTest::mouseClick(strip, Qt::RightButton, {}, frame);
    };
    const struct {
        const char* name;
        std::function<void(ControlCenterWindow*)> click;
    } places[] = {
        {"another title", onTitle(2)},
        {"the selected title", onTitle(0)},
        {"below the titles", belowTheTitles},
        {"the selected tab", onTab(1)},
        {"another tab", onTab(2)},
        {"the tab strip's frame", onTheFrame},
    };
    const QList<QAction*> followers = {menuItem(m_cc, "mnuView"), menuItem(m_cc, "mnuPrint"),
                                       menuItem(m_cc, "mnuRename"), menuItem(m_cc, "mnuDelete"),
                                       menuItem(m_cc, "mnuSaveAs")};
    // Six places with and without a selection make twelve clicks, each from a fresh start. The
    // click on the other tab must not select it, so the category stays 1 throughout.
    for (const auto& place : places) {
        for (const bool withSelection : {true, false}) {
            SCOPED_TRACE(std::string(place.name) +
                         (withSelection ? ", note 0 selected" : ", nothing selected"));
            // Clears what the last pass left behind, so that a selection from one place cannot
            // pass for the result of the next.
            m_cc->DeselectAllNotes();
            if (withSelection)
                selectNote(0);
            // The states the items had before say nothing of the click's.
            for (QAction* item : followers)
                item->setEnabled(!withSelection);
            const std::string before = listState(m_cc);
            popups = 0;

            place.click(m_cc);
            settle();

            EXPECT_EQ(popups, 1);
            EXPECT_TRUE(menuOf(m_cc, "Popup")->isVisible());
            for (const QAction* item : followers)
                EXPECT_EQ(item->isEnabled(), withSelection) << item->objectName().toStdString();
            EXPECT_EQ(listState(m_cc), before);
            EXPECT_EQ(m_cc->CurrentCategory(), 1);
            menuOf(m_cc, "Popup")->hide();
        }
    }
}

TEST_F(CommandMapTest, MenuShortcutsWorkAsWellWithTheMenuBarHidden) {
    // Spelled out by hand rather than read from the table, so a changed shortcut in the table is
    // noticed here. Seven keys with three focuses and two menu bar states make 42 presses.
    const struct {
        QKeyCombination key;
        Command command;
    } shortcuts[] = {
        {Qt::ControlModifier | Qt::Key_N, Command::New},
        {Qt::ControlModifier | Qt::Key_O, Command::Open},
        {Qt::ControlModifier | Qt::Key_S, Command::SaveAs},
        {Qt::ControlModifier | Qt::Key_V, Command::ViewCurrent},
        {Qt::ControlModifier | Qt::Key_P, Command::Print},
        {QKeyCombination(Qt::Key_Delete), Command::Delete},
        {Qt::ControlModifier | Qt::Key_C, Command::Categories},
    };
    m_cc->activateWindow();
    // Shortcuts of a window work only while it is active, and activation is granted by the window
    // system some time after the request, so the test has to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_cc));
    const struct {
        const char* name;
        QWidget* control;
    } focuses[] = {
        {"the list", noteList(m_cc)},
        {"the tabs", categoryTabs(m_cc)},
        {"the window", m_cc->centralWidget()},
    };
    for (const bool menusShown : {true, false}) {
        // The setting is stored as -1 for shown and 0 for hidden, and ApplyMenus() brings the menu
        // bar in line with it. The order matters: writing the store alone changes nothing on the
        // screen.
        writeStore(test_support::StoreImage().set(store::Setting::ShowMenus, menusShown ? -1 : 0));
        m_cc->ApplyMenus();
        ASSERT_EQ(m_cc->menuBar()->isVisible(), menusShown);
        for (const auto& focus : focuses) {
            focus.control->setFocus();
            for (const auto& shortcut : shortcuts) {
                SCOPED_TRACE(std::string(menusShown ? "menu bar shown, " : "menu bar hidden, ") +
                             focus.name + ", " +
                             QKeySequence(shortcut.key).toString().toStdString());
                selectNote(1);
                m_runs.clear();
                // Typed at the window as a person types it, Ctrl first.
                QWindow* window = m_cc->windowHandle();
                const bool ctrl = shortcut.key.keyboardModifiers() & Qt::ControlModifier;
                if (ctrl)
                    QTest::keyPress(window, Qt::Key_Control);
                QTest::keyClick(window, shortcut.key.key(), shortcut.key.keyboardModifiers());
                if (ctrl)
                    QTest::keyRelease(window, Qt::Key_Control);
                settle();
                // Exactly one run: 0 would mean that the key was lost with this focus or without
                // the menu bar, and 2 that two routes served it.
                EXPECT_EQ(runs(shortcut.command), 1);
                EXPECT_EQ(totalRuns(), 1);
            }
        }
    }
}

TEST_F(CommandMapTest, SelectAllAndDeselectAll) {
    // Puts the real actions in place of the counters, so this test looks at their effect on the
    // list and not at m_runs.
    registerControlCenterCommands(*m_cc);
    noteList(m_cc)->setCurrentRow(1);
    menuItem(m_cc, "mnuFSelectAll")->trigger();
    EXPECT_EQ(m_cc->selectedNotes(), (QList<store::NoteId>{{1, 0}, {1, 1}, {1, 2}}));
    menuItem(m_cc, "mnuDeselectAll")->trigger();
    EXPECT_TRUE(m_cc->selectedNotes().isEmpty());
    // Deselecting has to drop the current item too. Otherwise commands that look only at the
    // current item would still run with nothing marked in the list.
    EXPECT_EQ(noteList(m_cc)->currentRow(), -1);

    // Nothing is selected at this point, so Ctrl+M opens the pop-up menu without needing a note.
    pressCtrl(noteList(m_cc), Qt::Key_M);
    EXPECT_TRUE(menuOf(m_cc, "Popup")->isVisible());
    menuOf(m_cc, "Popup")->hide();
}

TEST_F(CommandMapTest, CommandWithoutAnActionDoesNothing) {
    // An empty function replaces the counter. Calling an empty std::function throws, so running
    // the command has to notice that there is none.
    registerCommand(Command::About, {});
    registerCommand(Command::Rename, {});
    // Rename runs only with a note selected. With its condition met, the missing action is the one
    // reason left for nothing to happen, by the pop-up menu as by the toolbar.
    selectNote(0);
    menuItem(m_cc, "mnuAbout")->trigger();
    menuItem(m_cc, "mnuRename")->trigger();
    pressToolbarButton(m_cc, "Rename");
    settle();
    EXPECT_EQ(m_boxes.count(), 0);
    EXPECT_EQ(totalRuns(), 0);
}

} // namespace

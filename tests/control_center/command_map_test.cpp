#include "support/window_test.h"

#include "control_center/cc.h"
#include "control_center/cc_commands.h"
#include "control_center/command_map.h"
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

namespace {

const std::vector<Command> kAllCommands = {Command::New,
                                           Command::Open,
                                           Command::SaveAs,
                                           Command::ViewCurrent,
                                           Command::ViewSelected,
                                           Command::Print,
                                           Command::Delete,
                                           Command::Rename,
                                           Command::SelectAll,
                                           Command::DeselectAll,
                                           Command::TimeStamp,
                                           Command::DateStamp,
                                           Command::Categories,
                                           Command::Preferences,
                                           Command::Contents,
                                           Command::About,
                                           Command::Exit,
                                           Command::Popup,
                                           Command::ShowControlCenter,
                                           Command::TrayExit};

// A Control Center whose list holds notes put in by hand, and every command
// answered by a counter, so a test sees which command an entry reached and how often.
class CommandMapTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (const Command command : kAllCommands)
            registerCommand(command, [this, command] { ++m_runs[command]; });
        m_cc = new CC;
        m_cc->TBLarge->show();
        platform::setWindowRectTwips(m_cc, {1200, 900, 6345, 4000});
        m_cc->show();
        fillList(3);
        settle();
    }

    void fillList(int notes) {
        m_cc->JotletLB->clear();
        for (int k = 0; k < notes; ++k)
            m_cc->JotletLB->addItem(QString("Note %1").arg(k));
    }
    void selectNote(int k) {
        m_cc->JotletLB->setCurrentRow(k);
        m_cc->JotletLB->item(k)->setSelected(true);
    }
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
        QTest::simulateEvent(control, true, letter, Qt::ControlModifier, QString(), false);
        QTest::simulateEvent(control, false, letter, Qt::ControlModifier, QString(), false);
    }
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

    CC* m_cc = nullptr;
    std::map<Command, int> m_runs;
};

TEST_F(CommandMapTest, MenusCarryTheirItemsCaptionsAndShortcuts) {
    EXPECT_EQ(itemsOf(m_cc->File),
              (QStringList{"mnuFNew \"New\" Ctrl+N", "mnuFOpen \"Open\" Ctrl+O",
                           "mnuSaveAs \"Save As\" Ctrl+S", "mnuFView \"View\" Ctrl+V",
                           "mnuFPrint \"Print\" Ctrl+P", "mnuFDelete \"Delete\" Del",
                           "mnuFSeperator \"\"", "mnuFExit \"&Exit\""}));
    EXPECT_EQ(itemsOf(m_cc->mnuEdit),
              (QStringList{"mnuFRename \"Rename\"", "mnuFSelectAll \"Select All\"",
                           "mnuFDeselectAll \"Deselect All\""}));
    EXPECT_EQ(itemsOf(m_cc->mnuFSetup), (QStringList{"mnuFCategories \"Categories\" Ctrl+C",
                                                     "mnuFPreferences \"Preferences\""}));
    EXPECT_EQ(itemsOf(m_cc->mnuFHelp),
              (QStringList{"mnuContents \"Contents\"", "mnuAbout \"About\""}));
    EXPECT_EQ(
        itemsOf(m_cc->Popup),
        (QStringList{"mnuNew \"New              Ctrl+N\"", "mnuView \"View              Ctrl+V\"",
                     "mnuPrint \"Print              Ctrl+P\"", "mnuRename \"Rename\"",
                     "mnuDelete \"Delete            Del\"", "mnuSeperator2 \"\"",
                     "mnuSelectAll \"Select All\"", "mnuDeselectAll \"Deselect All\"",
                     "mnuSeperator \"\"", "mnuCategories \"Categories      Ctrl+C\"",
                     "mnuSetup \"Preferences\""}));
    EXPECT_EQ(itemsOf(m_cc->TrayPopup),
              (QStringList{"mnuTrayDederuv \"Dederuv...\"", "mnuTrayPreferences \"Preferences\"",
                           "mnuTraySeperator2 \"\"", "mnuTrayShowCC \"Show CC\"",
                           "mnuTraySeperator \"\"", "mnuTrayExitDederuv \"Exit\""}));
    EXPECT_EQ(
        itemsOf(m_cc->mnuTrayDederuv),
        (QStringList{"mnuTrayAbout \"About\"", "mnuTrayNew \"New\"", "mnuTrayOpen \"Open\""}));
    EXPECT_EQ(m_cc->mnuTrayDederuv->menuAction(), m_cc->menuItem("mnuTrayDederuv"));
    EXPECT_FALSE(m_cc->menuBar()->actions().contains(m_cc->TrayPopup->menuAction()));
    EXPECT_EQ(m_cc->File->title(), "&File");
    EXPECT_EQ(m_cc->mnuEdit->title(), "&Edit");
    EXPECT_EQ(m_cc->mnuFSetup->title(), "&Setup");
    EXPECT_EQ(m_cc->mnuFHelp->title(), "&Help");
    EXPECT_EQ(m_cc->Popup->title(), "&Popup");
    EXPECT_FALSE(m_cc->menuBar()->actions().contains(m_cc->Popup->menuAction()));
}

struct Entry {
    const char* name;
    std::function<void(CC*)> use;
    Command command;
};

TEST_F(CommandMapTest, EveryEntryReachesItsCommand) {
    const auto item = [](const char* name) {
        return [name](CC* cc) { cc->menuItem(name)->trigger(); };
    };
    const auto button = [](const char* key) { return [key](CC*) { RunToolbarButton(key); }; };
    const auto ctrlInList = [](Qt::Key letter) {
        return [letter](CC* cc) { pressCtrl(cc->JotletLB, letter); };
    };
    const std::vector<Entry> entries = {
        {"mnuFNew", item("mnuFNew"), Command::New},
        {"mnuFOpen", item("mnuFOpen"), Command::Open},
        {"mnuSaveAs", item("mnuSaveAs"), Command::SaveAs},
        {"mnuFView", item("mnuFView"), Command::ViewCurrent},
        {"mnuFPrint", item("mnuFPrint"), Command::Print},
        {"mnuFDelete", item("mnuFDelete"), Command::Delete},
        {"mnuFExit", item("mnuFExit"), Command::Exit},
        {"mnuFRename", item("mnuFRename"), Command::Rename},
        {"mnuFSelectAll", item("mnuFSelectAll"), Command::SelectAll},
        {"mnuFDeselectAll", item("mnuFDeselectAll"), Command::DeselectAll},
        {"mnuFCategories", item("mnuFCategories"), Command::Categories},
        {"mnuFPreferences", item("mnuFPreferences"), Command::Preferences},
        {"mnuContents", item("mnuContents"), Command::Contents},
        {"mnuAbout", item("mnuAbout"), Command::About},
        {"mnuNew", item("mnuNew"), Command::New},
        {"mnuView", item("mnuView"), Command::ViewCurrent},
        {"mnuPrint", item("mnuPrint"), Command::Print},
        {"mnuRename", item("mnuRename"), Command::Rename},
        {"mnuDelete", item("mnuDelete"), Command::Delete},
        {"mnuSelectAll", item("mnuSelectAll"), Command::SelectAll},
        {"mnuDeselectAll", item("mnuDeselectAll"), Command::DeselectAll},
        {"mnuCategories", item("mnuCategories"), Command::Categories},
        {"mnuSetup", item("mnuSetup"), Command::Preferences},
        {"mnuTrayAbout", item("mnuTrayAbout"), Command::About},
        {"mnuTrayNew", item("mnuTrayNew"), Command::New},
        {"mnuTrayOpen", item("mnuTrayOpen"), Command::Open},
        {"mnuTrayPreferences", item("mnuTrayPreferences"), Command::Preferences},
        {"mnuTrayShowCC", item("mnuTrayShowCC"), Command::ShowControlCenter},
        {"mnuTrayExitDederuv", item("mnuTrayExitDederuv"), Command::TrayExit},
        {"Open button", button("Open"), Command::Open},
        {"Save button", button("Save"), Command::SaveAs},
        {"Print button", button("Print"), Command::Print},
        {"New button", button("New"), Command::New},
        {"View button", button("View"), Command::ViewSelected},
        {"Date button", button("Date"), Command::DateStamp},
        {"Time button", button("Time"), Command::TimeStamp},
        {"Delete button", button("Delete"), Command::Delete},
        {"Setup button", button("Setup"), Command::Preferences},
        {"Rename button", button("Rename"), Command::Rename},
        {"Enter in the list", [](CC* cc) { QTest::keyClick(cc->JotletLB, Qt::Key_Return); },
         Command::ViewSelected},
        {"Del in the list", [](CC* cc) { QTest::keyClick(cc->JotletLB, Qt::Key_Delete); },
         Command::Delete},
        {"Ctrl+C in the list", ctrlInList(Qt::Key_C), Command::Categories},
        {"Ctrl+D in the list", ctrlInList(Qt::Key_D), Command::DateStamp},
        {"Ctrl+M in the list", ctrlInList(Qt::Key_M), Command::Popup},
        {"Ctrl+N in the list", ctrlInList(Qt::Key_N), Command::New},
        {"Ctrl+O in the list", ctrlInList(Qt::Key_O), Command::Open},
        {"Ctrl+P in the list", ctrlInList(Qt::Key_P), Command::Print},
        {"Ctrl+S in the list", ctrlInList(Qt::Key_S), Command::SaveAs},
        {"Ctrl+T in the list", ctrlInList(Qt::Key_T), Command::TimeStamp},
    };
    for (const Entry& entry : entries) {
        selectNote(1);
        m_runs.clear();
        entry.use(m_cc);
        settle();
        EXPECT_EQ(runs(entry.command), 1) << entry.name;
        EXPECT_EQ(totalRuns(), 1) << entry.name << " ran another command as well";
    }
    // Any other toolbar key does nothing.
    m_runs.clear();
    RunToolbarButton("Help");
    EXPECT_EQ(totalRuns(), 0);
}

TEST_F(CommandMapTest, TheTabStripTakesTheListsKeys) {
    selectNote(0);
    m_cc->Category->setFocus();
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
        m_runs.clear();
        pressCtrl(m_cc->JotletLB, letter);
        EXPECT_EQ(runs(command), 1) << QKeySequence(letter).toString().toStdString();
        EXPECT_EQ(totalRuns(), 1);
    }
    m_runs.clear();
    QTest::keyClick(m_cc->JotletLB, Qt::Key_Delete);
    EXPECT_EQ(runs(Command::Delete), 1);

    // With the menu's Print greyed out the key scheme still serves Ctrl+P, once.
    m_cc->JotletLB->clearSelection();
    emit m_cc->File->aboutToShow();
    ASSERT_FALSE(m_cc->mnuFPrint->isEnabled());
    selectNote(0);
    m_runs.clear();
    pressCtrl(m_cc->JotletLB, Qt::Key_P);
    EXPECT_EQ(runs(Command::Print), 1);
}

TEST_F(CommandMapTest, OnePressOfCtrlServesOneLetter) {
    selectNote(0);
    QTest::keyPress(m_cc->JotletLB, Qt::Key_Control);
    letterWhileCtrlHeld(m_cc->JotletLB, Qt::Key_T);
    letterWhileCtrlHeld(m_cc->JotletLB, Qt::Key_T);
    QTest::keyRelease(m_cc->JotletLB, Qt::Key_Control);
    // A menu shortcut uses up the press as well.
    QTest::keyPress(m_cc->JotletLB, Qt::Key_Control);
    letterWhileCtrlHeld(m_cc->JotletLB, Qt::Key_N);
    letterWhileCtrlHeld(m_cc->JotletLB, Qt::Key_D);
    QTest::keyRelease(m_cc->JotletLB, Qt::Key_Control);
    settle();
    EXPECT_EQ(runs(Command::TimeStamp), 1);
    EXPECT_EQ(runs(Command::New), 1);
    EXPECT_EQ(runs(Command::DateStamp), 0);

    // Ctrl pressed and let go before the letter, or a letter alone: no command.
    m_runs.clear();
    QTest::keyPress(m_cc->JotletLB, Qt::Key_Control);
    QTest::keyRelease(m_cc->JotletLB, Qt::Key_Control);
    QTest::keyClick(m_cc->JotletLB, Qt::Key_T);
    QTest::keyClick(m_cc->JotletLB, Qt::Key_D);
    settle();
    EXPECT_EQ(totalRuns(), 0);
}

TEST_F(CommandMapTest, CommandsWaitForTheirConditions) {
    // Nothing selected and no current item: only the commands without a condition run.
    m_cc->JotletLB->clearSelection();
    m_cc->JotletLB->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    for (const Command command : kAllCommands)
        runCommand(command);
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
    m_cc->JotletLB->item(2)->setSelected(true);
    ASSERT_EQ(m_cc->JotletLB->currentRow(), -1);
    m_runs.clear();
    m_cc->mnuFView->trigger();
    m_cc->mnuView->trigger();
    EXPECT_EQ(totalRuns(), 0);
    QTest::keyClick(m_cc->JotletLB, Qt::Key_Return);
    RunToolbarButton("View");
    EXPECT_EQ(runs(Command::ViewSelected), 2);
}

TEST_F(CommandMapTest, FiveNotesStopNewEverywhereAndOpenOnTheToolbarAndTheTray) {
    fillList(5);
    selectNote(0);
    m_cc->mnuFNew->trigger();
    m_cc->mnuNew->trigger();
    RunToolbarButton("New");
    pressCtrl(m_cc->JotletLB, Qt::Key_N);
    m_cc->mnuTrayNew->trigger();
    EXPECT_EQ(runs(Command::New), 0);

    RunToolbarButton("Open");
    m_cc->mnuTrayOpen->trigger();
    EXPECT_EQ(runs(Command::Open), 0);
    m_cc->mnuFOpen->trigger();
    pressCtrl(m_cc->JotletLB, Qt::Key_O);
    EXPECT_EQ(runs(Command::Open), 2);

    fillList(4);
    RunToolbarButton("Open");
    RunToolbarButton("New");
    m_cc->mnuTrayOpen->trigger();
    m_cc->mnuTrayNew->trigger();
    EXPECT_EQ(runs(Command::Open), 4);
    EXPECT_EQ(runs(Command::New), 2);
}

TEST_F(CommandMapTest, OpeningTheFileMenuSetsItsItemsUntilItOpensAgain) {
    const QList<QAction*> followers = {m_cc->mnuFView, m_cc->mnuFPrint, m_cc->mnuFDelete,
                                       m_cc->mnuSaveAs, m_cc->mnuFRename};
    m_cc->JotletLB->clearSelection();
    emit m_cc->File->aboutToShow();
    for (const QAction* item : followers)
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_TRUE(m_cc->mnuFNew->isEnabled());
    EXPECT_TRUE(m_cc->mnuFOpen->isEnabled());

    // A selection made later leaves them as they were until the menu opens again.
    selectNote(1);
    for (const QAction* item : followers)
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    emit m_cc->File->aboutToShow();
    for (const QAction* item : followers)
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
}

TEST_F(CommandMapTest, RightClicksShowThePopUpMenu) {
    const QList<QAction*> followers = {m_cc->mnuView, m_cc->mnuPrint, m_cc->mnuRename,
                                       m_cc->mnuDelete, m_cc->mnuSaveAs};
    m_cc->JotletLB->clearSelection();
    QTest::mouseClick(m_cc->JotletLB->viewport(), Qt::RightButton, {}, QPoint(5, 150));
    EXPECT_TRUE(m_cc->Popup->isVisible());
    for (const QAction* item : followers)
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    for (const QAction* item : {m_cc->mnuNew, m_cc->mnuSelectAll, m_cc->mnuDeselectAll,
                                m_cc->mnuCategories, m_cc->mnuSetup})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    m_cc->Popup->hide();

    // The bare surface shows the menu with the states it last had.
    selectNote(0);
    QWidget* surface = m_cc->centralWidget();
    // Some room below the tab strip that no control covers.
    m_cc->Category->resize(m_cc->Category->width(), m_cc->Category->height() - 20);
    m_cc->FitNoteList();
    const QPoint bare(surface->width() / 2, surface->height() - 5);
    ASSERT_EQ(surface->childAt(bare), nullptr);
    QTest::mouseClick(surface, Qt::RightButton, {}, bare);
    EXPECT_TRUE(m_cc->Popup->isVisible());
    for (const QAction* item : followers)
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    m_cc->Popup->hide();

    // On the list again, with a note selected, they come back.
    QTest::mouseClick(m_cc->JotletLB->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    for (const QAction* item : followers)
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    m_cc->Popup->hide();
    // The left button shows nothing.
    QTest::mouseClick(surface, Qt::LeftButton, {}, bare);
    EXPECT_FALSE(m_cc->Popup->isVisible());
}

// What a right click may change: the selection, the current title and, were
// the list filled again, its titles.
std::string listState(const CC* cc) {
    QStringList titles;
    for (int k = 0; k < cc->JotletLB->count(); ++k)
        titles << cc->JotletLB->item(k)->text();
    QStringList selected;
    for (const int k : cc->selectedNotes())
        selected << QString::number(k);
    return QString("selected %1, current %2, titles %3")
        .arg(selected.join(','))
        .arg(cc->JotletLB->currentRow())
        .arg(titles.join(','))
        .toStdString();
}

TEST_F(CommandMapTest, ARightClickOnTheListOrTheTabsKeepsTheSelectionAndTakesItsStates) {
    // The list as selecting the first tab fills it from the store.
    test_support::StoreImage image;
    for (const char* title : {"Note 0", "Note 1", "Note 2"})
        image.addNote(1, {.title = title});
    image.addCategory("Work");
    writeStore(image);
    m_cc->Category->addTab(2, "Work");
    m_cc->Category->selectTab(1);
    m_cc->LayoutControlCenter();
    ASSERT_EQ(m_cc->JotletLB->count(), 3);
    auto* tabs = m_cc->Category->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    int popups = 0;
    QObject::connect(m_cc->Popup, &QMenu::aboutToShow, [&popups] { ++popups; });

    const auto onTitle = [](int k) {
        return [k](CC* cc) {
            QListWidget* list = cc->JotletLB;
            QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                              list->visualItemRect(list->item(k)).center());
        };
    };
    const auto belowTheTitles = [](CC* cc) {
        QWidget* viewport = cc->JotletLB->viewport();
        ASSERT_FALSE(cc->JotletLB->itemAt(5, viewport->height() - 5));
        QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(5, viewport->height() - 5));
    };
    const auto onTab = [tabs](int tab) {
        return [tabs, tab](CC*) {
            QTest::mouseClick(tabs, Qt::RightButton, {}, tabs->tabRect(tab - 1).center());
        };
    };
    // The frame of the tab strip between its edge and the list.
    const auto onTheFrame = [](CC* cc) {
        platform::TabStrip* strip = cc->Category;
        const QPoint frame(1, strip->height() - 2);
        ASSERT_EQ(strip->childAt(frame), nullptr);
        ASSERT_FALSE(cc->JotletLB->geometry().contains(strip->mapToParent(frame)));
        QTest::mouseClick(strip, Qt::RightButton, {}, frame);
    };
    const struct {
        const char* name;
        std::function<void(CC*)> click;
    } places[] = {
        {"another title", onTitle(2)},
        {"the selected title", onTitle(0)},
        {"below the titles", belowTheTitles},
        {"the selected tab", onTab(1)},
        {"another tab", onTab(2)},
        {"the tab strip's frame", onTheFrame},
    };
    const QList<QAction*> followers = {m_cc->mnuView, m_cc->mnuPrint, m_cc->mnuRename,
                                       m_cc->mnuDelete, m_cc->mnuSaveAs};
    for (const auto& place : places) {
        for (const bool withSelection : {true, false}) {
            SCOPED_TRACE(std::string(place.name) +
                         (withSelection ? ", note 0 selected" : ", nothing selected"));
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
            EXPECT_TRUE(m_cc->Popup->isVisible());
            for (const QAction* item : followers)
                EXPECT_EQ(item->isEnabled(), withSelection) << item->objectName().toStdString();
            EXPECT_EQ(listState(m_cc), before);
            EXPECT_EQ(m_cc->CurrentCategory(), 1);
            m_cc->Popup->hide();
        }
    }
}

TEST_F(CommandMapTest, MenuShortcutsWorkAsWellWithTheMenuBarHidden) {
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_cc));
    const struct {
        const char* name;
        QWidget* control;
    } focuses[] = {
        {"the list", m_cc->JotletLB},
        {"the tabs", m_cc->Category},
        {"the window", m_cc->centralWidget()},
    };
    for (const bool menusShown : {true, false}) {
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
                EXPECT_EQ(runs(shortcut.command), 1);
                EXPECT_EQ(totalRuns(), 1);
            }
        }
    }
}

TEST_F(CommandMapTest, SelectAllAndDeselectAll) {
    registerControlCenterCommands();
    m_cc->JotletLB->setCurrentRow(1);
    m_cc->mnuFSelectAll->trigger();
    EXPECT_EQ(m_cc->selectedNotes(), (QList<int>{0, 1, 2}));
    m_cc->mnuDeselectAll->trigger();
    EXPECT_TRUE(m_cc->selectedNotes().isEmpty());
    EXPECT_EQ(m_cc->JotletLB->currentRow(), -1);

    pressCtrl(m_cc->JotletLB, Qt::Key_M);
    EXPECT_TRUE(m_cc->Popup->isVisible());
    m_cc->Popup->hide();
}

TEST_F(CommandMapTest, CommandWithoutAnActionDoesNothing) {
    registerCommand(Command::About, {});
    registerCommand(Command::Rename, {});
    selectNote(0);
    m_cc->mnuAbout->trigger();
    m_cc->mnuRename->trigger();
    RunToolbarButton("Rename");
    settle();
    EXPECT_EQ(m_boxes.count(), 0);
    EXPECT_EQ(totalRuns(), 0);
}

} // namespace

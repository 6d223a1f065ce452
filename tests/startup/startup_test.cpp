#include "support/window_test.h"

#include "control_center/cc.h"
#include "control_center/control_center_access.h"
#include "notes/pad.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/timer.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "platform/version.h"
#include "platform/window_state.h"
#include "startup/startup.h"
#include "store/category_removal.h"
#include "store/settings.h"
#include "support/crash_points.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>

#include <sys/wait.h>
#include <unistd.h>

namespace Setting = store::Setting;
using test_support::StoreImage;

class StartupTest : public WindowTest {
protected:
    // Runs the three phases as their timers would, one after the other.
    void runPhases(Startup* splash) {
        ASSERT_TRUE(splash->MainTimer->tickNow());
        ASSERT_TRUE(splash->CCTimer->tickNow());
        ASSERT_TRUE(splash->UnloadTimer->tickNow());
        settle();
    }
    QStringList openNoteTitles() const {
        QStringList titles;
        for (Pad* pad : platform::loadedWindowsOf<Pad>())
            titles << pad->windowTitle();
        return titles;
    }
};

TEST_F(StartupTest, FirstRunCreatesTheStoreAndShowsOneCategory) {
    QPointer<Startup> splash = new Startup;
    EXPECT_FALSE(splash->isVisible()); // no settings yet: ShowLogo reads 0
    EXPECT_EQ(splash->StatusText->text(), "Starting Dederuv...");
    EXPECT_EQ(splash->Label1->text(), QString("%1.%2.%3")
                                          .arg(platform::versionMajor())
                                          .arg(platform::versionMinor())
                                          .arg(platform::versionRevision()));
    EXPECT_TRUE(splash->MainTimer->isRunning());
    EXPECT_EQ(splash->MainTimer->interval(), 1300);

    ASSERT_TRUE(splash->MainTimer->tickNow());
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->StatusText->text(), "Dederuv is creating settings...");
    EXPECT_FALSE(splash->MainTimer->isRunning());
    EXPECT_EQ(splash->CCTimer->interval(), 2000);
    EXPECT_EQ(splash->UnloadTimer->interval(), 3000);
    EXPECT_TRUE(splash->CCTimer->isRunning());

    const StoreImage store = stored();
    EXPECT_EQ(store.setting(Setting::ListForeColor), 0x80000008u);
    EXPECT_EQ(store.setting(Setting::ListBackColor), 0x80000005u);
    EXPECT_EQ(store.setting(Setting::DefaultForeColor), 0x80000008u);
    EXPECT_EQ(store.setting(Setting::DefaultBackColor), 0x80000005u);
    const struct {
        const char* name;
        store::IntSetting setting;
    } flagsOn[] = {{"AutoSave", Setting::AutoSave},
                   {"ShowLogo", Setting::ShowLogo},
                   {"RedisplayNotes", Setting::RedisplayNotes},
                   {"ShowMenus", Setting::ShowMenus},
                   {"TrayOnMinimize", Setting::TrayOnMinimize},
                   {"ToolbarHints", Setting::ToolbarHints}};
    for (const auto& f : flagsOn)
        EXPECT_EQ(store.setting(f.setting), -1) << f.name;
    EXPECT_EQ(store.setting(Setting::CCWidth), 6345);
    EXPECT_EQ(store.setting(Setting::CCHeight), 4000);
    EXPECT_EQ(store.setting(Setting::ToolbarSize), 2);
    EXPECT_EQ(store.setting(Setting::DefaultFontSize), 8.25f);
    EXPECT_EQ(store.setting(Setting::DefaultFontName), "MS Sans Serif");
    EXPECT_EQ(store.noteCount(1), 0);
    EXPECT_EQ(store.noteCount(2), 0);
    EXPECT_EQ(store.noteCount(3), 0);
    EXPECT_EQ(store.categoryCount(), 1);
    EXPECT_EQ(store.categoryTitle(1), "Category 1");

    ASSERT_TRUE(splash->CCTimer->tickNow());
    EXPECT_EQ(splash->StatusText->text(), "Loading Dederuv Control Center");
    EXPECT_TRUE(splash->UnloadTimer->isRunning());
    ASSERT_TRUE(splash->UnloadTimer->tickNow());
    settle();

    EXPECT_TRUE(splash.isNull());
    CC* cc = controlCenter();
    ASSERT_NE(cc, nullptr);
    EXPECT_TRUE(cc->isVisible());
    EXPECT_EQ(cc->windowTitle(), "Dederuv");
    EXPECT_EQ(cc->Category->tabCount(), 1);
    EXPECT_EQ(cc->Category->tabCaption(1), "Category 1");
    EXPECT_EQ(cc->JotletLB->count(), 0);
    EXPECT_TRUE(cc->TBLarge->isVisible());
    EXPECT_FALSE(cc->TBSmall->isVisible());
    EXPECT_EQ(cc->TBLarge->shownToolTip("Save"), "Save As");
    EXPECT_TRUE(cc->menuBar()->isVisible());
    EXPECT_EQ(platform::windowLeftTwips(cc), 0);
    EXPECT_EQ(platform::windowTopTwips(cc), 0);
    EXPECT_EQ(platform::windowWidthTwips(cc), 6345);
    EXPECT_EQ(platform::windowHeightTwips(cc), 4000);
}

TEST_F(StartupTest, LaterRunUsesTheStoredSettingsWithShortPhases) {
    writeStore(StoreImage()
                   .set(Setting::CCTop, 1500)
                   .set(Setting::CCLeft, 3000)
                   .set(Setting::CCWidth, 6000)
                   .set(Setting::CCHeight, 4500)
                   .set(Setting::ListBackColor, 0x00C0FFFF) // a pale yellow
                   .set(Setting::ToolbarSize, 2)
                   .set(Setting::ToolbarHints, 0));
    QPointer<Startup> splash = new Startup;
    EXPECT_TRUE(splash->isVisible());
    ASSERT_TRUE(splash->MainTimer->tickNow());
    EXPECT_EQ(splash->StatusText->text(), "Searching for settings...");
    EXPECT_EQ(splash->CCTimer->interval(), 1000);
    EXPECT_EQ(splash->UnloadTimer->interval(), 500);
    ASSERT_TRUE(splash->CCTimer->tickNow());
    ASSERT_TRUE(splash->UnloadTimer->tickNow());
    settle();

    CC* cc = controlCenter();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(platform::windowTopTwips(cc), 1500);
    EXPECT_EQ(platform::windowLeftTwips(cc), 3000);
    EXPECT_EQ(platform::windowWidthTwips(cc), 6000);
    EXPECT_EQ(platform::windowHeightTwips(cc), 4500);
    EXPECT_TRUE(cc->TBLarge->isVisible());
    EXPECT_EQ(cc->TBLarge->shownToolTip("Save"), ""); // tool tips off
    // The stored settings were not rewritten as first-run values.
    EXPECT_EQ(storedSetting(Setting::ListBackColor), 0x00C0FFFFu);
}

TEST_F(StartupTest, SplashStaysHiddenWithoutTheLogo) {
    writeStore(StoreImage().set(Setting::ShowLogo, 0));
    QPointer<Startup> splash = new Startup;
    EXPECT_FALSE(splash->isVisible());
    ASSERT_TRUE(splash->MainTimer->tickNow());
    EXPECT_FALSE(splash->isVisible());
    ASSERT_TRUE(splash->CCTimer->tickNow());
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(splash->UnloadTimer->interval(), 500);
    ASSERT_TRUE(splash->UnloadTimer->tickNow());
    settle();
    ASSERT_NE(controlCenter(), nullptr);
    EXPECT_TRUE(controlCenter()->isVisible());
}

TEST_F(StartupTest, ToolbarFollowsItsSizeSetting) {
    const struct {
        int stored;
        bool large;
    } cases[] = {{2, true}, {1, false}, {3, false}, {0, true}};
    for (const auto& c : cases) {
        writeStore(StoreImage().set(Setting::ToolbarSize, c.stored).set(Setting::ToolbarHints, -1));
        auto* splash = new Startup;
        runPhases(splash);
        CC* cc = controlCenter();
        ASSERT_NE(cc, nullptr);
        EXPECT_EQ(cc->TBLarge->isVisible(), c.large) << "ToolbarSize " << c.stored;
        EXPECT_EQ(cc->TBSmall->isVisible(), !c.large) << "ToolbarSize " << c.stored;
        EXPECT_EQ((c.large ? cc->TBLarge : cc->TBSmall)->shownToolTip("Print"), "Print");
        delete cc;
        settle();
    }
}

TEST_F(StartupTest, MenusFollowTheirSetting) {
    writeStore(StoreImage().set(Setting::ShowMenus, 0));
    runPhases(new Startup);
    ASSERT_NE(controlCenter(), nullptr);
    EXPECT_FALSE(controlCenter()->menuBar()->isVisible());
    EXPECT_FALSE(controlCenter()->Popup->menuAction()->isVisible());
}

TEST_F(StartupTest, RepairsTheCategoryCountAndTheCountsOfEmptyCategories) {
    // Three categories are counted, but category 2 has no title and claims four notes.
    writeStore(StoreImage().setCategoryTitle(3, "Work").setCategoryCount(3).setNoteCount(2, 4));
    runPhases(new Startup);

    EXPECT_EQ(storedCategoryCount(), 1);
    EXPECT_EQ(storedNoteCount(2), 0);
    ASSERT_NE(controlCenter(), nullptr);
    EXPECT_EQ(controlCenter()->Category->tabCount(), 1);
}

TEST_F(StartupTest, FinishesACategoryRemovalThatTheLastRunDidNotLiveToFinish) {
    const StoreImage before = StoreImage()
                                  .setCategoryTitle(1, "Empty")
                                  .addCategory("Work")
                                  .addCategory("Home")
                                  .addNotes(2, {"w0", "w1"})
                                  .addNotes(3, {"h0"});
    // Each tab with the notes its list shows, each note checked against the
    // caption in the attribute file under its number.
    const auto shown = [this](CC* cc) {
        QStringList tabs;
        const StoreImage store = stored();
        for (int c = 1; c <= cc->Category->tabCount(); ++c) {
            cc->Category->selectTab(c);
            QStringList notes;
            for (int i = 0; i < cc->JotletLB->count(); ++i) {
                const QString title = cc->JotletLB->item(i)->text();
                const bool own =
                    store.noteAttribute(c, i, store::NoteRecord::PadCaption) == title.toLatin1();
                notes << title + (own ? "" : "!");
            }
            tabs << cc->Category->tabCaption(c) + "{" + notes.join(",") + "}";
        }
        return tabs.join(" ");
    };
    for (int n = 0;; ++n) {
        for (const QString& name : stored().fileNames())
            QFile::remove(path(name));
        writeStore(before);
        const pid_t child = ::fork();
        if (child == 0) {
            crash_points::endProcessAtChange(n);
            try {
                store::RemoveEmptyCategory(
                    {.category = 1, .categoryCount = 3, .newCategoryCount = 2});
            } catch (const store::StoreError&) {
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const bool ended = WEXITSTATUS(status) == crash_points::kEndedExitCode;

        runPhases(new Startup);
        CC* cc = controlCenter();
        ASSERT_NE(cc, nullptr);
        const QString now = shown(cc);
        EXPECT_TRUE(now == "Empty{} Work{w0,w1} Home{h0}" || now == "Work{w0,w1} Home{h0}")
            << "the last run ended at change " << n << ": " << now.toStdString();
        delete cc;
        settle();
        if (!ended)
            break;
    }
}

TEST_F(StartupTest, BuildsOneTabPerCategory) {
    writeStore(StoreImage().addCategory("Home").addCategory("Work"));
    runPhases(new Startup);
    CC* cc = controlCenter();
    ASSERT_NE(cc, nullptr);
    ASSERT_EQ(cc->Category->tabCount(), 3);
    EXPECT_EQ(cc->Category->tabCaption(2), "Home");
    EXPECT_EQ(cc->Category->tabCaption(3), "Work");
    EXPECT_EQ(cc->CurrentCategory(), 1);
}

TEST_F(StartupTest, ReopensTheNotesLeftOpenWithinTheCategoryCount) {
    writeStore(StoreImage()
                   .set(Setting::RedisplayNotes, -1)
                   .addCategory("Home")
                   .addNote(1, {.title = "Open one", .open = true})
                   .addNote(1, {.title = "Closed one", .open = false})
                   .addNote(2, {.title = "Open two", .open = true})
                   // Category 3 has a note marked open but no title, so it is no category.
                   .addNote(3, {.title = "Beyond the count", .open = true}));
    runPhases(new Startup);

    QStringList titles = openNoteTitles();
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Open one", "Open two"}));
    ASSERT_NE(controlCenter(), nullptr);
    EXPECT_EQ(controlCenter()->JotletLB->count(), 2);
}

TEST_F(StartupTest, ReopensNothingWhenRedisplayIsOff) {
    writeStore(StoreImage()
                   .set(Setting::RedisplayNotes, 0)
                   .addNote(1, {.title = "Open one", .open = true}));
    runPhases(new Startup);
    EXPECT_TRUE(openNoteTitles().isEmpty());
}

TEST_F(StartupTest, RestoresTheStoredWindowState) {
    writeStore(StoreImage().set(Setting::CCTop, 1500).set(Setting::CCWindowState, 2));
    runPhases(new Startup);
    ASSERT_NE(controlCenter(), nullptr);
    EXPECT_EQ(platform::windowState(controlCenter()), 2);
    // Maximised, the stored normal place is kept.
    EXPECT_EQ(storedSetting(Setting::CCTop), 1500);
}

// A run that ended in the tray stored the state 1: the next start shows the
// Control Center minimised, which with the tray option on and a tray on the
// desktop puts it straight into the tray.
TEST_F(StartupTest, AStartMinimisedGoesStraightToTheTrayWithTheOptionOn) {
    const struct {
        const char* name;
        int option;
        bool trayThere;
        bool inTray;
    } cases[] = {
        {"option on", -1, true, true},
        {"option off", 0, true, false},
        {"no tray on the desktop", -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeStore(StoreImage()
                       .set(Setting::CCWindowState, 1)
                       .set(Setting::CCTop, 1500)
                       .set(Setting::TrayOnMinimize, c.option));
        m_tray.setAvailable(c.trayThere);
        m_tray.clearEvents();
        runPhases(new Startup);
        CC* cc = controlCenter();
        ASSERT_NE(cc, nullptr);
        EXPECT_EQ(platform::windowState(cc), platform::kMinimized);
        EXPECT_EQ(cc->isVisible(), !c.inTray);
        EXPECT_EQ(m_tray.events(), c.inTray ? QStringList{"add Dederuv '95"} : QStringList{});
        EXPECT_EQ(storedSetting(Setting::CCWindowState), 1);
        EXPECT_EQ(storedSetting(Setting::CCTop), 1500);
        delete cc;
        settle();
    }
}

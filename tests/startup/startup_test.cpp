#include "support/window_test.h"

#include "commands/control_center_access.h"
#include "control_center/control_center_window.h"
#include "control_center/exit_sequence.h"
#include "notes/create_note.h"
#include "notes/note_window.h"
#include "platform/colors.h"
#include "platform/loaded_windows.h"
#include "platform/on_screen.h"
#include "platform/tab_strip.h"
#include "platform/termination_signals.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "startup/prepare_folder.h"
#include "startup/startup_splash.h"
#include "store/category_removal.h"
#include "store/settings.h"
#include "support/control_center_controls.h"
#include "support/crash_points.h"
#include "support/modal_dialogs.h"
#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <csignal>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace test_support;

namespace Setting = store::Setting;
using test_support::StoreImage;

class StartupTest : public WindowTest {
protected:
    // Runs the three phases as their timers would, one after the other.
    void runPhases(StartupSplash* splash) {
        ASSERT_TRUE(splash->loadTimer->tickNow());
        ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
        ASSERT_TRUE(splash->finishTimer->tickNow());
        settle();
    }
    QStringList openNoteTitles() const {
        QStringList titles;
        for (NoteWindow* pad : platform::loadedWindowsOf<NoteWindow>())
            titles << pad->windowTitle();
        return titles;
    }
    // Each tab with the notes its list shows, each note checked against the
    // caption in the attribute file under its number ("!" when it is another's).
    QString shownNotes(ControlCenter* cc) const {
        QStringList tabs;
        const StoreImage store = stored();
        for (int c = 1; c <= categoryTabs(cc)->tabCount(); ++c) {
            categoryTabs(cc)->selectTab(c);
            QStringList notes;
            for (int i = 0; i < noteList(cc)->count(); ++i) {
                const QString title = noteList(cc)->item(i)->text();
                const bool own =
                    store.noteAttribute({c, i}, store::NoteRecord::PadCaption) == title.toLatin1();
                notes << title + (own ? "" : "!");
            }
            tabs << categoryTabs(cc)->tabCaption(c) + "{" + notes.join(",") + "}";
        }
        return tabs.join(" ");
    }
    // The note files in the folder with their bytes.
    QMap<QString, QByteArray> noteFiles() const {
        QMap<QString, QByteArray> files;
        const StoreImage store = stored();
        for (const QString& name : store.noteFileNames())
            files.insert(name, store.file(name));
        return files;
    }
};

TEST_F(StartupTest, FirstRunCreatesTheStoreAndShowsOneCategory) {
    QPointer<StartupSplash> splash = new StartupSplash;
    EXPECT_FALSE(splash->isVisible()); // no settings yet: ShowLogo reads 0
    EXPECT_EQ(splash->statusLabel->text(), "Starting Dederuv...");
    EXPECT_EQ(splash->versionLabel->text(), "1.0.0");
    EXPECT_TRUE(splash->loadTimer->isRunning());
    EXPECT_EQ(splash->loadTimer->interval(), 1300);

    ASSERT_TRUE(splash->loadTimer->tickNow());
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->statusLabel->text(), "Dederuv is creating settings...");
    EXPECT_FALSE(splash->loadTimer->isRunning());
    EXPECT_EQ(splash->reopenNotesTimer->interval(), 2000);
    EXPECT_EQ(splash->finishTimer->interval(), 3000);
    EXPECT_TRUE(splash->reopenNotesTimer->isRunning());

    const StoreImage store = stored();
    EXPECT_EQ(store.setting(Setting::ListForeColor), 0x80000008u);
    EXPECT_EQ(store.setting(Setting::ListBackColor), 0x80000005u);
    EXPECT_EQ(store.setting(Setting::DefaultForeColor), 0x80000008u);
    EXPECT_EQ(store.setting(Setting::DefaultBackColor), 0x80000005u);
    const struct {
        const char* name;
        store::FlagSetting setting;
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

    ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
    EXPECT_EQ(splash->statusLabel->text(), "Loading Dederuv Control Center");
    EXPECT_TRUE(splash->finishTimer->isRunning());
    ASSERT_TRUE(splash->finishTimer->tickNow());
    settle();

    EXPECT_TRUE(splash.isNull());
    ControlCenter* cc = controlCenter();
    ASSERT_NE(cc, nullptr);
    EXPECT_TRUE(cc->isVisible());
    EXPECT_EQ(cc->windowTitle(), "Dederuv");
    EXPECT_EQ(categoryTabs(cc)->tabCount(), 1);
    EXPECT_EQ(categoryTabs(cc)->tabCaption(1), "Category 1");
    EXPECT_EQ(noteList(cc)->count(), 0);
    EXPECT_TRUE(largeToolbar(cc)->isVisible());
    EXPECT_FALSE(smallToolbar(cc)->isVisible());
    EXPECT_EQ(largeToolbar(cc)->shownToolTip("Save"), "Save As");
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
    QPointer<StartupSplash> splash = new StartupSplash;
    EXPECT_TRUE(splash->isVisible());
    ASSERT_TRUE(splash->loadTimer->tickNow());
    EXPECT_EQ(splash->statusLabel->text(), "Searching for settings...");
    EXPECT_EQ(splash->reopenNotesTimer->interval(), 1000);
    EXPECT_EQ(splash->finishTimer->interval(), 500);
    ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
    ASSERT_TRUE(splash->finishTimer->tickNow());
    settle();

    ControlCenter* cc = controlCenter();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(platform::windowTopTwips(cc), 1500);
    EXPECT_EQ(platform::windowLeftTwips(cc), 3000);
    EXPECT_EQ(platform::windowWidthTwips(cc), 6000);
    EXPECT_EQ(platform::windowHeightTwips(cc), 4500);
    EXPECT_TRUE(largeToolbar(cc)->isVisible());
    EXPECT_EQ(largeToolbar(cc)->shownToolTip("Save"), ""); // tool tips off
    // The stored settings were not rewritten as first-run values.
    EXPECT_EQ(storedSetting(Setting::ListBackColor), 0x00C0FFFFu);
}

TEST_F(StartupTest, SplashStaysHiddenWithoutTheLogo) {
    writeStore(StoreImage().set(Setting::ShowLogo, 0));
    QPointer<StartupSplash> splash = new StartupSplash;
    EXPECT_FALSE(splash->isVisible());
    ASSERT_TRUE(splash->loadTimer->tickNow());
    EXPECT_FALSE(splash->isVisible());
    ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(splash->finishTimer->interval(), 500);
    ASSERT_TRUE(splash->finishTimer->tickNow());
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
        auto* splash = new StartupSplash;
        runPhases(splash);
        ControlCenter* cc = controlCenter();
        ASSERT_NE(cc, nullptr);
        EXPECT_EQ(largeToolbar(cc)->isVisible(), c.large) << "ToolbarSize " << c.stored;
        EXPECT_EQ(smallToolbar(cc)->isVisible(), !c.large) << "ToolbarSize " << c.stored;
        EXPECT_EQ((c.large ? largeToolbar(cc) : smallToolbar(cc))->shownToolTip("Print"), "Print");
        delete cc;
        settle();
    }
}

TEST_F(StartupTest, MenusFollowTheirSetting) {
    writeStore(StoreImage().set(Setting::ShowMenus, 0));
    runPhases(new StartupSplash);
    ASSERT_NE(controlCenter(), nullptr);
    EXPECT_FALSE(controlCenter()->menuBar()->isVisible());
    EXPECT_FALSE(menuOf(controlCenter(), "Popup")->menuAction()->isVisible());
}

TEST_F(StartupTest, RepairsTheCategoryCountAndTheCountsOfEmptyCategories) {
    // Three categories are counted, but category 2 has no title and claims four notes.
    writeStore(StoreImage().setCategoryTitle(3, "Work").setCategoryCount(3).setNoteCount(2, 4));
    runPhases(new StartupSplash);

    EXPECT_EQ(storedCategoryCount(), 1);
    EXPECT_EQ(storedNoteCount(2), 0);
    ASSERT_NE(controlCenter(), nullptr);
    EXPECT_EQ(categoryTabs(controlCenter())->tabCount(), 1);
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
    for (int n = 0;; ++n) {
        for (const QString& name : stored().fileNames())
            QFile::remove(path(name));
        writeStore(before);
        const bool ended = crash_points::endedAtChange(n, [] {
            store::RemoveEmptyCategory({.category = 1, .categoryCount = 3, .newCategoryCount = 2});
        });

        // As the program starts: the folder first, then the start-up's phases.
        ASSERT_TRUE(PrepareProgramFolder());
        runPhases(new StartupSplash);
        ControlCenter* cc = controlCenter();
        ASSERT_NE(cc, nullptr);
        const QString now = shownNotes(cc);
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
    runPhases(new StartupSplash);
    ControlCenter* cc = controlCenter();
    ASSERT_NE(cc, nullptr);
    ASSERT_EQ(categoryTabs(cc)->tabCount(), 3);
    EXPECT_EQ(categoryTabs(cc)->tabCaption(2), "Home");
    EXPECT_EQ(categoryTabs(cc)->tabCaption(3), "Work");
    EXPECT_EQ(cc->CurrentCategory(), 1);
}

TEST_F(StartupTest, ReopensTheNotesLeftOpenWithinTheCategoryCount) {
    writeStore(StoreImage()
                   .set(Setting::RedisplayNotes, -1)
                   .addCategory("Home")
                   .addNote(1, {.title = "Open one", .open = true})
                   .addNote(1, {.title = "Closed one", .open = false})
                   .addNote(2, {.title = "Open two", .open = true})
                   // Category 3 has no title, so it is no category, and its note
                   // marked open has no text file, so it is no note on disk either.
                   .setNoteCount(3, 1)
                   .setNoteAttribute({3, 0}, store::NoteRecord::PadOpen, -1));
    runPhases(new StartupSplash);

    QStringList titles = openNoteTitles();
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Open one", "Open two"}));
    ASSERT_NE(controlCenter(), nullptr);
    EXPECT_EQ(noteList(controlCenter())->count(), 2);
}

TEST_F(StartupTest, ReopensNothingWhenRedisplayIsOff) {
    writeStore(StoreImage()
                   .set(Setting::RedisplayNotes, 0)
                   .addNote(1, {.title = "Open one", .open = true}));
    runPhases(new StartupSplash);
    EXPECT_TRUE(openNoteTitles().isEmpty());
}

TEST_F(StartupTest, RestoresTheStoredWindowState) {
    writeStore(StoreImage().set(Setting::CCTop, 1500).set(Setting::CCWindowState, 2));
    runPhases(new StartupSplash);
    ASSERT_NE(controlCenter(), nullptr);
    EXPECT_EQ(platform::windowState(controlCenter()), platform::WindowState::Maximized);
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
        runPhases(new StartupSplash);
        ControlCenter* cc = controlCenter();
        ASSERT_NE(cc, nullptr);
        EXPECT_EQ(platform::windowState(cc), platform::WindowState::Minimized);
        EXPECT_EQ(cc->isVisible(), !c.inTray);
        EXPECT_EQ(m_tray.events(), c.inTray ? QStringList{"add Dederuv '95"} : QStringList{});
        EXPECT_EQ(storedSetting(Setting::CCWindowState), 1);
        EXPECT_EQ(storedSetting(Setting::CCTop), 1500);
        delete cc;
        settle();
    }
}

// A start on an index that a crash, a disk error or a copy from another machine
// damaged lists every note that is on disk, and the next new note takes the
// next free number, writing over none of them.
TEST_F(StartupTest, ADamagedIndexHidesNoNoteAndANewNoteOverwritesNone) {
    const StoreImage withNotes = StoreImage()
                                     .setCategoryTitle(1, "Home")
                                     .set(Setting::ListBackColor, 0x00C0FFFF)
                                     .addCategory("Work")
                                     .addNotes(1, {"a", "b", "c"})
                                     .addNotes(2, {"w"});
    const struct {
        const char* name;
        std::function<void(StoreImage&)> damage;
        QString shown;
        int messages;
        // The settings are the user's own still, not the first start's.
        bool settingsKept;
    } cases[] = {
        {"a note count above five", [](StoreImage& s) { s.setNoteCount(1, 6); },
         "Home{a,b,c} Work{w}", 1, true},
        {"an empty category title file",
         [](StoreImage& s) { s.setFile(test_support::kCategoryTitleFile, {}); },
         "Category 1{a,b,c} Category 2{w}", 0, true},
        {"an empty category title file and empty settings",
         [](StoreImage& s) {
             s.setFile(test_support::kCategoryTitleFile, {});
             s.setFile(test_support::kSettingsFile, {});
         },
         "Category 1{a,b,c} Category 2{w}", 0, false},
        {"no count file", [](StoreImage& s) { s.removeFile(test_support::kCategoryCountFile); },
         "Home{a,b,c} Work{w}", 0, true},
        {"a title missing inside the count",
         [](StoreImage& s) {
             s.setNoteTitle({1, 1}, "");
         },
         "Home{a,b,c} Work{w}", 0, true},
        {"an empty category title file in a gap before notes",
         [](StoreImage& s) {
             s.setCategoryTitle(1, "").setCategoryTitle(2, "");
             s.addCategory("Later").addNotes(3, {"l"});
             s.setNoteCount(2, 0);
             for (const QString& name : {test_support::noteAttributeFileName({2, 0}),
                                         test_support::noteTextFileName({2, 0})})
                 s.removeFile(name);
         },
         "Category 1{a,b,c} Category 2{} Later{l}", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : QDir(m_folder.path()).entryList(QDir::Files))
            QFile::remove(path(name));
        StoreImage damaged = withNotes;
        c.damage(damaged);
        writeStore(damaged);
        const QMap<QString, QByteArray> before = noteFiles();
        m_boxes.clear();

        runPhases(new StartupSplash);
        ControlCenter* cc = controlCenter();
        ASSERT_NE(cc, nullptr);
        EXPECT_EQ(m_boxes.count(), c.messages);
        EXPECT_EQ(shownNotes(cc), c.shown);
        EXPECT_EQ(storedSetting(Setting::ListBackColor) == 0x00C0FFFFu, c.settingsKept);
        if (!c.settingsKept) {
            EXPECT_EQ(storedSetting(Setting::CCWidth), 6345);
            EXPECT_EQ(storedSetting(Setting::ShowMenus), -1);
        }

        categoryTabs(cc)->selectTab(1);
        ASSERT_TRUE(CreateListedNote(*controlCenter(), 1, "new text", "New"));
        EXPECT_EQ(noteFiles().size(), before.size() + 2);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(noteFiles().value(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(storedNoteCount(1), 4);
        EXPECT_EQ(storedNoteTitle({1, 3}), "New");
        EXPECT_EQ(storedNoteAttribute({1, 3}, store::NoteRecord::PadCaption), "New");
        // The new note's window goes too: it would save its note again into the
        // next case's folder.
        for (NoteWindow* pad : platform::loadedWindowsOf<NoteWindow>())
            delete pad;
        delete cc;
        settle();
    }
}

// A note title file lost or damaged while notes were open: the notes the start
// opens again get their titles from their own attribute files, as the listed
// ones do, and no window stores an empty caption over the one its note holds.
TEST_F(StartupTest, OpenNotesKeepTheirTitlesWhenTheTitleFileIsDamaged) {
    const QString titleFile = test_support::noteTitleFileName(1);
    const struct {
        const char* name;
        std::function<void(StoreImage&)> damage;
    } cases[] = {
        {"an empty title file", [&](StoreImage& s) { s.setFile(titleFile, {}); }},
        {"no title file", [&](StoreImage& s) { s.removeFile(titleFile); }},
        {"cut inside the first length",
         [&](StoreImage& s) { s.setFile(titleFile, s.file(titleFile).left(1)); }},
        {"cut after the first title",
         [&](StoreImage& s) { s.setFile(titleFile, s.file(titleFile).left(100)); }},
        {"garbage", [&](StoreImage& s) { s.setFile(titleFile, QByteArray(300, '\xA7')); }},
        {"zeros", [&](StoreImage& s) { s.setFile(titleFile, QByteArray(300, '\0')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreImage damaged = StoreImage()
                                 .set(Setting::RedisplayNotes, -1)
                                 .addNote(1, {.title = "Milk", .open = true})
                                 .addNote(1, {.title = "Eggs", .open = true})
                                 .addNote(1, {.title = "Tea", .open = false});
        c.damage(damaged);
        writeStore(damaged);

        runPhases(new StartupSplash);
        ControlCenter* cc = controlCenter();
        ASSERT_NE(cc, nullptr);
        QStringList titles = openNoteTitles();
        titles.sort();
        EXPECT_EQ(titles, (QStringList{"Eggs", "Milk"}));
        EXPECT_EQ(shownNotes(cc), "Category 1{Milk,Eggs,Tea}");
        EXPECT_EQ(stored().noteTitles(1), (QList<QByteArray>{"Milk", "Eggs", "Tea"}));
        // Saved on every activation and again at the exit.
        for (NoteWindow* pad : platform::loadedWindowsOf<NoteWindow>())
            pad->closeWithOpenFlag(store::kShowAgain);
        settle();
        for (const auto& [n, title] : {std::pair{0, "Milk"}, {1, "Eggs"}, {2, "Tea"}})
            EXPECT_EQ(storedNoteAttribute({1, n}, store::NoteRecord::PadCaption), title);
        delete cc;
        settle();
    }
}

// A title file that cannot be read gives its titles as "ERROR302!~": each
// category within the stored count is still shown, with its notes, and no count
// is rewritten.
TEST_F(StartupTest, AnUnreadableCategoryTitleFileLeavesTheCounts) {
    const struct {
        const char* name;
        std::function<void()> damage;
        QStringList tabs;
    } cases[] = {
        {"a folder in place of the file",
         [this] {
             QFile::remove(path(test_support::kCategoryTitleFile));
             QDir(m_folder.path()).mkdir(test_support::kCategoryTitleFile);
         },
         {"ERROR302!~", "ERROR302!~"}},
        {"a title longer than its record",
         [this] {
             changeStore(
                 [](StoreImage& s) { s.setTextLength(test_support::categoryTitleRecord(2), 49); });
         },
         {"Category 1", "ERROR302!~"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path(test_support::kCategoryTitleFile)).removeRecursively();
        writeStore(StoreImage().addCategory("Work").addNotes(1, {"a", "b"}).addNotes(2, {"w"}));
        c.damage();

        runPhases(new StartupSplash);
        ControlCenter* cc = controlCenter();
        ASSERT_NE(cc, nullptr);
        QStringList tabs;
        for (int t = 1; t <= categoryTabs(cc)->tabCount(); ++t)
            tabs << categoryTabs(cc)->tabCaption(t);
        EXPECT_EQ(tabs, c.tabs);
        categoryTabs(cc)->selectTab(1);
        EXPECT_EQ(noteList(cc)->count(), 2);
        EXPECT_EQ(storedCategoryCount(), 2);
        EXPECT_EQ(storedNoteCount(1), 2);
        EXPECT_EQ(storedNoteCount(2), 1);
        EXPECT_EQ(storedNoteCount(3), 0);
        delete cc;
        settle();
    }
}

// Settings that give the Control Center no size, or a place on no screen, would
// leave the program running unseen: it opens at the first start's place and
// size, or moved onto the screen with its own size. The store keeps what it had
// until the window itself stores its place.
TEST_F(StartupTest, TheControlCenterAlwaysOpensWhereItCanBeSeen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int screenRight = platform::toTwipsX(screen.right() + 1);
    const int screenBottom = platform::toTwipsY(screen.bottom() + 1);
    const struct {
        const char* name;
        std::function<void(StoreImage&)> settings;
        int left, top, width, height; // -1: at the screen's far edge
        // Stored when the window is: the first start's place for settings with
        // no size, the stored place for one moved onto the screen only to be seen.
        int keptLeft, keptTop;
    } cases[] = {
        {"empty settings", [](StoreImage& s) { s.setFile(test_support::kSettingsFile, {}); }, 0, 0,
         6345, 4000, 0, 0},
        {"width 0", [](StoreImage& s) { s.set(Setting::CCWidth, 0); }, 0, 0, 6345, 4000, 0, 0},
        {"height -1", [](StoreImage& s) { s.set(Setting::CCHeight, -1); }, 0, 0, 6345, 4000, 0, 0},
        {"width -32768", [](StoreImage& s) { s.set(Setting::CCWidth, -32768); }, 0, 0, 6345, 4000,
         0, 0},
        {"left 32767", [](StoreImage& s) { s.set(Setting::CCLeft, 32767); }, -1, 900, 4500, 3000,
         32767, 900},
        {"left -32768", [](StoreImage& s) { s.set(Setting::CCLeft, -32768); }, 0, 900, 4500, 3000,
         -32768, 900},
        {"top -5000", [](StoreImage& s) { s.set(Setting::CCTop, -5000); }, 1200, 0, 4500, 3000,
         1200, -5000},
        {"top 32767", [](StoreImage& s) { s.set(Setting::CCTop, 32767); }, 1200, -1, 4500, 3000,
         1200, 32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreImage settings = StoreImage()
                                  .set(Setting::CCLeft, 1200)
                                  .set(Setting::CCTop, 900)
                                  .set(Setting::CCWidth, 4500)
                                  .set(Setting::CCHeight, 3000);
        c.settings(settings);
        writeStore(settings);
        const QByteArray storedSettings = stored().file(test_support::kSettingsFile);

        auto* splash = new StartupSplash;
        ASSERT_TRUE(splash->loadTimer->tickNow());
        ControlCenter* cc = controlCenter();
        ASSERT_NE(cc, nullptr);
        EXPECT_EQ(stored().file(test_support::kSettingsFile), storedSettings);
        EXPECT_EQ(platform::windowWidthTwips(cc), c.width);
        EXPECT_EQ(platform::windowHeightTwips(cc), c.height);
        EXPECT_EQ(platform::windowLeftTwips(cc), c.left == -1 ? screenRight - c.width : c.left);
        EXPECT_EQ(platform::windowTopTwips(cc), c.top == -1 ? screenBottom - c.height : c.top);
        ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
        ASSERT_TRUE(splash->finishTimer->tickNow());
        settle();

        cc->storePlaceOrTell();
        EXPECT_EQ(storedSetting(Setting::CCWidth), c.width);
        EXPECT_EQ(storedSetting(Setting::CCHeight), c.height);
        EXPECT_EQ(storedSetting(Setting::CCLeft), c.keptLeft);
        EXPECT_EQ(storedSetting(Setting::CCTop), c.keptTop);
        // Moved by the user, it is stored where it is.
        cc->move(cc->pos() + QPoint(10, 10));
        cc->storePlaceOrTell();
        EXPECT_EQ(storedSetting(Setting::CCLeft), platform::windowLeftTwips(cc));
        EXPECT_EQ(storedSetting(Setting::CCTop), platform::windowTopTwips(cc));
        EXPECT_NE(storedSetting(Setting::CCLeft), c.keptLeft);
        delete cc;
        settle();
    }
}

// Settings that cannot be read at all give each setting its fallback: the
// program still comes up, seen and usable, as a first start would show it.
TEST_F(StartupTest, UnreadableSettingsStartWithTheFallbacks) {
    writeStore(StoreImage().addNotes(1, {"a"}));
    QFile::remove(path(test_support::kSettingsFile));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(test_support::kSettingsFile));
    QPointer<StartupSplash> splash = new StartupSplash;
    EXPECT_TRUE(splash->isVisible()); // ShowLogo
    runPhases(splash);
    ControlCenter* cc = controlCenter();
    ASSERT_NE(cc, nullptr);
    EXPECT_TRUE(cc->isVisible());
    EXPECT_EQ(platform::windowState(cc), platform::WindowState::Normal); // CCWindowState
    EXPECT_EQ(platform::windowLeftTwips(cc), 0);
    EXPECT_EQ(platform::windowTopTwips(cc), 0);
    EXPECT_EQ(platform::windowWidthTwips(cc), 6345);
    EXPECT_EQ(platform::windowHeightTwips(cc), 4000);
    EXPECT_TRUE(cc->menuBar()->isVisible());    // ShowMenus
    EXPECT_TRUE(largeToolbar(cc)->isVisible()); // ToolbarSize
    EXPECT_EQ(platform::foreColor(noteList(cc)), store::kSystemWindowText);
    EXPECT_EQ(platform::backColor(noteList(cc)), store::kSystemWindowBackground);
    EXPECT_EQ(noteList(cc)->count(), 1);
}

namespace {

// What can stand in a store file's place without being a file.
const struct SpecialStoreFile {
    const char* name;
    void (*make)(const QString& at);
} kSpecialStoreFiles[] = {
    {"a folder", [](const QString& at) { QDir().mkdir(at); }},
    {"a FIFO", [](const QString& at) { ::mkfifo(QFile::encodeName(at).constData(), 0600); }},
};

void replaceWith(const SpecialStoreFile& special, const QString& at) {
    QFile::remove(at);
    special.make(at);
}

} // namespace

// A count file that cannot be read or written: the list shows the notes on disk
// under the categories the titles name, and the notes left open reopen.
TEST_F(StartupTest, ACountFileThatIsNoFileHidesNoNote) {
    for (const SpecialStoreFile& special : kSpecialStoreFiles) {
        SCOPED_TRACE(special.name);
        writeStore(StoreImage()
                       .setCategoryTitle(1, "Home")
                       .set(Setting::RedisplayNotes, -1)
                       .addCategory("Work")
                       .addNotes(1, {"a", "b", "c"})
                       .addNote(2, {.title = "w", .open = true}));
        replaceWith(special, path(test_support::kCategoryCountFile));

        runPhases(new StartupSplash);
        ControlCenter* cc = controlCenter();
        ASSERT_NE(cc, nullptr);
        EXPECT_EQ(shownNotes(cc), "Home{a,b,c} Work{w}");
        EXPECT_EQ(openNoteTitles(), QStringList{"w"});
        delete cc;
        for (NoteWindow* pad : platform::loadedWindowsOf<NoteWindow>())
            delete pad;
        settle();
        QDir(path(test_support::kCategoryCountFile)).removeRecursively();
        QFile::remove(path(test_support::kCategoryCountFile));
    }
}

// The system asks the program to end while it starts, and the settings file
// cannot be written: no message waits for an answer, the open note keeps its
// typing and the start-up shows nothing more.
TEST_F(StartupTest, EndedWhileStartingWithSettingsThatCannotBeWrittenWaitsOnNothing) {
    for (const SpecialStoreFile& special : kSpecialStoreFiles) {
        SCOPED_TRACE(special.name);
        platform::TerminationSignals termination;
        exitOnSystemRequests(&termination);
        writeStore(StoreImage().addNote(1, {.title = "Open", .open = true}));
        replaceWith(special, path(test_support::kSettingsFile));
        m_boxes.clear();

        QPointer<StartupSplash> splash = new StartupSplash;
        ASSERT_TRUE(splash->loadTimer->tickNow());
        ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
        QPointer<ControlCenter> cc = controlCenter();
        ASSERT_FALSE(cc.isNull());
        ASSERT_EQ(platform::loadedWindowsOf<NoteWindow>().size(), 1);
        platform::loadedWindowsOf<NoteWindow>().front()->textBox->setText("typed");

        ::raise(SIGTERM);
        for (int i = 0; i < 100 && !platform::loadedWindowsOf<NoteWindow>().isEmpty(); ++i) {
            QTest::qWait(10);
            settle();
        }
        EXPECT_TRUE(platform::loadedWindowsOf<NoteWindow>().isEmpty());
        EXPECT_EQ(m_boxes.count(), 0);
        EXPECT_EQ(storedNoteText({1, 0}), "typed");
        EXPECT_EQ(storedNoteAttribute({1, 0}, store::NoteRecord::PadOpen), -1);

        if (splash)
            splash->finishTimer->tickNow();
        settle();
        EXPECT_FALSE(!cc.isNull() && cc->isVisible()) << "the start went on after the exit";
        delete cc;
        delete splash;
        settle();
        QDir(path(test_support::kSettingsFile)).removeRecursively();
        QFile::remove(path(test_support::kSettingsFile));
    }
}

// A message box of the start is up when the system asks the program to end:
// the box ends unanswered, the code that showed it goes on with its windows
// still there, and the exit follows, with the typing in the open note saved.
TEST_F(StartupTest, EndedWhileAMessageOfTheStartIsUpEndsTheBoxThenExits) {
    platform::TerminationSignals termination;
    exitOnSystemRequests(&termination);
    // A count above five is told when the first tab is selected, in the last phase.
    writeStore(StoreImage().addNote(1, {.title = "Open", .open = true}).setNoteCount(1, 6));
    QPointer<StartupSplash> splash = new StartupSplash;
    ASSERT_TRUE(splash->loadTimer->tickNow());
    ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
    QPointer<ControlCenter> cc = controlCenter();
    ASSERT_FALSE(cc.isNull());
    ASSERT_EQ(platform::loadedWindowsOf<NoteWindow>().size(), 1);
    platform::loadedWindowsOf<NoteWindow>().front()->textBox->setText("typed");

    // A real box, with an event loop of its own in which the signal is read.
    const platform::MessageBoxHandler script = platform::setMessageBoxHandler({});
    QString shown;
    test_support::whenModalShows<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        ::raise(SIGTERM);
    });
    ASSERT_TRUE(splash->finishTimer->tickNow());
    for (int i = 0; i < 100 && !platform::loadedWindowsOf<NoteWindow>().isEmpty(); ++i) {
        QTest::qWait(10);
        settle();
    }
    platform::setMessageBoxHandler(script);

    EXPECT_TRUE(shown.startsWith("An error occured while reading category titles."));
    EXPECT_TRUE(platform::loadedWindowsOf<NoteWindow>().isEmpty());
    EXPECT_EQ(storedNoteText({1, 0}), "typed");
    EXPECT_EQ(storedNoteAttribute({1, 0}, store::NoteRecord::PadOpen), -1);
    EXPECT_TRUE(cc.isNull() || !cc->isVisible());
}

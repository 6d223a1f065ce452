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

#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>

namespace {

// A store as an earlier run leaves it, built byte by byte.
struct StoreImage {
    QByteArray settings = QByteArray(2000, '\0');
    QByteArray counts = QByteArray(40, '\0');
    QByteArray titles;

    StoreImage() {
        putInt16(settings, 0, 1500);  // CCTop
        putInt16(settings, 10, 3000); // CCLeft
        putUInt32(settings, 30, 0x80000008);
        putUInt32(settings, 40, 0x00C0FFFF); // ListBackColor: a pale yellow
        putUInt32(settings, 50, 0x80000008);
        putUInt32(settings, 60, 0x80000005);
        for (const int offset : {70, 80, 90, 100, 130, 180})
            putInt16(settings, offset, -1); // AutoSave .. ShowMenus, tray, tips
        putInt16(settings, 110, 6000);      // CCWidth
        putInt16(settings, 120, 4500);      // CCHeight
        putInt16(settings, 140, 2);         // ToolbarSize
        putFloat(settings, 170, 8.25f);
        putText(settings, 1900, "MS Sans Serif");
        putText(titles, 0, "Category 1");
        putInt16(counts, 30, 1);
    }
    void set(int offset, int value) { putInt16(settings, offset, value); }
    void addCategory(int c, const QByteArray& title) {
        putText(titles, (c - 1) * 50, title);
        putInt16(counts, 30, c);
    }
};

constexpr int kShowLogo = 80;
constexpr int kRedisplay = 90;
constexpr int kToolbarSize = 140;
constexpr int kToolbarHints = 180;
constexpr int kShowMenus = 100;

} // namespace

class StartupTest : public WindowTest {
protected:
    void writeStore(const StoreImage& image) {
        writeFile("CC.pos", image.settings);
        writeFile("Category.itm", image.counts);
        writeFile("Category.Ino", image.titles);
    }
    void writeNote(int c, int n, const QByteArray& title, int openFlag) {
        QByteArray noteTitles = readFile(QString("Category.%1").arg(c));
        putText(noteTitles, n * 100, title);
        writeFile(QString("Category.%1").arg(c), noteTitles);
        QByteArray attributes(1400, '\0');
        putInt16(attributes, 0, 600);
        putInt16(attributes, 10, 900);
        putInt16(attributes, 20, 3000);
        putInt16(attributes, 30, 3000);
        putInt16(attributes, 40, openFlag);
        putFloat(attributes, 100, 10.0f);
        putText(attributes, 1100, title);
        putText(attributes, 1200, "Arial");
        writeFile(QString("%1.%2").arg(c).arg(n), attributes);
        writeFile(QString("Pad%1.%2").arg(c).arg(n), title + "\r\n");
        QByteArray counts = readFile("Category.itm");
        putInt16(counts, (c - 1) * 10, n + 1);
        writeFile("Category.itm", counts);
    }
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

    const QByteArray settings = readFile("CC.pos");
    EXPECT_EQ(uint32At(settings, 30), 0x80000008u);
    EXPECT_EQ(uint32At(settings, 40), 0x80000005u);
    EXPECT_EQ(uint32At(settings, 50), 0x80000008u);
    EXPECT_EQ(uint32At(settings, 60), 0x80000005u);
    for (const int offset : {70, 80, 90, 100, 130, 180})
        EXPECT_EQ(int16At(settings, offset), -1) << offset;
    EXPECT_EQ(int16At(settings, 110), 6345);
    EXPECT_EQ(int16At(settings, 120), 4000);
    EXPECT_EQ(int16At(settings, 140), 2);
    EXPECT_EQ(uint32At(settings, 170), 0x41040000u);
    EXPECT_EQ(textAt(settings, 1900), "MS Sans Serif");
    const QByteArray counts = readFile("Category.itm");
    EXPECT_EQ(int16At(counts, 0), 0);
    EXPECT_EQ(int16At(counts, 10), 0);
    EXPECT_EQ(int16At(counts, 20), 0);
    EXPECT_EQ(int16At(counts, 30), 1);
    EXPECT_EQ(readFile("Category.Ino").left(12), QByteArray("\x0a\x00"
                                                            "Category 1",
                                                            12));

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
    StoreImage image;
    image.set(kToolbarHints, 0);
    writeStore(image);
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
    EXPECT_EQ(uint32At(readFile("CC.pos"), 40), 0x00C0FFFFu);
}

TEST_F(StartupTest, SplashStaysHiddenWithoutTheLogo) {
    StoreImage image;
    image.set(kShowLogo, 0);
    writeStore(image);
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
        StoreImage image;
        image.set(kToolbarSize, c.stored);
        writeStore(image);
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
    StoreImage image;
    image.set(kShowMenus, 0);
    writeStore(image);
    runPhases(new Startup);
    ASSERT_NE(controlCenter(), nullptr);
    EXPECT_FALSE(controlCenter()->menuBar()->isVisible());
    EXPECT_FALSE(controlCenter()->Popup->menuAction()->isVisible());
}

TEST_F(StartupTest, RepairsTheCategoryCountAndTheCountsOfEmptyCategories) {
    StoreImage image;
    image.addCategory(3, "Work");
    putInt16(image.counts, 10, 4); // category 2 has no title but claims four notes
    writeStore(image);
    runPhases(new Startup);

    const QByteArray counts = readFile("Category.itm");
    EXPECT_EQ(int16At(counts, 30), 1);
    EXPECT_EQ(int16At(counts, 10), 0);
    ASSERT_NE(controlCenter(), nullptr);
    EXPECT_EQ(controlCenter()->Category->tabCount(), 1);
}

TEST_F(StartupTest, BuildsOneTabPerCategory) {
    StoreImage image;
    image.addCategory(2, "Home");
    image.addCategory(3, "Work");
    writeStore(image);
    runPhases(new Startup);
    CC* cc = controlCenter();
    ASSERT_NE(cc, nullptr);
    ASSERT_EQ(cc->Category->tabCount(), 3);
    EXPECT_EQ(cc->Category->tabCaption(2), "Home");
    EXPECT_EQ(cc->Category->tabCaption(3), "Work");
    EXPECT_EQ(cc->CurrentCategory(), 1);
}

TEST_F(StartupTest, ReopensTheNotesLeftOpenWithinTheCategoryCount) {
    StoreImage image;
    image.addCategory(2, "Home");
    writeStore(image);
    writeNote(1, 0, "Open one", -1);
    writeNote(1, 1, "Closed one", 0);
    writeNote(2, 0, "Open two", -1);
    // Category 3 has a note marked open but no title, so it is no category.
    writeNote(3, 0, "Beyond the count", -1);
    runPhases(new Startup);

    QStringList titles = openNoteTitles();
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Open one", "Open two"}));
    ASSERT_NE(controlCenter(), nullptr);
    EXPECT_EQ(controlCenter()->JotletLB->count(), 2);
}

TEST_F(StartupTest, ReopensNothingWhenRedisplayIsOff) {
    StoreImage image;
    image.set(kRedisplay, 0);
    writeStore(image);
    writeNote(1, 0, "Open one", -1);
    runPhases(new Startup);
    EXPECT_TRUE(openNoteTitles().isEmpty());
}

TEST_F(StartupTest, RestoresTheStoredWindowState) {
    StoreImage image;
    image.set(20, 2);
    writeStore(image);
    runPhases(new Startup);
    ASSERT_NE(controlCenter(), nullptr);
    EXPECT_EQ(platform::windowState(controlCenter()), 2);
    // Maximised, the stored normal place is kept.
    EXPECT_EQ(int16At(readFile("CC.pos"), 0), 1500);
}

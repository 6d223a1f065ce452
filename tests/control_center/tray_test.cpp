#include "support/window_test.h"

#include "control_center/control_center_commands.h"
#include "control_center/control_center_window.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/loaded_windows.h"
#include "platform/toolbar.h"
#include "platform/tray_icon.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "store/note_files.h"
#include "store/settings.h"
#include "support/control_center_controls.h"

#include <QMenu>
#include <QTest>

using namespace test_support;

namespace Setting = store::Setting;
namespace NoteRecord = store::NoteRecord;
using test_support::StoreImage;

namespace {

const QString kAdded = "add Dederuv '95";
const QString kRemoved = "remove Dederuv '95";

// A Control Center on screen at a known place, over a store with the tray option
// on, and its own commands registered as start-up registers them.
class TrayTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeStore(StoreImage()
                       .set(Setting::CCTop, kTop)
                       .set(Setting::CCLeft, kLeft)
                       .set(Setting::CCWidth, kWidth)
                       .set(Setting::CCHeight, kHeight)
                       .set(Setting::TrayOnMinimize, -1)
                       .addNotes(1, {"Milk"}));
    }

    ControlCenterWindow* shownControlCenter() {
        auto* cc = new ControlCenterWindow;
        registerControlCenterCommands(*cc);
        largeToolbar(cc)->show();
        platform::setWindowRectTwips(cc, {kLeft, kTop, kWidth, kHeight});
        cc->show();
        settle();
        return cc;
    }

    static void minimise(ControlCenterWindow* cc) {
        platform::setWindowState(cc, platform::WindowState::Minimized);
        settle();
    }

    void setTrayOption(int value) const {
        changeStore([value](StoreImage& store) { store.set(Setting::TrayOnMinimize, value); });
    }

    // What the settings hold of the Control Center's place and state.
    QList<int> storedPlace() const {
        const StoreImage store = stored();
        return {store.setting(Setting::CCLeft), store.setting(Setting::CCTop),
                store.setting(Setting::CCWidth), store.setting(Setting::CCHeight),
                store.setting(Setting::CCWindowState)};
    }

    static constexpr int kTop = 900;
    static constexpr int kLeft = 1200;
    static constexpr int kWidth = 6345;
    static constexpr int kHeight = 4000;
};

// The three states: normal, minimised in the taskbar, and in the tray, which a
// minimise reaches only with the option on and a tray on the desktop.
TEST_F(TrayTest, MinimisingGoesToTheTrayOnlyWithTheOptionOnAndATrayThere) {
    const struct {
        const char* name;
        int option;
        bool trayThere;
        bool inTray;
    } cases[] = {
        {"option on, a tray", -1, true, true},
        {"any non-zero value turns the option on", 1, true, true},
        {"option off", 0, true, false},
        {"no tray on the desktop", -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setTrayOption(c.option);
        m_tray.setAvailable(c.trayThere);
        m_tray.clearEvents();
        ControlCenterWindow* cc = shownControlCenter();
        minimise(cc);

        EXPECT_EQ(cc->isVisible(), !c.inTray);
        EXPECT_EQ(platform::windowState(cc), platform::WindowState::Minimized);
        EXPECT_EQ(m_tray.events(), c.inTray ? QStringList{kAdded} : QStringList{});
        EXPECT_EQ(trayIcon(cc)->isInTray(), c.inTray);
        // Either way the stored state is 1 and the place that of the normal window.
        EXPECT_EQ(storedPlace(), (QList<int>{kLeft, kTop, kWidth, kHeight, 1}));

        // Back from the taskbar (the tray's way back is tested below).
        if (!c.inTray) {
            platform::setWindowState(cc, platform::WindowState::Normal);
            settle();
            EXPECT_TRUE(cc->isVisible());
            EXPECT_EQ(storedSetting(Setting::CCWindowState), 0);
        }
        delete cc;
        settle();
    }
}

TEST_F(TrayTest, TheIconCarriesTheToolTipAndThePicture) {
    ControlCenterWindow* cc = shownControlCenter();
    minimise(cc);
    ASSERT_EQ(m_tray.shownIcons().size(), 1);
    const platform::TrayIcon* icon = m_tray.shownIcons().front();
    EXPECT_EQ(icon->toolTip(), "Dederuv '95");
    EXPECT_FALSE(icon->icon().pixmap(16).isNull());
}

// A click on the icon and the tray menu's "Show CC" both bring the window back
// in the normal state, where it was, and take the icon out.
TEST_F(TrayTest, TheIconAndShowCCBringTheWindowBackNormalAtItsPlace) {
    const struct {
        const char* name;
        std::function<void(ControlCenterWindow*, test_support::RecordingTray&)> bringBack;
    } ways[] = {
        {"restore event",
         [](ControlCenterWindow*, test_support::RecordingTray& tray) { tray.clickIcon(); }},
        {"Show CC", [](ControlCenterWindow* cc,
                       test_support::RecordingTray&) { menuItem(cc, "mnuTrayShowCC")->trigger(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        m_tray.clearEvents();
        ControlCenterWindow* cc = shownControlCenter();
        const QRect normalPlace = cc->frameGeometry();
        minimise(cc);
        ASSERT_FALSE(cc->isVisible());
        // While in the tray the settings hold state 1 and the last normal place.
        EXPECT_EQ(storedPlace(), (QList<int>{kLeft, kTop, kWidth, kHeight, 1}));

        way.bringBack(cc, m_tray);
        settle();
        EXPECT_TRUE(QTest::qWaitForWindowActive(cc)); // it has the focus
        EXPECT_TRUE(cc->isVisible());
        EXPECT_EQ(platform::windowState(cc), platform::WindowState::Normal);
        EXPECT_EQ(cc->frameGeometry(), normalPlace);
        EXPECT_EQ(m_tray.events(), (QStringList{kAdded, kRemoved}));
        EXPECT_FALSE(trayIcon(cc)->isInTray());
        delete cc;
        settle();
    }
}

// A later start of the program asks for the window: from the tray, from the
// taskbar or from behind another window it comes back in the normal state where
// it was, with the focus, and a window in the tray leaves it.
TEST_F(TrayTest, ASecondStartBringsTheWindowForwardWhereItWas) {
    const struct {
        const char* name;
        int option;
        bool minimised;
        QStringList trayEvents;
    } cases[] = {
        {"in the tray", -1, true, {kAdded, kRemoved}},
        {"minimised in the taskbar", 0, true, {}},
        {"behind another window", -1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setTrayOption(c.option);
        m_tray.clearEvents();
        ControlCenterWindow* cc = shownControlCenter();
        const QRect normalPlace = cc->frameGeometry();
        QWidget other;
        other.setGeometry(normalPlace.adjusted(20, 20, 20, 20));
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        if (c.minimised)
            minimise(cc);

        cc->ShowInFront();
        settle();
        EXPECT_TRUE(QTest::qWaitForWindowActive(cc));
        EXPECT_TRUE(cc->isVisible());
        EXPECT_EQ(platform::windowState(cc), platform::WindowState::Normal);
        EXPECT_EQ(cc->frameGeometry(), normalPlace);
        EXPECT_EQ(m_tray.events(), c.trayEvents);
        EXPECT_FALSE(trayIcon(cc)->isInTray());
        EXPECT_EQ(storedSetting(Setting::CCWindowState), 0);
        delete cc;
        settle();
    }
}

TEST_F(TrayTest, TheMenuEventShowsTheTrayMenuAtThePointer) {
    ControlCenterWindow* cc = shownControlCenter();
    minimise(cc);
    m_tray.askForMenu(QPoint(300, 200));
    settle();
    EXPECT_TRUE(menuOf(cc, "TrayPopup")->isVisible());
    EXPECT_EQ(menuOf(cc, "TrayPopup")->pos(), QPoint(300, 200));
    EXPECT_FALSE(cc->isVisible()); // the menu does not bring the window back
    menuOf(cc, "TrayPopup")->hide();
}

// The tray menu's Exit takes the icon out before anything is stored or closed,
// then ends as every exit does: the open note saved as open, only the state 1
// stored, the place left as the last normal window had it.
TEST_F(TrayTest, TrayExitRemovesTheIconFirstAndStoresOnlyTheMinimisedState) {
    ControlCenterWindow* cc = shownControlCenter();
    OpenNote({1, 0});
    settle();
    ASSERT_EQ(platform::loadedWindowsOf<NoteWindow>().size(), 1);
    minimise(cc);
    ASSERT_TRUE(trayIcon(cc)->isInTray());
    // Marks that any store write before the removal would overwrite.
    changeStore([](StoreImage& store) {
        store.set(Setting::CCWindowState, 0);
        store.setNoteAttribute({1, 0}, NoteRecord::PadOpen, 0);
    });

    struct AtRemoval {
        int storedState = -9;
        int padOpen = -9;
        int loadedWindows = -9;
    } atRemoval;
    m_tray.onRemove = [&] {
        atRemoval = {storedSetting(Setting::CCWindowState),
                     storedNoteAttribute({1, 0}, NoteRecord::PadOpen),
                     int(platform::loadedWindows().size())};
    };
    menuItem(cc, "mnuTrayExitDederuv")->trigger();
    settle();
    m_tray.onRemove = nullptr;

    EXPECT_EQ(m_tray.events(), (QStringList{kAdded, kRemoved}));
    EXPECT_EQ(atRemoval.storedState, 0);
    EXPECT_EQ(atRemoval.padOpen, 0);
    EXPECT_EQ(atRemoval.loadedWindows, 2);

    EXPECT_TRUE(platform::loadedWindows().isEmpty());
    EXPECT_EQ(storedPlace(), (QList<int>{kLeft, kTop, kWidth, kHeight, 1}));
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadOpen), -1);
}

// Qt tells when a tray comes or goes: a window minimised in the taskbar for want
// of a tray moves into one that appears, and one in the tray comes back to the
// taskbar, minimised, when the tray goes, so it is never hidden with no way back.
TEST_F(TrayTest, ATrayThatComesOrGoesMovesTheMinimisedWindow) {
    m_tray.setAvailable(false);
    ControlCenterWindow* cc = shownControlCenter();
    minimise(cc);
    ASSERT_TRUE(cc->isVisible());

    m_tray.setAvailable(true);
    settle();
    EXPECT_FALSE(cc->isVisible());
    EXPECT_EQ(m_tray.events(), (QStringList{kAdded}));

    m_tray.setAvailable(false);
    settle();
    EXPECT_TRUE(cc->isVisible());
    EXPECT_EQ(platform::windowState(cc), platform::WindowState::Minimized);
    EXPECT_EQ(m_tray.events(), (QStringList{kAdded, kRemoved}));
    EXPECT_FALSE(trayIcon(cc)->isInTray());

    // A tray that appears while the window is normal takes nothing.
    platform::setWindowState(cc, platform::WindowState::Normal);
    settle();
    m_tray.setAvailable(true);
    settle();
    EXPECT_TRUE(cc->isVisible());
    EXPECT_EQ(m_tray.events().size(), 2);
}

// With the option off a tray that appears takes nothing either.
TEST_F(TrayTest, ATrayThatAppearsLeavesTheWindowAloneWithTheOptionOff) {
    setTrayOption(0);
    m_tray.setAvailable(false);
    ControlCenterWindow* cc = shownControlCenter();
    minimise(cc);
    m_tray.setAvailable(true);
    settle();
    EXPECT_TRUE(cc->isVisible());
    EXPECT_TRUE(m_tray.events().isEmpty());
}

} // namespace

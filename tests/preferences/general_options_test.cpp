/*
 * Tests the preferences dialog against a running Control Center: how it opens, what its first page
 * reads from the settings, and what Apply, Done, Escape and Enter do. A typical test starts the
 * program over a prepared settings file, opens the dialog, changes controls directly and applies.
 * It then checks both sides of the result, the values in the file and the state of the Control
 * Center's menus, toolbars, list and tray icon. The dialog reads its settings when it opens, so
 * tests that loop over stored values write the file first and delete the dialog before the next
 * round. The ApplyTrayTest fixture adds a log of the window's show and hide events to follow Apply
 * while the Control Center is minimised.
 */
#include "preferences_fixture.h"

#include "categories/category_dialog.h"
#include "commands/command_map.h"
#include "control_center/control_center_window.h"
#include "platform/colors.h"
#include "platform/loaded_windows.h"
#include "platform/picture_box.h"
#include "platform/screen.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "platform/toolbar.h"
#include "platform/tray_icon.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "preferences/preferences_dialog.h"
#include "preferences/preferences_texts.h"
#include "resources/pictures.h"
#include "store/settings.h"
#include "support/control_center_controls.h"
#include "support/other_computer.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <functional>

using namespace test_support;

namespace Setting = store::Setting;
using test_support::StoreImage;

namespace {

// The settings a check box shows, in the order of the table.
struct Option {
    // Used only in failure messages, to tell which row of the table went wrong.
    const char* name;
    // A pointer to member, so one table serves whichever dialog a test has open.
    QCheckBox* ::PreferencesDialog::*box;
    store::FlagSetting setting;
};
// ApplyStoresEveryOptionAndTheNoteSamplesFont matches its expected values to these rows by index.
// A row added or moved here needs the same change there.
const Option kOptions[] = {
    {"Display Menu System", &::PreferencesDialog::showMenusBox, Setting::ShowMenus},
    {"Use Auto Saving Protection", &::PreferencesDialog::autoSaveBox, Setting::AutoSave},
    {"Redisplay jotlets on Startup", &::PreferencesDialog::redisplayNotesBox,
     Setting::RedisplayNotes},
    {"Display Logo on Startup", &::PreferencesDialog::showLogoBox, Setting::ShowLogo},
    {"Use Tray Icon on Control Center Minimize", &::PreferencesDialog::trayOnMinimizeBox,
     Setting::TrayOnMinimize},
    {"Show Hints in Toolbar", &::PreferencesDialog::toolbarHintsBox, Setting::ToolbarHints},
};

// A settings file that cannot be read or written: a folder in its place.
void blockSettings(const QString& path) {
    // A folder cannot be created where a file of that name exists, so the file goes first.
    // Removing a file that is not there is no error.
    std::filesystem::remove(path.toStdString());
    std::filesystem::create_directory(path.toStdString());
}

// Gives the titles of the menus a user can see, in menu bar order, and an empty list when the bar
// is hidden.
QStringList shownMenus(ControlCenterWindow* cc) {
    QStringList titles;
    // A menu's action can still count as visible while the bar is hidden, so the bar is asked
    // first. The bar also counts as hidden while its window is, so this helper is of use only with
    // the Control Center on the screen.
    if (!cc->menuBar()->isVisible())
        return titles;
    for (const QAction* menu : cc->menuBar()->actions()) {
        if (menu->isVisible())
            titles << menu->text();
    }
    return titles;
}

} // namespace

TEST_F(PreferencesTest, EveryEntryShowsTheOneModelessDialogCentred) {
    start();
    const struct {
        const char* name;
        std::function<void(ControlCenterWindow*)> open;
    } entries[] = {
        {"Setup menu", [](ControlCenterWindow* cc) { menuItem(cc, "mnuFPreferences")->trigger(); }},
        {"pop-up menu", [](ControlCenterWindow* cc) { menuItem(cc, "mnuSetup")->trigger(); }},
        {"toolbar", [](ControlCenterWindow* cc) { pressToolbarButton(cc, "Setup"); }},
        {"tray menu",
         [](ControlCenterWindow* cc) { menuItem(cc, "mnuTrayPreferences")->trigger(); }},
    };
    // The dialog is not closed between entries. From the second entry on, a count of one therefore
    // shows that no further dialog was opened beside the first.
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.name);
        entry.open(m_cc);
        settle();
        const QList<::PreferencesDialog*> open = platform::loadedWindowsOf<::PreferencesDialog>();
        ASSERT_EQ(open.size(), 1);
        ::PreferencesDialog* setup = open.front();
        EXPECT_TRUE(setup->isVisible());
        EXPECT_FALSE(setup->isModal());
        EXPECT_EQ(setup->windowTitle(), "Dederuv Preferences");
        // Half of the space left over goes on each side: on a screen 15360 twips wide, a window of
        // 7000 twips would start at 4180.
        EXPECT_EQ(platform::windowLeftTwips(setup),
                  (platform::screenWidthTwips() - platform::windowWidthTwips(setup)) / 2);
        EXPECT_EQ(platform::windowTopTwips(setup),
                  (platform::screenHeightTwips() - platform::windowHeightTwips(setup)) / 2);
    }
}

TEST_F(PreferencesTest, TheTabsSwitchBetweenTheTwoPages) {
    start();
    ::PreferencesDialog* setup = openPreferences();
    // A new dialog opens on the general page, which showPage counts as page 1.
    EXPECT_TRUE(setup->generalPage->isVisible());
    EXPECT_FALSE(setup->fontsPage->isVisible());
    showPage(setup, 2);
    EXPECT_FALSE(setup->generalPage->isVisible());
    EXPECT_TRUE(setup->fontsPage->isVisible());
    showPage(setup, 1);
    EXPECT_TRUE(setup->generalPage->isVisible());
    EXPECT_FALSE(setup->fontsPage->isVisible());
}

// Only exactly -1 ticks a box; a setting that cannot be read ticks it as well,
// both the ones whose reader falls back to -1 and the ones whose read fails.
TEST_F(PreferencesTest, ABoxIsTickedByMinusOneOrAFailedRead) {
    start();
    const struct {
        const char* name;
        std::optional<int> stored; // none: the settings cannot be read
        bool ticked;
    } cases[] = {
        {"-1", -1, true},
        {"0", 0, false},
        {"1", 1, false},
        {"a failed read", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file or folder at this path, whichever a test has put there, so that each
        // case begins without settings.
        std::filesystem::remove_all(path("CC.pos").toStdString());
        if (c.stored) {
            // The ordinary settings are written first and then all six options get the value under
            // test, so one dialog checks it for every box.
            writeStore(earlierRun());
            changeStore([&](StoreImage& store) {
                for (const Option& option : kOptions)
                    store.set(option.setting, *c.stored);
            });
        } else {
            blockSettings(path("CC.pos"));
        }
        ::PreferencesDialog* setup = openPreferences();
        ASSERT_NE(setup, nullptr);
        for (const Option& option : kOptions)
            EXPECT_EQ((setup->*option.box)->isChecked(), c.ticked) << option.name;
        // There is only one dialog at a time, and it reads the settings as it opens. Without
        // deleting it, the next case would look at boxes filled from the previous one.
        delete setup;
        settle();
    }
}

TEST_F(PreferencesTest, TheToolbarSizeSelectsItsButtonAndNoOtherValueSelectsEither) {
    start();
    // A stored 0 ends up as 2, the large size, just like settings that cannot be read. 3 and -1
    // are taken as they are and match no button, so both expectations are false for them.
    const struct {
        const char* name;
        std::optional<int> stored;
        bool small;
        bool large;
    } cases[] = {
        {"1", 1, true, false},
        {"2", 2, false, true},
        {"0 reads as 2", 0, false, true},
        {"3", 3, false, false},
        {"-1", -1, false, false},
        {"a failed read gives 2", std::nullopt, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(path("CC.pos").toStdString());
        if (c.stored)
            writeStore(earlierRun().set(Setting::ToolbarSize, *c.stored));
        else
            blockSettings(path("CC.pos"));
        ::PreferencesDialog* setup = openPreferences();
        ASSERT_NE(setup, nullptr);
        // Both buttons are looked at in each case, because one being clear does not mean that the
        // other is set.
        EXPECT_EQ(setup->toolbarSizeButtons.value(store::ToolbarSize::Small)->isChecked(), c.small);
        EXPECT_EQ(setup->toolbarSizeButtons.value(store::ToolbarSize::Large)->isChecked(), c.large);
        delete setup;
        settle();
    }
}

TEST_F(PreferencesTest, ApplyStoresEveryOptionAndTheNoteSamplesFont) {
    // Bold and italic differ, so a mix-up of the two would show. 9.75 is 39/4, exact in a float,
    // and can be compared for equality.
    start(earlierRun()
              .set(Setting::DefaultFontName, "DejaVu Serif")
              .set(Setting::DefaultFontSize, 9.75f)
              .set(Setting::DefaultFontBold, -1)
              .set(Setting::DefaultFontItalic, 0));
    ::PreferencesDialog* setup = openPreferences();
    // Every box the other way round from what the first start stored.
    for (const Option& option : kOptions)
        (setup->*option.box)->setChecked(!(setup->*option.box)->isChecked());
    setup->toolbarSizeButtons.value(store::ToolbarSize::Small)->setChecked(true);
    apply(setup);

    // Read back from the file once, after Apply, so all the checks below look at the same state.
    const StoreImage store = stored();
    const std::int16_t expected[] = {0, 0, 0, 0, -1, 0}; // tray was off, the rest on
    for (std::size_t i = 0; i < std::size(kOptions); ++i)
        EXPECT_EQ(store.setting(kOptions[i].setting), expected[i]) << kOptions[i].name;
    EXPECT_EQ(store.setting(Setting::ToolbarSize), 1);
    // The font was not touched in the dialog, so Apply must write back what the note sample was
    // given on opening, including the fraction in the size.
    EXPECT_EQ(store.setting(Setting::DefaultFontName), "DejaVu Serif");
    EXPECT_EQ(store.setting(Setting::DefaultFontSize), 9.75f);
    EXPECT_EQ(store.setting(Setting::DefaultFontBold), -1);
    EXPECT_EQ(store.setting(Setting::DefaultFontItalic), 0);
    EXPECT_TRUE(setup->isVisible()); // Apply leaves the dialog open
}

// A stored yes/no value that is neither -1 nor 0 shows as a clear box (or, for
// the default font's bold and italic, as set): Apply stores what the dialog
// shows, so that the next start does what the user saw when applying.
TEST_F(PreferencesTest, ApplyStoresWhatTheBoxesShowOverAValueTheyCannotShow) {
    // Each value is neither -1 nor 0, up to the largest a 16-bit setting can hold.
    const struct {
        const char* name;
        std::int16_t stored;
    } cases[] = {{"1", 1}, {"2", 2}, {"-2", -2}, {"32767", 32767}};
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changeStore([&](StoreImage& store) {
            for (const Option& option : kOptions)
                store.set(option.setting, c.stored);
            // Here the two kinds of yes/no part ways. A stored 2 leaves the six boxes clear, so
            // Apply writes 0 for them, but it makes the sample bold and italic, so Apply writes -1
            // for those two.
            store.set(Setting::DefaultFontBold, c.stored).set(Setting::DefaultFontItalic, c.stored);
        });
        ::PreferencesDialog* setup = openPreferences();
        ASSERT_NE(setup, nullptr);
        for (const Option& option : kOptions)
            ASSERT_FALSE((setup->*option.box)->isChecked()) << option.name;
        apply(setup);

        // The odd values are replaced without any message to the user.
        EXPECT_EQ(m_boxes.count(), 0);
        const StoreImage store = stored();
        for (const Option& option : kOptions)
            EXPECT_EQ(store.setting(option.setting), 0) << option.name;
        EXPECT_EQ(store.setting(Setting::DefaultFontBold), -1);
        EXPECT_EQ(store.setting(Setting::DefaultFontItalic), -1);
        // The next start shows no splash: the logo setting reads as a plain no.
        EXPECT_EQ(store::ReadSetting(Setting::ShowLogo), store::Flag::Off);
        delete setup;
        settle();
    }
}

TEST_F(PreferencesTest, WithNeitherSizeSelectedApplyStoresAndShowsTheLargeToolbar) {
    // 3 selects neither size button, so Apply has no choice to go by and falls back to 2. The odd
    // value does not outlive the first Apply.
    start(earlierRun().set(Setting::ToolbarSize, 3));
    ::PreferencesDialog* setup = openPreferences();
    apply(setup);
    EXPECT_EQ(storedSetting(Setting::ToolbarSize), 2);
    EXPECT_TRUE(largeToolbar(m_cc)->isVisible());
    EXPECT_FALSE(smallToolbar(m_cc)->isVisible());
}

TEST_F(PreferencesTest, TheMenuBarGoesAndComesBackAtOnce) {
    start();
    // Measured with the menu bar in place, to compare with once the bar has gone and again after
    // it is back.
    const int innerHeight = m_cc->centralWidget()->height();
    ::PreferencesDialog* setup = openPreferences();
    ASSERT_EQ(shownMenus(m_cc), (QStringList{"&File", "&Edit", "&Setup", "&Help"}));

    setup->showMenusBox->setChecked(false);
    apply(setup);
    EXPECT_EQ(shownMenus(m_cc), QStringList{});
    EXPECT_EQ(storedSetting(Setting::ShowMenus), 0);
    // The room of the bar goes to the tab strip and the list at once.
    EXPECT_GT(m_cc->centralWidget()->height(), innerHeight);
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height. With
    // 400 rows, a strip that reaches the lower edge ends at 399.
    EXPECT_EQ(categoryTabs(m_cc)->geometry().bottom(), m_cc->centralWidget()->height() - 1);

    setup->showMenusBox->setChecked(true);
    apply(setup);
    EXPECT_EQ(shownMenus(m_cc), (QStringList{"&File", "&Edit", "&Setup", "&Help"}));
    EXPECT_EQ(storedSetting(Setting::ShowMenus), -1);
    // The height must return exactly, or switching the bar off and on would shift the layout a
    // little each time.
    EXPECT_EQ(m_cc->centralWidget()->height(), innerHeight);
    // The pop-up menu also belongs to the window but is not meant for the bar. Bringing the menus
    // back must not reveal it along with the others.
    EXPECT_FALSE(menuOf(m_cc, "Popup")->menuAction()->isVisible());
}

TEST_F(PreferencesTest, SmallIconsShowTheSmallToolbarWithTheTabsRightBelowIt) {
    start();
    ::PreferencesDialog* setup = openPreferences();
    setup->toolbarSizeButtons.value(store::ToolbarSize::Small)->setChecked(true);
    setup->toolbarHintsBox->setChecked(false);
    apply(setup);
    EXPECT_TRUE(smallToolbar(m_cc)->isVisible());
    EXPECT_FALSE(largeToolbar(m_cc)->isVisible());
    EXPECT_FALSE(smallToolbar(m_cc)->showTips());
    // With hints off the button gives no tip text at all. The same button on the large toolbar
    // gives its name once hints are on again.
    EXPECT_EQ(smallToolbar(m_cc)->shownToolTip("New"), QString());
    // At 15 twips to a pixel 390 twips are exactly 26 pixels, so this distance can be compared in
    // twips. The large toolbar's 633 would be 42.2 pixels, which is why that check is made in
    // pixels.
    EXPECT_EQ(platform::toTwipsY(categoryTabs(m_cc)->y()),
              platform::toTwipsY(smallToolbar(m_cc)->y()) + 390);
    // Hidden until now, the small toolbar shows its own pictures.
    const struct {
        const char* key;
        resources::ToolbarImage image;
    } buttons[] = {{"Open", resources::ToolbarImage::Open},
                   {"Rename", resources::ToolbarImage::Rename},
                   {"Delete", resources::ToolbarImage::Delete}};
    for (const auto& b : buttons) {
        const QAction* button = smallToolbar(m_cc)->buttonAction(b.key);
        ASSERT_NE(button, nullptr) << b.key;
        // The pictures are compared as images, because pixmaps cannot be compared by content
        // directly.
        EXPECT_EQ(button->icon().pixmap(QSize(16, 16)).toImage(),
                  resources::toolbarImage(b.image, 16).toImage())
            << b.key;
    }

    // The dialog stays open after Apply, so the way back to the large toolbar is tested from the
    // same one.
    setup->toolbarSizeButtons.value(store::ToolbarSize::Large)->setChecked(true);
    setup->toolbarHintsBox->setChecked(true);
    apply(setup);
    EXPECT_TRUE(largeToolbar(m_cc)->isVisible());
    EXPECT_FALSE(smallToolbar(m_cc)->isVisible());
    EXPECT_EQ(largeToolbar(m_cc)->shownToolTip("New"), "New");
    // 633 twips, as near as the screen's pixels come.
    EXPECT_EQ(categoryTabs(m_cc)->y(), largeToolbar(m_cc)->y() + platform::toPixelsY(633));
}

TEST_F(PreferencesTest, ApplyGivesTheListTheTargetsColours) {
    start();
    ::PreferencesDialog* setup = openPreferences();
    // Set directly on the targets, without a drag, so this test depends on Apply alone. With red
    // in the lowest byte the two values are a dark blue and a cyan.
    setup->listBackColorTarget->setColor(0x00400000);
    setup->listForeColorTarget->setColor(0x00FFFF00);
    apply(setup);
    EXPECT_EQ(platform::backColor(noteList(m_cc)), 0x00400000u);
    EXPECT_EQ(platform::foreColor(noteList(m_cc)), 0x00FFFF00u);
    EXPECT_EQ(storedSetting(Setting::ListBackColor), 0x00400000u);
    EXPECT_EQ(storedSetting(Setting::ListForeColor), 0x00FFFF00u);
}

// The first start stores the desktop's window colours as system colour values;
// applied unchanged they go back as the same values, not as what they look like.
TEST_F(PreferencesTest, SystemColoursAreStoredBackAsTheyWere) {
    start();
    ::PreferencesDialog* setup = openPreferences();
    // Nothing is changed before this, so whatever Apply writes comes from the dialog's own reading
    // of the settings.
    apply(setup);
    const StoreImage store = stored();
    // The set top bit marks a system colour value. If the dialog turned it into the colour it
    // currently looks like, the bit would be lost and the setting would no longer follow the
    // desktop.
    EXPECT_EQ(store.setting(Setting::ListForeColor), 0x80000008u);
    EXPECT_EQ(store.setting(Setting::ListBackColor), 0x80000005u);
    EXPECT_EQ(store.setting(Setting::DefaultForeColor), 0x80000008u);
    EXPECT_EQ(store.setting(Setting::DefaultBackColor), 0x80000005u);
}

TEST_F(PreferencesTest, DoneAppliesAndCloses) {
    start();
    ::PreferencesDialog* setup = openPreferences();
    // The first start stored this option as on, so a 0 in the settings afterwards can only come
    // from Done having applied.
    setup->autoSaveBox->setChecked(false);
    QTest::mouseClick(setup->doneButton, Qt::LeftButton);
    // Closing may finish only when pending events are handled, so they are run before the loaded
    // windows are counted.
    settle();
    EXPECT_EQ(storedSetting(Setting::AutoSave), 0);
    EXPECT_TRUE(platform::loadedWindowsOf<::PreferencesDialog>().isEmpty());
}

// One message for a failed Apply, however many of its writes fail; the Control
// Center keeps what it showed, and Done keeps the dialog with the choices.
TEST_F(PreferencesTest, SettingsThatCannotBeWrittenAreReportedAndNotApplied) {
    start();
    ::PreferencesDialog* setup = openPreferences();
    // Blocked only now that the dialog is open: it has read good settings, and it is the writing
    // that fails.
    blockSettings(path("CC.pos"));
    // Three changes of different kinds are pending, so three places in the Control Center can show
    // whether any of them got through.
    setup->showMenusBox->setChecked(false);
    setup->toolbarSizeButtons.value(store::ToolbarSize::Small)->setChecked(true);
    setup->listBackColorTarget->setColor(0x000000FF);
    apply(setup);

    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_EQ(m_boxes.last().text, kPreferencesNotStored);
    EXPECT_EQ(m_boxes.last().title, "Dederuv");
    // Menus, toolbar and list colour are all as before. What could not be stored is not put into
    // force either, so the screen and the settings do not drift apart.
    EXPECT_EQ(shownMenus(m_cc), (QStringList{"&File", "&Edit", "&Setup", "&Help"}));
    EXPECT_TRUE(largeToolbar(m_cc)->isVisible());
    EXPECT_EQ(platform::backColor(noteList(m_cc)), 0x80000005u);

    // Done applies again and fails again, which brings the second message, and then does not
    // close.
    QTest::mouseClick(setup->doneButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(m_boxes.count(), 2);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_FALSE(setup->showMenusBox->isChecked());
}

TEST_F(PreferencesTest, CategoriesOpensTheCategoryDialogBesideIt) {
    start();
    ::PreferencesDialog* setup = openPreferences();
    QTest::mouseClick(setup->categoriesButton, Qt::LeftButton);
    settle();
    const QList<CategoryDialog*> opened = platform::loadedWindowsOf<CategoryDialog>();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.front()->isVisible());
    // Both dialogs are modeless and stay open side by side, so the preferences remain usable while
    // categories are edited.
    EXPECT_FALSE(opened.front()->isModal());
    EXPECT_TRUE(setup->isVisible());
}

// Escape closes the dialog without applying from some controls and does
// nothing on the others.
TEST_F(PreferencesTest, EscapeClosesFromSomeControlsOnly) {
    start();
    // The answer follows the single control and not its kind: the logo box closes the dialog while
    // the menu system box does not. A new control needs a row of its own here.
    const struct {
        const char* name;
        int page;
        std::function<QWidget*(::PreferencesDialog*)> control;
        bool closes;
    } cases[] = {
        {"tab strip", 1, [](::PreferencesDialog* s) { return s->pageTabs; }, true},
        {"Apply", 1, [](::PreferencesDialog* s) { return s->applyButton; }, true},
        {"Auto Saving", 1, [](::PreferencesDialog* s) { return s->autoSaveBox; }, true},
        {"Redisplay", 1, [](::PreferencesDialog* s) { return s->redisplayNotesBox; }, true},
        {"Logo", 1, [](::PreferencesDialog* s) { return s->showLogoBox; }, true},
        {"Menu System", 1, [](::PreferencesDialog* s) { return s->showMenusBox; }, false},
        {"Tray Icon", 1, [](::PreferencesDialog* s) { return s->trayOnMinimizeBox; }, false},
        {"Hints", 1, [](::PreferencesDialog* s) { return s->toolbarHintsBox; }, false},
        {"Small Icons", 1,
         [](::PreferencesDialog* s) {
             return s->toolbarSizeButtons.value(store::ToolbarSize::Small);
         },
         false},
        {"Large Icons", 1,
         [](::PreferencesDialog* s) {
             return s->toolbarSizeButtons.value(store::ToolbarSize::Large);
         },
         false},
        {"Categories...", 1, [](::PreferencesDialog* s) { return s->categoriesButton; }, false},
        {"Done", 1, [](::PreferencesDialog* s) { return s->doneButton; }, false},
        {"Font Size and Style", 2, [](::PreferencesDialog* s) { return s->fontButton; }, true},
        {"list sample", 2, [](::PreferencesDialog* s) { return s->listSample; }, true},
        {"note sample", 2, [](::PreferencesDialog* s) { return s->noteSample; }, true},
        {"a colour target", 2, [](::PreferencesDialog* s) { return s->noteForeColorTarget; }, true},
        {"a swatch", 2, [](::PreferencesDialog* s) { return s->swatches.value(18); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::PreferencesDialog* setup = openPreferences();
        ASSERT_NE(setup, nullptr);
        // If Escape applied, the stored option would turn from -1 to 0, which the check after the
        // key press would catch.
        setup->autoSaveBox->setChecked(false); // unapplied
        // A widget on a hidden page cannot take the focus, so the page comes to the front before
        // the control is chosen.
        showPage(setup, c.page);
        setup->activateWindow();
        // Qt reports no focus widget until the window is active, so the key press below would have
        // nowhere to go without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(setup));
        QWidget* control = c.control(setup);
        control->setFocus();
        // Sent to whatever holds the focus, as a real key press would be. That can be a different
        // widget if the control passes its focus on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(platform::loadedWindowsOf<::PreferencesDialog>().isEmpty(), c.closes);
        EXPECT_EQ(storedSetting(Setting::AutoSave), -1); // nothing applied
        // Looked up by caption and not through setup, which may no longer exist once Escape has
        // closed the dialog. If none is found, deleting a null pointer does nothing.
        delete platform::findLoadedWindow<::PreferencesDialog>(kSetupCaption);
        settle();
    }
}

TEST_F(PreferencesTest, EnterRunsApplyExceptOnAnotherButton) {
    start();
    const struct {
        const char* name;
        int page;
        std::function<QWidget*(::PreferencesDialog*)> control;
        bool applies;
    } cases[] = {
        {"a check box", 1, [](::PreferencesDialog* s) { return s->showMenusBox; }, true},
        {"the tab strip", 1, [](::PreferencesDialog* s) { return s->pageTabs; }, true},
        {"the note sample", 2, [](::PreferencesDialog* s) { return s->noteSample; }, true},
        {"a swatch", 2, [](::PreferencesDialog* s) { return s->swatches.value(0); }, true},
        {"Categories...", 1, [](::PreferencesDialog* s) { return s->categoriesButton; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have stored the auto save option as 0. Writing the settings afresh
        // puts it back to -1, so each case can tell whether Enter applied.
        writeStore(earlierRun());
        ::PreferencesDialog* setup = openPreferences();
        ASSERT_NE(setup, nullptr);
        setup->autoSaveBox->setChecked(false);
        showPage(setup, c.page);
        setup->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(setup));
        c.control(setup)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        // The box was cleared above, so an Apply leaves 0. On the Categories... button Enter must
        // not apply, and the -1 stays.
        EXPECT_EQ(storedSetting(Setting::AutoSave), c.applies ? 0 : -1);
        // Enter on Categories... may open a further window, so everything but the Control Center
        // is closed before the next case, not just the preferences.
        for (QWidget* window : platform::loadedWindows()) {
            if (window != m_cc)
                delete window;
        }
        settle();
    }
}

// The tray option while applying: a Control Center in the tray is shown while
// the preferences are applied and goes back, or stays on the screen once the
// option is off; a minimised one in the taskbar goes into the tray.
class ApplyTrayTest : public PreferencesTest {
protected:
    void SetUp() override {
        PreferencesTest::SetUp();
        // The option is on before the program starts, so minimising sends the Control Center to
        // the tray unless a test switches it off first.
        start(earlierRun().set(Setting::TrayOnMinimize, -1));
        // Possible only after start(), which creates the Control Center.
        m_cc->installEventFilter(&m_shows);
    }

    // Where the window ends up depends on the option as stored at that time: in the tray when it
    // is on, in the taskbar when it is off.
    void minimise() {
        platform::setWindowState(m_cc, platform::WindowState::Minimized);
        settle();
    }

    // Keeps the order of the window's shows and hides, so that a brief appearance during Apply is
    // noticed even though the window ends up hidden again.
    struct ShowRecorder : QObject {
        QStringList events;
        bool eventFilter(QObject*, QEvent* event) override {
            // What the program does, not the window system's echo of it.
            if (event->spontaneous())
                return false;
            if (event->type() == QEvent::Show)
                events << "show";
            else if (event->type() == QEvent::Hide)
                events << "hide";
            // Returning false lets the event go on to the window, so recording it does not change
            // what happens.
            return false;
        }
    } m_shows;
};

TEST_F(ApplyTrayTest, FromTheTrayTheControlCenterShowsWhileApplyingAndGoesBack) {
    minimise();
    ASSERT_TRUE(trayIcon(m_cc)->isInTray());
    // Both logs are cleared after minimising but before the dialog is opened. The single show and
    // hide expected below therefore also prove that opening the dialog did not bring the window
    // up.
    m_tray.clearEvents();
    m_shows.events.clear();
    menuItem(m_cc, "mnuTrayPreferences")->trigger();
    settle();
    ::PreferencesDialog* setup = platform::findLoadedWindow<::PreferencesDialog>(kSetupCaption);
    ASSERT_NE(setup, nullptr);
    EXPECT_FALSE(m_cc->isVisible()); // opening it leaves the Control Center in the tray

    apply(setup);
    EXPECT_EQ(m_shows.events, (QStringList{"show", "hide"}));
    EXPECT_FALSE(m_cc->isVisible());
    EXPECT_EQ(platform::windowState(m_cc), platform::WindowState::Minimized);
    EXPECT_TRUE(trayIcon(m_cc)->isInTray());
    EXPECT_EQ(m_tray.events(), QStringList{}); // the icon stayed in the tray throughout
    // The brief appearance leaves no trace in the settings: the window is still stored as
    // minimised, and its stored top is still kTop.
    EXPECT_EQ(storedSetting(Setting::CCWindowState), 1);
    EXPECT_EQ(storedSetting(Setting::CCTop), kTop);
}

TEST_F(ApplyTrayTest, SwitchingTheOptionOffInTheTrayLeavesTheControlCenterOnTheScreen) {
    minimise();
    m_tray.clearEvents();
    menuItem(m_cc, "mnuTrayPreferences")->trigger();
    settle();
    ::PreferencesDialog* setup = platform::findLoadedWindow<::PreferencesDialog>(kSetupCaption);
    ASSERT_NE(setup, nullptr);
    setup->trayOnMinimizeBox->setChecked(false);

    // The wait cursor is on both windows while the preferences are applied.
    bool waiting = false;
    // The icon is removed in the middle of Apply, so this callback is the one moment at which the
    // test can look at the cursors while the work is going on.
    m_tray.onRemove = [&] {
        waiting =
            m_cc->cursor().shape() == Qt::WaitCursor && setup->cursor().shape() == Qt::WaitCursor;
    };
    apply(setup);
    // The callback refers to local variables of this test, so it must not stay registered after
    // they are gone.
    m_tray.onRemove = nullptr;

    EXPECT_TRUE(waiting);
    EXPECT_EQ(m_tray.events(), QStringList{"remove Dederuv '95"});
    EXPECT_TRUE(m_cc->isVisible());
    // The window comes back at its normal size; showing it while still minimised would not be
    // enough. The wait cursors have to be gone by then as well.
    EXPECT_EQ(platform::windowState(m_cc), platform::WindowState::Normal);
    EXPECT_EQ(m_cc->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(setup->cursor().shape(), Qt::ArrowCursor);
    // Minimised now, it stays in the taskbar.
    minimise();
    // Qt counts a window minimised to the taskbar as visible, and only the move to the tray hides
    // it. That is how these tests tell the two apart.
    EXPECT_TRUE(m_cc->isVisible());
    EXPECT_FALSE(trayIcon(m_cc)->isInTray());
}

TEST_F(ApplyTrayTest, SwitchingTheOptionOnSendsAMinimisedControlCenterToTheTray) {
    // Switched off before minimising, because the stored option decides at that moment between the
    // taskbar and the tray.
    changeStore([](StoreImage& store) { store.set(Setting::TrayOnMinimize, 0); });
    minimise();
    ASSERT_TRUE(m_cc->isVisible()); // minimised in the taskbar
    ::PreferencesDialog* setup = openPreferences();
    ASSERT_FALSE(setup->trayOnMinimizeBox->isChecked());
    setup->trayOnMinimizeBox->setChecked(true);
    // Cleared just before Apply, so the one event expected is the icon that Apply adds for a
    // window that was already minimised.
    m_tray.clearEvents();
    apply(setup);
    EXPECT_FALSE(m_cc->isVisible());
    EXPECT_EQ(m_tray.events(), QStringList{"add Dederuv '95"});
}

// Switched on by another computer while the user changed something else, the
// option as the settings now hold it is the one put into force.
TEST_F(ApplyTrayTest, TheOptionSwitchedOnElsewhereSendsAMinimisedControlCenterToTheTray) {
    changeStore([](StoreImage& store) { store.set(Setting::TrayOnMinimize, 0); });
    minimise();
    ASSERT_TRUE(m_cc->isVisible());
    ::PreferencesDialog* setup = openPreferences();
    ASSERT_FALSE(setup->trayOnMinimizeBox->isChecked());
    // The dialog is already open, so its box still shows the option as off while the settings now
    // say on.
    changeAsOtherComputer(m_folder.path(),
                          [](StoreImage& store) { store.set(Setting::TrayOnMinimize, -1); });
    // The user touches only this box. The tray box is still clear, yet Apply must neither write
    // that back over the newer -1 nor go by it when deciding where the Control Center belongs.
    setup->toolbarHintsBox->setChecked(false);
    m_tray.clearEvents();
    apply(setup);
    EXPECT_EQ(storedSetting(Setting::TrayOnMinimize), -1);
    EXPECT_FALSE(m_cc->isVisible());
    EXPECT_EQ(m_tray.events(), QStringList{"add Dederuv '95"});
}

TEST_F(ApplyTrayTest, ANormalControlCenterStaysWhereItIs) {
    ::PreferencesDialog* setup = openPreferences();
    m_tray.clearEvents();
    // Cleared after the dialog has opened, so only what Apply does is recorded.
    m_shows.events.clear();
    apply(setup);
    EXPECT_TRUE(m_cc->isVisible());
    EXPECT_EQ(platform::windowState(m_cc), platform::WindowState::Normal);
    EXPECT_EQ(m_tray.events(), QStringList{});
    // The show and hide around applying are only for a Control Center in the tray. One that is
    // already on the screen must not flicker.
    EXPECT_EQ(m_shows.events, QStringList{});
}

/*
 * Starts a Control Center from a written store image and drives the preferences dialog through
 * menu, tabs and button. A test calls start() first, because openPreferences() triggers a menu
 * item of the window held in m_cc. The dialog it finds is then handed to showPage() and apply(),
 * which keep no state.
 */
#include "preferences_fixture.h"

#include "categories/category_commands.h"
#include "control_center/control_center_commands.h"
#include "control_center/control_center_window.h"
#include "notes/note_commands.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/twips.h"
#include "preferences/preferences_commands.h"
#include "preferences/preferences_dialog.h"
#include "preferences/preferences_texts.h"
#include "store/settings.h"
#include "support/control_center_controls.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

using namespace test_support;

namespace Setting = store::Setting;
using test_support::StoreImage;

StoreImage PreferencesTest::earlierRun() {
    return StoreImage()
        .set(Setting::CCTop, kTop)
        .set(Setting::CCLeft, kLeft)
        .set(Setting::CCWidth, kWidth)
        .set(Setting::CCHeight, kHeight)
        .set(Setting::TrayOnMinimize, 0);
}

void PreferencesTest::start(const StoreImage& image) {
    // Written before the window is constructed, so that nothing the set-up below reads from the
    // store predates this image.
    writeStore(image);
    m_cc = new ControlCenterWindow;
    registerControlCenterCommands(*m_cc);
    registerNoteCommands(*m_cc);
    registerCategoryCommands(*m_cc);
    registerPreferencesCommands(*m_cc);
    connectControlCenter(*m_cc);
    m_cc->ApplyListColors();
    m_cc->ApplyMenus();
    m_cc->ApplyToolbar();
    // The rectangle comes from the constants, whatever the image holds: left 1200, top 900, 6345
    // by 4000 twips.
    platform::setWindowRectTwips(m_cc, {kLeft, kTop, kWidth, kHeight});
    m_cc->show();
    categoryTabs(m_cc)->selectTab(1);
    m_cc->LayoutControlCenter();
    settle();
}

::PreferencesDialog* PreferencesTest::openPreferences() {
    menuItem(m_cc, "mnuFPreferences")->trigger();
    settle();
    return platform::findLoadedWindow<::PreferencesDialog>(kSetupCaption);
}

void PreferencesTest::showPage(::PreferencesDialog* setup, int tab) {
    setup->pageTabs->selectTab(tab);
    settle();
}

void PreferencesTest::apply(::PreferencesDialog* setup) {
    QTest::mouseClick(setup->applyButton, Qt::LeftButton);
    settle();
}

#include "preferences_fixture.h"

#include "categories/category_commands.h"
#include "control_center/cc.h"
#include "control_center/cc_commands.h"
#include "notes/note_commands.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/twips.h"
#include "preferences/preferences_commands.h"
#include "preferences/preferences_texts.h"
#include "preferences/setup.h"
#include "store/settings.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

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
    writeStore(image);
    registerControlCenterCommands();
    registerNoteCommands();
    registerCategoryCommands();
    registerPreferencesCommands();
    m_cc = new CC;
    connectControlCenter(m_cc);
    m_cc->ApplyListColors();
    m_cc->ApplyMenus();
    m_cc->ApplyToolbar();
    platform::setWindowRectTwips(m_cc, {kLeft, kTop, kWidth, kHeight});
    m_cc->show();
    m_cc->Category->selectTab(1);
    m_cc->LayoutControlCenter();
    settle();
}

::Setup* PreferencesTest::openPreferences() {
    m_cc->mnuFPreferences->trigger();
    settle();
    return platform::findLoadedWindow<::Setup>(kSetupCaption);
}

void PreferencesTest::showPage(::Setup* setup, int tab) {
    setup->DederuvSetup->selectTab(tab);
    settle();
}

void PreferencesTest::apply(::Setup* setup) {
    QTest::mouseClick(setup->Command2, Qt::LeftButton);
    settle();
}

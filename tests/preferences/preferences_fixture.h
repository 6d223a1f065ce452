#pragma once

#include "support/window_test.h"

class ControlCenterWindow;
class PreferencesDialog;

// A Control Center on screen, set up from the store as start-up sets it up (list
// colours, menus, toolbar), with every command of the program registered.
class PreferencesTest : public WindowTest {
protected:
    // The store of an earlier run: the first start's settings (system colours),
    // the tray option off, the Control Center at a known place.
    static test_support::StoreImage earlierRun();

    void start(const test_support::StoreImage& image = earlierRun());
    // The preferences dialog as the Setup menu opens it.
    ::PreferencesDialog* openPreferences();
    static void showPage(::PreferencesDialog* setup, int tab);
    static void apply(::PreferencesDialog* setup);

    static constexpr int kTop = 900;
    static constexpr int kLeft = 1200;
    static constexpr int kWidth = 6345;
    static constexpr int kHeight = 4000;

    ControlCenterWindow* m_cc = nullptr;
};

#include "apply_preferences.h"

#include "control_center/control_center.h"
#include "control_center/program_texts.h"
#include "platform/message_box.h"
#include "platform/window_state.h"
#include "preferences/preferences_texts.h"
#include "store/guarded.h"
#include "store/store_error.h"

#include <QCoreApplication>
#include <QCursor>
#include <QWidget>

namespace {

bool storePreferences(const Preferences& chosen) {
    try {
        store::WriteListColors(chosen.listColors);
        store::WriteDefaultColors(chosen.defaultColors);
        store::WriteOptions(chosen.options);
        return true;
    } catch (const store::StoreError&) {
        platform::messageBox(kPreferencesNotStored, kProgramTitle, platform::Buttons::Ok,
                             platform::Icon::Exclamation);
        return false;
    }
}

// The settings as they now are, put into force; each step goes on past a
// failing one.
void putIntoForce(ControlCenter* cc, const Preferences& chosen) {
    cc->ApplyMenus();
    cc->ApplyListColors();
    store::tryStep([&] { cc->applyTrayOption(chosen.options.trayOnMinimize); });
    store::tryStep([cc] { cc->ApplyToolbar(); });
    cc->LayoutControlCenter();
}

} // namespace

bool ApplyPreferences(ControlCenter* cc, const Preferences& chosen, QWidget* dialog) {
    dialog->setCursor(Qt::WaitCursor);
    if (cc)
        cc->setCursor(Qt::WaitCursor);

    // Opened from the tray menu, the Control Center is hidden in the tray: it is
    // shown while the preferences are applied to it.
    const bool wasInTray = cc && !cc->isVisible();
    if (wasInTray)
        cc->ShowNormal();
    QCoreApplication::processEvents();

    const bool stored = storePreferences(chosen);
    if (stored && cc)
        putIntoForce(cc, chosen);

    // Back to the tray by the way the user sends it there: minimising stores the
    // state and hides the window into the tray. With the tray option switched
    // off it stays on the screen, since a hidden window without an icon could
    // not be brought back.
    if (wasInTray && (!stored || chosen.options.trayOnMinimize))
        platform::setWindowState(cc, platform::WindowState::Minimized);

    if (cc)
        cc->unsetCursor();
    dialog->unsetCursor();
    return stored;
}

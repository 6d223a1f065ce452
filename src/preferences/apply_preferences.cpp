#include "apply_preferences.h"

#include "commands/control_center.h"
#include "commands/program_texts.h"
#include "platform/message_box.h"
#include "platform/window_state.h"
#include "preferences/preferences_texts.h"
#include "store/guarded.h"
#include "store/settings_update.h"
#include "store/store_error.h"

#include <QCoreApplication>
#include <QCursor>
#include <QWidget>

#include <bit>
#include <cstdint>
#include <type_traits>

namespace {

// A value the controls could not show is still as the dialog read it: no other
// computer stored one since, so the controls' value stands for it.
template <typename Setting, typename Value>
bool stillAsRead(Setting setting, const std::optional<Value>& read) {
    if (!read)
        return false;
    bool same = false;
    store::tryStep([&] {
        const Value now = store::ReadSetting(setting);
        // Compared as stored, so that a stored NaN is found again.
        if constexpr (std::is_floating_point_v<Value>)
            same = std::bit_cast<std::uint32_t>(now) == std::bit_cast<std::uint32_t>(*read);
        else
            same = now == *read;
    });
    return same;
}

std::optional<store::Flag> unshownFlag(const UnshownValues& unshown, store::FlagSetting setting) {
    const auto found = unshown.flags.find(setting.record);
    return found == unshown.flags.end() ? std::nullopt : std::optional(found->second);
}

// The records of the preferences that differ from what the dialog showed, and
// of those it could not show that nobody stored meanwhile.
store::SettingsUpdate changedSettings(const PreferencesChoice& choice) {
    using namespace store;
    const Preferences& was = choice.shown;
    const Preferences& now = choice.chosen;
    const UnshownValues& unshown = choice.unshown;
    SettingsUpdate update;
    const auto color = [&update](ColorSetting setting, Color before, Color after) {
        if (after != before)
            update.set(setting, after);
    };
    const auto flag = [&](FlagSetting setting, bool before, bool after) {
        if (after != before || stillAsRead(setting, unshownFlag(unshown, setting)))
            update.set(setting, flagOf(after));
    };
    color(Setting::ListForeColor, was.listColors.fore, now.listColors.fore);
    color(Setting::ListBackColor, was.listColors.back, now.listColors.back);
    color(Setting::DefaultForeColor, was.defaultColors.fore, now.defaultColors.fore);
    color(Setting::DefaultBackColor, was.defaultColors.back, now.defaultColors.back);
    const Options& o = was.options;
    const Options& n = now.options;
    flag(Setting::AutoSave, o.autoSave, n.autoSave);
    flag(Setting::ShowLogo, o.showLogo, n.showLogo);
    flag(Setting::RedisplayNotes, o.redisplayNotes, n.redisplayNotes);
    flag(Setting::ShowMenus, o.showMenus, n.showMenus);
    flag(Setting::TrayOnMinimize, o.trayOnMinimize, n.trayOnMinimize);
    if (n.toolbarSize != o.toolbarSize || stillAsRead(Setting::ToolbarSize, unshown.toolbarSize))
        update.set(Setting::ToolbarSize, n.toolbarSize);
    flag(Setting::ToolbarHints, o.toolbarHints, n.toolbarHints);
    flag(Setting::DefaultFontBold, o.fontBold, n.fontBold);
    flag(Setting::DefaultFontItalic, o.fontItalic, n.fontItalic);
    if (n.fontSize != o.fontSize || stillAsRead(Setting::DefaultFontSize, unshown.fontSize))
        update.set(Setting::DefaultFontSize, n.fontSize);
    if (n.fontName != o.fontName)
        update.set(Setting::DefaultFontName, n.fontName);
    return update;
}

bool storePreferences(const PreferencesChoice& choice) {
    try {
        changedSettings(choice).write();
        return true;
    } catch (const store::StoreError&) {
        platform::messageBox(kPreferencesNotStored, kProgramTitle, platform::Buttons::Ok,
                             platform::Icon::Exclamation);
        return false;
    }
}

// The tray option as the settings now hold it: the user's choice, or what
// another computer stored when the user left the option as it was.
bool trayOptionNow(const PreferencesChoice& choice) {
    bool on = choice.chosen.options.trayOnMinimize;
    if (on == choice.shown.options.trayOnMinimize)
        store::tryStep(
            [&] { on = store::ReadSetting(store::Setting::TrayOnMinimize) != store::Flag::Off; });
    return on;
}

// The settings as they now are, put into force; each step goes on past a
// failing one.
void putIntoForce(ControlCenter* cc, bool trayOnMinimize) {
    cc->ApplyMenus();
    cc->ApplyListColors();
    store::tryStep([&] { cc->applyTrayOption(trayOnMinimize); });
    store::tryStep([cc] { cc->ApplyToolbar(); });
    cc->LayoutControlCenter();
}

} // namespace

bool ApplyPreferences(ControlCenter* cc, const PreferencesChoice& choice, QWidget* dialog) {
    dialog->setCursor(Qt::WaitCursor);
    if (cc)
        cc->setCursor(Qt::WaitCursor);

    // Opened from the tray menu, the Control Center is hidden in the tray: it is
    // shown while the preferences are applied to it.
    const bool wasInTray = cc && !cc->isVisible();
    if (wasInTray)
        cc->ShowNormal();
    QCoreApplication::processEvents();

    const bool stored = storePreferences(choice);
    const bool trayOnMinimize = stored && trayOptionNow(choice);
    if (stored && cc)
        putIntoForce(cc, trayOnMinimize);

    // Back to the tray by the way the user sends it there: minimising stores the
    // state and hides the window into the tray. With the tray option switched
    // off it stays on the screen, since a hidden window without an icon could
    // not be brought back.
    if (wasInTray && (!stored || trayOnMinimize))
        platform::setWindowState(cc, platform::WindowState::Minimized);

    if (cc)
        cc->unsetCursor();
    dialog->unsetCursor();
    return stored;
}

/*
 * Reads the stored settings the Control Center shows and puts them into force there.
 * ReadShownSettings returns a snapshot that can be compared with another; ApplyShownSettings takes
 * no snapshot and reads the tray option itself.
 */
#include "shown_settings.h"

#include "commands/control_center.h"
#include "store/guarded.h"

std::optional<ShownSettings> ReadShownSettings() {
    using namespace store;
    ShownSettings shown;
    // The reads share one step: if one fails, the result is empty instead of a mixture of stored
    // values and defaults.
    const bool read = tryStep([&] {
        shown = {.listFore = ReadSetting(Setting::ListForeColor),
                 .listBack = ReadSetting(Setting::ListBackColor),
                 .showMenus = ReadSetting(Setting::ShowMenus),
                 .trayOnMinimize = ReadSetting(Setting::TrayOnMinimize),
                 .toolbarSize = ReadSetting(Setting::ToolbarSize),
                 .toolbarHints = ReadSetting(Setting::ToolbarHints)};
    });
    return read ? std::optional(shown) : std::nullopt;
}

void ApplyShownSettings(ControlCenter& controlCenter) {
    using namespace store;
    tryStep([&] { controlCenter.ApplyMenus(); });
    tryStep([&] { controlCenter.ApplyListColors(); });
    tryStep(
        [&] { controlCenter.applyTrayOption(ReadSetting(Setting::TrayOnMinimize) != Flag::Off); });
    tryStep([&] { controlCenter.ApplyToolbar(); });
    controlCenter.LayoutControlCenter();
}

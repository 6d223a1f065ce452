#pragma once

#include "store/color.h"
#include "store/flag.h"
#include "store/settings.h"

#include <optional>

class ControlCenter;

// The settings the Control Center shows: its list's colours, the menu bar, the
// tray option and the toolbar. Another computer's preferences reach them by
// way of the settings file, a sync engine's or a conflict copy's merge.
struct ShownSettings {
    store::Color listFore = 0;
    store::Color listBack = 0;
    store::Flag showMenus = store::Flag::Off;
    store::Flag trayOnMinimize = store::Flag::Off;
    store::ToolbarSize toolbarSize = store::ToolbarSize::Large;
    store::Flag toolbarHints = store::Flag::Off;
    bool operator==(const ShownSettings&) const = default;
};

// What the settings file holds now; nothing when it cannot be read.
std::optional<ShownSettings> ReadShownSettings();

// Puts the stored settings into force in the Control Center, as Apply in the
// preferences does; each step goes on past a failing one.
void ApplyShownSettings(ControlCenter& controlCenter);

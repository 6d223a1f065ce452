#pragma once

#include "store/color.h"
#include "store/settings.h"

#include <map>
#include <optional>

class ControlCenter;
class QWidget;

// Every preference of the dialog's two pages, as Apply and Done store them.
struct Preferences {
    store::ColorPair listColors;
    store::ColorPair defaultColors;
    store::Options options;
};

// Stored values the dialog's controls cannot show, as the dialog read them: a
// yes/no record holding neither -1 nor 0 (its box shows clear), a toolbar size
// neither button stands for, a font size that is no size. What the controls
// show instead is what Apply stores for them, as if the user had chosen it.
struct UnshownValues {
    std::map<int, store::Flag> flags; // by record number
    std::optional<store::ToolbarSize> toolbarSize;
    std::optional<float> fontSize;
};

// What the dialog showed when it read the settings, and what its controls hold
// now: the preferences the user changed are the ones that differ, together with
// the ones whose stored value the controls could not show.
struct PreferencesChoice {
    Preferences shown;
    Preferences chosen;
    UnshownValues unshown;
};

// Writes the preferences the user changed to the settings, and no other: a
// setting another computer changed meanwhile (the program folder kept alike by
// a sync engine) stays as that computer left it, unless the user changed that
// same one. A record whose stored value the controls could not show is stored
// as they show it, unless another computer changed it since the dialog read it.
// Then puts the display ones, as the settings now hold them, into
// force in the Control Center: its menu bar, its list's colours, the tray icon,
// the toolbar and the layout under it. A Control Center in the tray shows while this
// runs and goes back afterwards, unless the tray option was switched off. When
// the settings cannot be written the user is told, nothing is put into force and
// false is returned. `dialog` shows the wait cursor meanwhile. Without a Control
// Center (gone at the exit) the preferences are only stored.
bool ApplyPreferences(ControlCenter* controlCenter, const PreferencesChoice& choice,
                      QWidget* dialog);

#pragma once

// Gives the Preferences command its action in the command map.
void registerPreferencesCommands();

// Shows the preferences dialog, or brings the open one forward: there is only one.
void ShowPreferences();

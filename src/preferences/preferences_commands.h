#pragma once

class ControlCenter;

// Gives the Preferences command its action in the command map: the dialog puts
// the preferences into force in the Control Center.
void registerPreferencesCommands(ControlCenter& controlCenter);

// Shows the preferences dialog, or brings the open one forward: there is only one.
void ShowPreferences(ControlCenter& controlCenter);

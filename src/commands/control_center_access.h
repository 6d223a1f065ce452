#pragma once

class ControlCenter;

// The loaded Control Center, or nullptr before start-up has loaded it and after
// the exit has closed it. For the windows that no command hands it to: the
// Control Center is found, as every window is, in the list of loaded windows.
ControlCenter* controlCenter();

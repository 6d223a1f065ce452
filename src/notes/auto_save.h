#pragma once

class ControlCenter;

// The auto-save timer's tick: writes every note window whose typing waits for it
// and that still shows the caption stored at its last save, then stores the
// Control Center's place. The timer stays off until the next change starts it.
void RunAutoSaveTick(ControlCenter& controlCenter);

#pragma once

// Gives the Setup menu's "Start at Login" its check and its action: the item is
// ticked while the session starts the program, and choosing it turns that on or
// off. What cannot be written is told in a message box.
void registerStartAtLogin();

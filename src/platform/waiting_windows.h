#pragma once

namespace platform {

// Ends every modal window and pop-up menu that is up, each as if dismissed
// without a choice (a dialog rejected, a menu closed), so that the code that
// waits on it goes on. Returns whether one was ended; one that stays up
// (refusing to close) is left.
bool endWaitingWindows();

} // namespace platform

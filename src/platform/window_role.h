#pragma once

namespace platform {

// Makes a top-level window built on a plain widget (a note window, the splash
// window) read as a window on the accessibility bus, as dialogs and main windows
// do, rather than as a nameless pane. Called once a window registers; installing
// it again changes nothing.
void installWindowRole();

} // namespace platform

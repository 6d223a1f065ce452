#pragma once

namespace platform {

class SystemTray;

// The desktop's own tray, on QSystemTrayIcon: a StatusNotifier host where the
// desktop has one, an XEmbed tray otherwise. Made on first use; needs the
// application object.
SystemTray& desktopTray();

} // namespace platform

#include "tray_icon.h"

#include "platform/desktop_tray.h"

namespace platform {

namespace {

SystemTray*& installedTray() {
    // The tray the program shows its icon in: the desktop's, or a test's own.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static SystemTray* installed = nullptr;
    return installed;
}

} // namespace

TrayIcon::TrayIcon(QObject* parent) : QObject(parent) {
    connect(&systemTray(), &SystemTray::availabilityChanged, this,
            &TrayIcon::trayAvailabilityChanged);
}

TrayIcon::~TrayIcon() {
    removeIcon();
}

void TrayIcon::addIcon() {
    if (m_inTray)
        return;
    m_inTray = true;
    m_shownOn = &systemTray();
    m_shownOn->showIcon(this);
}

void TrayIcon::removeIcon() {
    if (!m_inTray)
        return;
    m_inTray = false;
    if (m_shownOn)
        m_shownOn->hideIcon(this);
    m_shownOn = nullptr;
}

void TrayIcon::raiseRestoreEvent() {
    emit restoreEvent();
}

void TrayIcon::raiseMenuEvent(QPoint globalPos) {
    emit menuEvent(globalPos);
}

SystemTray& systemTray() {
    if (SystemTray* installed = installedTray())
        return *installed;
    return desktopTray();
}

bool isSystemTrayAvailable() {
    return systemTray().isAvailable();
}

SystemTray* setSystemTray(SystemTray* tray) {
    SystemTray* previous = installedTray();
    installedTray() = tray;
    return previous;
}

} // namespace platform

/*
 * Puts an icon into the process's tray and remembers which tray took it, so that removal goes to
 * that one even if another has been installed since.
 */
#include "tray_icon.h"

namespace platform {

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
    // The guarded pointer is null if that tray was destroyed first.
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

} // namespace platform

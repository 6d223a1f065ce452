/*
 * Puts itself in place as the process's tray and keeps a log of tool tips beside the list of icons
 * now shown. The user's actions go through theIcon(), which fails the test and yields null unless
 * exactly one icon is shown, so they then do nothing.
 */
#include "recording_tray.h"

#include <gtest/gtest.h>

namespace test_support {

RecordingTray::RecordingTray() {
    m_previous = platform::setSystemTray(this);
}

RecordingTray::~RecordingTray() {
    platform::setSystemTray(m_previous);
}

void RecordingTray::showIcon(platform::TrayIcon* icon) {
    m_events << "add " + icon->toolTip();
    m_shown.append(icon);
}

void RecordingTray::hideIcon(platform::TrayIcon* icon) {
    m_events << "remove " + icon->toolTip();
    if (onRemove)
        onRemove();
    m_shown.removeAll(icon);
}

void RecordingTray::setAvailable(bool available) {
    if (available == m_available)
        return;
    m_available = available;
    // Emptied before the signal, so icons a listener shows again are kept; no "remove" events are
    // logged.
    if (!available)
        m_shown.clear();
    emit availabilityChanged(available);
}

platform::TrayIcon* RecordingTray::theIcon() const {
    if (m_shown.size() != 1) {
        ADD_FAILURE() << m_shown.size() << " icons in the tray, not one";
        return nullptr;
    }
    return m_shown.front();
}

void RecordingTray::clickIcon() {
    if (platform::TrayIcon* icon = theIcon())
        icon->raiseRestoreEvent();
}

void RecordingTray::askForMenu(QPoint globalPos) {
    if (platform::TrayIcon* icon = theIcon())
        icon->raiseMenuEvent(globalPos);
}

} // namespace test_support

#pragma once

#include "platform/tray_icon.h"

#include <QList>
#include <QPoint>
#include <QStringList>

#include <functional>

namespace test_support {

// While it lives it is the process's tray: it records every icon put in or taken
// out ("add <tool tip>", "remove <tool tip>"), says there is a tray or not as
// the test sets it, and acts for the user on the icons it shows.
class RecordingTray : public platform::SystemTray {
public:
    RecordingTray();
    ~RecordingTray() override;
    RecordingTray(const RecordingTray&) = delete;
    RecordingTray& operator=(const RecordingTray&) = delete;

    bool isAvailable() const override { return m_available; }
    void showIcon(platform::TrayIcon* icon) override;
    void hideIcon(platform::TrayIcon* icon) override;

    // A tray comes to the desktop or leaves it; the icons it showed go with it.
    void setAvailable(bool available);

    QStringList events() const { return m_events; }
    void clearEvents() { m_events.clear(); }
    QList<platform::TrayIcon*> shownIcons() const { return m_shown; }

    // The user clicks the one icon shown, or asks for its menu at a place; there
    // must be exactly one.
    void clickIcon();
    void askForMenu(QPoint globalPos);

    // Runs when an icon is taken out, before the tray forgets it: a test looks at
    // what the program had done by then.
    std::function<void()> onRemove;

private:
    platform::TrayIcon* theIcon() const;

    bool m_available = true;
    QStringList m_events;
    QList<platform::TrayIcon*> m_shown;
    platform::SystemTray* m_previous = nullptr;
};

} // namespace test_support

#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

namespace platform {

class SystemTray;

// A window's icon for the desktop's tray (the notification area): a picture, a
// tool tip and a menu, put into the tray and taken out again by the window. What
// the user does to the icon comes back as two events: restore (the icon was
// activated) and menu (the icon's menu was asked for, at a place on the screen,
// of an icon that has no menu for the tray to show itself).
class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QObject* parent = nullptr);
    // An icon still in the tray is taken out.
    ~TrayIcon() override;

    void setIcon(const QIcon& icon) { m_icon = icon; }
    QIcon icon() const { return m_icon; }
    void setToolTip(const QString& text) { m_toolTip = text; }
    QString toolTip() const { return m_toolTip; }
    // The menu the tray shows for the icon. A StatusNotifier host shows no menu a
    // program pops up: it reads the menu's entries over D-Bus and shows them as
    // its own; an XEmbed tray pops this menu up where the icon was clicked.
    void setMenu(QMenu* menu) { m_menu = menu; }
    QMenu* menu() const { return m_menu; }

    // Puts the icon into the process's tray; adding it twice changes nothing.
    void addIcon();
    // Takes it out of the tray it was put into; a removed icon changes nothing.
    void removeIcon();
    bool isInTray() const { return m_inTray; }

    // The tray that shows the icon reports the user's actions through these.
    void raiseRestoreEvent();
    void raiseMenuEvent(QPoint globalPos);

signals:
    void restoreEvent();
    void menuEvent(QPoint globalPos);
    // A tray came to the desktop or left it.
    void trayAvailabilityChanged(bool available);

private:
    QIcon m_icon;
    QString m_toolTip;
    QPointer<QMenu> m_menu;
    bool m_inTray = false;
    QPointer<SystemTray> m_shownOn;
};

// The desktop's tray as the program needs it: whether there is one, and icons
// shown in it and taken out. One serves the whole process: the desktop's own, on
// Qt's system tray support, or one a test installs to record what happens.
class SystemTray : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isAvailable() const = 0;
    virtual void showIcon(TrayIcon* icon) = 0;
    virtual void hideIcon(TrayIcon* icon) = 0;

signals:
    void availabilityChanged(bool available);
};

// The tray every icon uses: the one installed last, or the desktop's own.
SystemTray& systemTray();
bool isSystemTrayAvailable();
// Installs the tray icons use from now on and returns the one it replaces
// (nullptr for the desktop's own); nullptr gives the desktop's own back. The
// caller keeps ownership of what it installs.
SystemTray* setSystemTray(SystemTray* tray);

} // namespace platform

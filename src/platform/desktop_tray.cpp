// The desktop's own tray, on QSystemTrayIcon: a StatusNotifier host where the
// desktop has one, an XEmbed tray otherwise; and the choice between it and the
// tray a test installs.
#include "platform/tray_icon.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QMetaMethod>
#include <QSystemTrayIcon>
#include <qpa/qplatformnativeinterface.h>

namespace platform {

namespace {

class DesktopTray : public SystemTray {
    Q_OBJECT
public:
    DesktopTray() {
        // On X the tray is the owner of the tray manager selection. Asking once
        // starts Qt's watch on that owner; from then on Qt tells when a tray comes
        // or goes. That signal belongs to the X platform plugin and has no C++
        // type to name, so it is found by its signature; elsewhere it is missing
        // and the tray is only asked when it is needed.
        m_available = QSystemTrayIcon::isSystemTrayAvailable();
        if (QObject* native = QGuiApplication::platformNativeInterface()) {
            const QMetaObject* meta = native->metaObject();
            const int index = meta->indexOfSignal("systemTrayWindowChanged(QScreen*)");
            if (index >= 0)
                connect(native, meta->method(index), this,
                        QMetaMethod::fromSignal(&DesktopTray::trayWindowChanged));
        }
        connect(this, &DesktopTray::trayWindowChanged, this, &DesktopTray::onTrayWindowChanged);
    }

    bool isAvailable() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }

    void showIcon(TrayIcon* icon) override {
        QSystemTrayIcon*& shown = m_shown[icon];
        if (!shown) {
            shown = new QSystemTrayIcon(this);
            connect(shown, &QSystemTrayIcon::activated, icon,
                    [icon](QSystemTrayIcon::ActivationReason reason) {
                        switch (reason) {
                        case QSystemTrayIcon::Trigger:
                        case QSystemTrayIcon::DoubleClick:
                            icon->raiseRestoreEvent();
                            break;
                        case QSystemTrayIcon::Context:
                            // A menu of the icon's own is shown by Qt or the host.
                            if (!icon->menu())
                                icon->raiseMenuEvent(QCursor::pos());
                            break;
                        default:
                            break;
                        }
                    });
        }
        shown->setIcon(icon->icon());
        shown->setToolTip(icon->toolTip());
        shown->setContextMenu(icon->menu());
        shown->show();
    }

    void hideIcon(TrayIcon* icon) override {
        // Deleting the icon's window, not only hiding it, is what makes some
        // trays give its room back.
        if (QSystemTrayIcon* shown = m_shown.take(icon)) {
            shown->hide();
            delete shown;
        }
    }

signals:
    void trayWindowChanged();

private:
    void onTrayWindowChanged() {
        const bool available = isAvailable();
        if (available == m_available)
            return;
        m_available = available;
        emit availabilityChanged(available);
    }

    bool m_available = false;
    QHash<TrayIcon*, QSystemTrayIcon*> m_shown;
};

// Made on first use; needs the application object.
SystemTray& desktopTray() {
    // The one tray of the process; its icons come and go, so it is not const.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static DesktopTray* const tray = new DesktopTray;
    return *tray;
}

SystemTray*& installedTray() {
    // The tray the program shows its icon in: the desktop's, or a test's own.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static SystemTray* installed = nullptr;
    return installed;
}

} // namespace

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

#include "desktop_tray.moc"

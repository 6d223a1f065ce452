#include "activation.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/private/qtx11extras_p.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

namespace {

constexpr const char* kStartupIdVariable = "DESKTOP_STARTUP_ID";
constexpr const char* kActivationTokenVariable = "XDG_ACTIVATION_TOKEN";

QByteArray takeVariable(const char* name) {
    const QByteArray value = qgetenv(name);
    qunsetenv(name);
    return value;
}

// The time of the launcher's user action that a startup notification id ends
// with ("..._TIME<n>"); 0 when the id carries none.
quint32 timeOfStartupId(const QByteArray& id) {
    const qsizetype at = id.lastIndexOf("_TIME");
    if (at < 0)
        return 0;
    bool ok = false;
    const quint32 time = id.mid(at + 5).toUInt(&ok);
    return ok ? time : 0;
}

xcb_atom_t internedAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void useStartupId(QWidget* window, const QByteArray& id) {
    if (const quint32 time = timeOfStartupId(id)) {
        QX11Info::setAppTime(time);
        QX11Info::setAppUserTime(time);
    }
    // The next window shown ends the launcher's busy feedback for this id.
    QX11Info::setNextStartupId(id);
    xcb_connection_t* connection = QX11Info::connection();
    if (!window || !connection)
        return;
    const xcb_atom_t property = internedAtom(connection, "_NET_STARTUP_ID");
    const xcb_atom_t utf8 = internedAtom(connection, "UTF8_STRING");
    if (property == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), property,
                        utf8, 8, uint32_t(id.size()), id.constData());
    xcb_flush(connection);
}

} // namespace

Activation takeActivationFromEnvironment() {
    Activation activation;
    activation.startupId = takeVariable(kStartupIdVariable);
    activation.activationToken = takeVariable(kActivationTokenVariable);
    return activation;
}

void useActivation(QWidget* window, const Activation& activation) {
    if (QX11Info::isPlatformX11()) {
        if (!activation.startupId.isEmpty())
            useStartupId(window, activation.startupId);
    } else if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Qt's Wayland plugin hands the token in the environment to the
        // compositor with the next request to activate a window.
        if (!activation.activationToken.isEmpty())
            qputenv(kActivationTokenVariable, activation.activationToken);
    }
}

} // namespace platform

/*
 * Reads, sets and watches two X11 window properties that keep a window on top and on every
 * desktop. A request takes one of two paths: an unmapped window has its properties written
 * directly, while a mapped one has client messages sent to the root window for the window manager
 * to act on. Reading combines the state atoms with the desktop number. The watch filters the
 * application's native events for changes to these properties, queues one read for a burst of
 * them, and signals only when the result differs from the last one known.
 */
#include "window_keeping.h"

#include <QCoreApplication>
#include <QWidget>
#include <QtGui/private/qtx11extras_p.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {

namespace {

// The desktop of a window shown on every one (EWMH).
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;
// A _NET_WM_STATE request's actions, and what says it comes from a program.
constexpr std::uint32_t kStateRemove = 0;
constexpr std::uint32_t kStateAdd = 1;
constexpr std::uint32_t kFromApplication = 1;

// XCB hands over replies allocated with malloc, so they must go back through free. A null reply is
// fine here, as unique_ptr never calls its deleter on null.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Atom numbers are given out by the X server at run time, so they have to be asked for by name.
// XCB_ATOM_NONE marks one that could not be had.
struct Atoms {
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t above = XCB_ATOM_NONE;
    xcb_atom_t sticky = XCB_ATOM_NONE;
    xcb_atom_t desktop = XCB_ATOM_NONE;
    xcb_atom_t currentDesktop = XCB_ATOM_NONE;
};

// Waits for the server's answer. The 0 (only_if_exists) makes the server create an atom that does
// not exist yet, so NONE comes back only when the request fails.
xcb_atom_t internedAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                               &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Interned once for the connection, which lives as long as the application.
const Atoms& atoms(xcb_connection_t* connection) {
    // The first call does the five round trips; later calls return the same values and ignore
    // their argument.
    static const Atoms interned{.state = internedAtom(connection, "_NET_WM_STATE"),
                                .above = internedAtom(connection, "_NET_WM_STATE_ABOVE"),
                                .sticky = internedAtom(connection, "_NET_WM_STATE_STICKY"),
                                .desktop = internedAtom(connection, "_NET_WM_DESKTOP"),
                                .currentDesktop = internedAtom(connection, "_NET_CURRENT_DESKTOP")};
    return interned;
}

xcb_connection_t* xConnection() {
    return QX11Info::isPlatformX11() ? QX11Info::connection() : nullptr;
}

// The atoms in the window's _NET_WM_STATE; empty when the property is missing, has another type or
// cannot be read.
std::vector<xcb_atom_t> stateAtoms(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, atoms(connection).state, XCB_ATOM_ATOM, 0, 1024);
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr),
                                                &std::free);
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return {};
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes and an atom takes four: 12 bytes give 3 atoms. The copy is needed
    // because the reply is freed on return.
    return std::vector<xcb_atom_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// A window's desktop (_NET_WM_DESKTOP), or the root's current one.
std::optional<std::uint32_t> desktopOf(xcb_connection_t* connection, xcb_window_t window,
                                       xcb_atom_t property) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, 1);
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr),
                                                &std::free);
    // A missing property answers with type None, and an empty one has no value to read; both give
    // nullopt rather than desktop 0, which is a real desktop.
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

// Adds or removes one atom and leaves the others in order. Adding one already there changes
// nothing, so the list gains no duplicates.
void setAtom(std::vector<xcb_atom_t>& list, xcb_atom_t atom, bool on) {
    const auto at = std::find(list.begin(), list.end(), atom);
    if (on && at == list.end())
        list.push_back(atom);
    else if (!on && at != list.end())
        list.erase(at);
}

// Before the window is mapped its state is the program's to write; the window
// manager reads it when it takes the window, and Qt adds its own to what is there.
void setFirstState(xcb_connection_t* connection, xcb_window_t window,
                   const WindowKeeping& keeping) {
    const Atoms& names = atoms(connection);
    std::vector<xcb_atom_t> state = stateAtoms(connection, window);
    setAtom(state, names.above, keeping.onTop);
    setAtom(state, names.sticky, keeping.onAllWorkspaces);
    // Replaces the whole property, which is why the present atoms were read first: writing only
    // these two would drop states already set, such as those from Qt.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, names.state, XCB_ATOM_ATOM, 32,
                        std::uint32_t(state.size()), state.data());
    if (keeping.onAllWorkspaces) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, names.desktop,
                            XCB_ATOM_CARDINAL, 32, 1, &kAllDesktops);
    } else if (desktopOf(connection, window, names.desktop) == kAllDesktops) {
        // Only the all-desktops value is taken back; a window assigned to a particular desktop,
        // say 2, keeps it.
        xcb_delete_property(connection, window, names.desktop);
    }
}

xcb_window_t rootOf(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int screen = QX11Info::appScreen();
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    // rem counts the screens left including the present one, so the walk stops at the last screen
    // even if the number is too high.
    for (int i = 0; i < screen && it.rem > 1; ++i)
        xcb_screen_next(&it);
    return it.data->root;
}

// A mapped window's state is the window manager's: it is asked to change it.
// The request's kind (_NET_WM_STATE, _NET_WM_DESKTOP) and its first two values.
struct Request {
    xcb_atom_t type = XCB_ATOM_NONE;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
};

void askWindowManager(xcb_connection_t* connection, xcb_window_t window, const Request& request) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = request.type;
    event.data.data32[0] = request.first;
    event.data.data32[1] = request.second;
    event.data.data32[2] = 0;
    event.data.data32[3] = kFromApplication;
    // Window managers listen on the root window with these two masks, so the message goes there,
    // while event.window names the window it is about.
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// Sends up to three messages: one for above, one for sticky and, where needed, one for the
// desktop.
void askKeeping(xcb_connection_t* connection, xcb_window_t window, const WindowKeeping& keeping) {
    const Atoms& names = atoms(connection);
    askWindowManager(connection, window,
                     {names.state, keeping.onTop ? kStateAdd : kStateRemove, names.above});
    // Some window managers keep a window on every workspace by the sticky
    // state, others (openbox) by its desktop alone: both are asked.
    askWindowManager(
        connection, window,
        {names.state, keeping.onAllWorkspaces ? kStateAdd : kStateRemove, names.sticky});
    if (keeping.onAllWorkspaces) {
        // For a desktop request the second value is the source, not an atom as in a state request.
        askWindowManager(connection, window, {names.desktop, kAllDesktops, kFromApplication});
    } else if (desktopOf(connection, window, names.desktop) == kAllDesktops) {
        // Back on one workspace: the one the user looks at.
        const std::uint32_t current =
            desktopOf(connection, rootOf(connection), names.currentDesktop).value_or(0);
        // Falls back to the first desktop, 0, when the root does not tell its current one.
        askWindowManager(connection, window, {names.desktop, current, kFromApplication});
    }
}

} // namespace

bool canKeepWindows() {
    return xConnection() != nullptr;
}

void requestWindowKeeping(QWidget* window, const WindowKeeping& keeping) {
    xcb_connection_t* connection = xConnection();
    if (!connection || !window)
        return;
    // winId() creates the X window if there is none yet, so that a window never shown has
    // somewhere to hold its first state.
    const auto id = xcb_window_t(window->winId());
    if (window->isVisible() && window->testAttribute(Qt::WA_Mapped)) {
        askKeeping(connection, id, keeping);
    } else {
        setFirstState(connection, id, keeping);
    }
    // XCB buffers requests; without the flush they could wait until something else sends them.
    xcb_flush(connection);
}

std::optional<WindowKeeping> windowKeeping(const QWidget* window) {
    xcb_connection_t* connection = xConnection();
    // Uses internalWinId(), which is 0 before the X window exists, so that asking does not create
    // one.
    if (!connection || !window || !window->internalWinId())
        return std::nullopt;
    const auto id = xcb_window_t(window->internalWinId());
    const Atoms& names = atoms(connection);
    const std::vector<xcb_atom_t> state = stateAtoms(connection, id);
    const auto holds = [&](xcb_atom_t atom) {
        return std::find(state.begin(), state.end(), atom) != state.end();
    };
    // Either sign is enough for all workspaces, matching the two ways askKeeping requests it.
    return WindowKeeping{.onTop = holds(names.above),
                         .onAllWorkspaces =
                             holds(names.sticky) ||
                             desktopOf(connection, id, names.desktop) == kAllDesktops};
}

// The window is the parent, so it deletes the watch along with itself. The filter sees events for
// the whole application, hence the window check in nativeEventFilter.
WindowKeepingWatch::WindowKeepingWatch(QWidget* window) : QObject(window), m_window(window) {
    if (xConnection())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowKeepingWatch::~WindowKeepingWatch() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

// Returns false on every path, so Qt still handles each event itself. While a read is queued
// further events are skipped, since that read will see their changes too.
bool WindowKeepingWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                           qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t" || m_readQueued)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event sent by another client: 0x9C becomes 0x1C, the property
    // notification, once it is masked off.
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    xcb_connection_t* connection = xConnection();
    // The id is looked up for each event because Qt can give a widget a new X window.
    if (!connection || property->window != xcb_window_t(m_window->internalWinId()))
        return false;
    const Atoms& names = atoms(connection);
    if (property->atom != names.state && property->atom != names.desktop)
        return false;
    // Read once the window manager's changes of one moment have all come.
    m_readQueued = true;
    QMetaObject::invokeMethod(this, &WindowKeepingWatch::readKeeping, Qt::QueuedConnection);
    return false;
}

void WindowKeepingWatch::readKeeping() {
    // Cleared before reading, so that a change arriving from now on queues a new read.
    m_readQueued = false;
    const auto keeping = windowKeeping(m_window);
    // Without an expected keeping m_last is empty, so the first successful read is signalled.
    // After expect() with onTop set, a read of the same keeping stays silent, and a later one
    // without onTop is signalled.
    if (!keeping || keeping == m_last)
        return;
    m_last = keeping;
    emit keepingChanged(*keeping);
}

} // namespace platform

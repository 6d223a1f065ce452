"""A StatusNotifierItem tray on the session bus, as a desktop panel is one: the
watcher (org.kde.StatusNotifierWatcher) that items register with, which also
stands for the host that shows them, and the steps such a panel takes with an item:
read its properties, click it, read its menu (com.canonical.dbusmenu) and click an
entry of it.

    sni_host.py serve           runs the watcher and host until killed
    sni_host.py items           prints the registered items, "service/path" a line
    sni_host.py show            prints the one item's properties, "name=value" a line
    sni_host.py activate        clicks the item (Activate, as a left click does)
    sni_host.py menu            prints the item's menu, "label|enabled" a line, a
                                submenu's entries as "Submenu/Label"
    sni_host.py click LABEL     clicks the menu entry of that label
"""

import os
import sys
import time

import dbus
import dbus.service

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
PROPERTIES = "org.freedesktop.DBus.Properties"


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, WATCHER_PATH)
        self.bus = bus
        self.items = []
        bus.add_signal_receiver(
            self.name_owner_changed,
            signal_name="NameOwnerChanged",
            dbus_interface="org.freedesktop.DBus",
        )

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # An item names its bus name (its object then at /StatusNotifierItem) or
        # only its object path on the bus it called from.
        if service.startswith("/"):
            item = sender + service
        else:
            item = service + "/StatusNotifierItem"
        if item not in self.items:
            self.items.append(item)
            self.StatusNotifierItemRegistered(item)

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemUnregistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="")
    def StatusNotifierHostRegistered(self):
        pass

    def name_owner_changed(self, name, old_owner, new_owner):
        if new_owner:
            return
        for item in [i for i in self.items if i.split("/")[0] in (name, old_owner)]:
            self.items.remove(item)
            self.StatusNotifierItemUnregistered(item)

    # The watcher's properties: name, D-Bus type, value.
    def described_properties(self):
        return [
            ("RegisteredStatusNotifierItems", "as", dbus.Array(self.items, signature="s")),
            ("IsStatusNotifierHostRegistered", "b", dbus.Boolean(True)),
            ("ProtocolVersion", "i", dbus.Int32(0)),
        ]

    def properties(self):
        return {name: value for name, _, value in self.described_properties()}

    # Qt asks for the watcher's properties through its description, so they are
    # added to what dbus-python describes of the methods and signals.
    @dbus.service.method(
        dbus.INTROSPECTABLE_IFACE,
        in_signature="",
        out_signature="s",
        path_keyword="object_path",
        connection_keyword="connection",
    )
    def Introspect(self, object_path, connection):
        xml = dbus.service.Object.Introspect(self, object_path, connection)
        described = "".join(
            '<property name="%s" type="%s" access="read"/>' % (name, signature)
            for name, signature, _ in self.described_properties()
        )
        interface = '<interface name="%s">' % WATCHER
        return xml.replace(interface, interface + described, 1)

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.properties()[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.properties()


def serve():
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus)
    # The host's own name, which a panel takes beside the watcher's.
    host = dbus.service.BusName("org.kde.StatusNotifierHost-%d" % os.getpid(), bus)
    name = dbus.service.BusName(WATCHER, bus, do_not_queue=True)
    watcher.StatusNotifierHostRegistered()
    print("serving", flush=True)
    GLib.MainLoop().run()
    del host, name


def registered(bus):
    watcher = bus.get_object(WATCHER, WATCHER_PATH)
    items = watcher.Get(WATCHER, "RegisteredStatusNotifierItems", dbus_interface=PROPERTIES)
    return [str(item) for item in items]


def the_item(bus):
    items = registered(bus)
    if len(items) != 1:
        sys.exit("not one item registered: %s" % items)
    service, _, path = items[0].partition("/")
    return bus.get_object(service, "/" + path), service


def show(bus):
    item, _ = the_item(bus)
    props = item.GetAll(ITEM, dbus_interface=PROPERTIES)
    tool_tip = props.get("ToolTip", ("", [], "", ""))
    pixmaps = props.get("IconPixmap", [])
    print("Id=%s" % props.get("Id", ""))
    print("Title=%s" % props.get("Title", ""))
    print("Status=%s" % props.get("Status", ""))
    print("ToolTip=%s" % tool_tip[2])
    print("IconPixmap=%s" % " ".join("%dx%d" % (int(p[0]), int(p[1])) for p in pixmaps))
    print("IconName=%s" % props.get("IconName", ""))
    print("Menu=%s" % props.get("Menu", ""))
    print("ItemIsMenu=%s" % bool(props.get("ItemIsMenu", False)))


def menu_object(bus):
    item, service = the_item(bus)
    path = str(item.Get(ITEM, "Menu", dbus_interface=PROPERTIES))
    if path in ("", "/", "/NO_DBUSMENU"):
        sys.exit("the item offers no menu over D-Bus (Menu=%s)" % path)
    return bus.get_object(service, path)


def entries(menu, parent=0, prefix=""):
    """The menu's shown entries under `parent`, submenus' entries after their
    own, as (id, "Submenu/Label", enabled). A panel says a menu is about to show
    before it reads it, as it does each time the menu opens."""
    menu.AboutToShow(parent, dbus_interface=MENU)
    _, layout = menu.GetLayout(parent, 1, [], dbus_interface=MENU)
    for child_id, props, _ in layout[2]:
        if props.get("type", "standard") == "separator" or not props.get("visible", True):
            continue
        label = prefix + str(props.get("label", "")).replace("_", "")
        yield int(child_id), label, bool(props.get("enabled", True))
        if props.get("children-display") == "submenu":
            yield from entries(menu, int(child_id), label + "/")


def print_menu(bus):
    for _, label, enabled in entries(menu_object(bus)):
        print("%s|%s" % (label, "enabled" if enabled else "disabled"))


def click(bus, wanted):
    menu = menu_object(bus)
    for child_id, label, _ in entries(menu):
        if label == wanted:
            clicked = dbus.Int32(0, variant_level=1)
            now = dbus.UInt32(int(time.time()))
            menu.Event(child_id, "clicked", clicked, now, dbus_interface=MENU)
            return
    sys.exit("no menu entry %r" % wanted)


def main():
    command = sys.argv[1]
    if command == "serve":
        serve()
        return
    bus = dbus.SessionBus()
    if command == "items":
        for item in registered(bus):
            print(item)
    elif command == "show":
        show(bus)
    elif command == "activate":
        item, _ = the_item(bus)
        item.Activate(dbus.Int32(0), dbus.Int32(0), dbus_interface=ITEM)
    elif command == "menu":
        print_menu(bus)
    elif command == "click":
        click(bus, sys.argv[2])
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()

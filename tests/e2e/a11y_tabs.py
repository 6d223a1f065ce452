"""Prints the names of the page tabs inside the top-level window titled argv[1],
walking the AT-SPI tree of every application on the accessibility bus."""
import sys

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"
PROPERTIES = "org.freedesktop.DBus.Properties"


def main(title):
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
        dbus_interface="org.a11y.Bus")
    bus = dbus.bus.BusConnection(address)

    def node(ref):
        return bus.get_object(ref[0], ref[1])

    def children(ref):
        # A child that is no object any more (AT-SPI's "null") is passed over.
        return [child for child in node(ref).GetChildren(dbus_interface=ACCESSIBLE)
                if not child[1].endswith("/null")]

    def name(ref):
        return str(node(ref).Get(ACCESSIBLE, "Name", dbus_interface=PROPERTIES))

    def role(ref):
        return str(node(ref).GetRoleName(dbus_interface=ACCESSIBLE))

    def tabs_below(ref):
        for child in children(ref):
            if role(child) == "page tab":
                yield name(child)
            else:
                yield from tabs_below(child)

    root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    for application in children(root):
        for window in children(application):
            if name(window) == title:
                # All or nothing: a walk that fails part way prints no tabs.
                print("\n".join(tabs_below(window)))
                return 0
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

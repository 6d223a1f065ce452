"""Reads and works the program's windows over the AT-SPI accessibility bus, as a
screen reader would. The window is the program's top-level window titled WINDOW.

  a11y.py tabs WINDOW          the names of its page tabs, one a line
  a11y.py names WINDOW ROLE    the names of its shown objects of that role
  a11y.py unnamed WINDOW       each shown control without a name, as a path
  a11y.py windows              the names of the program's shown windows
  a11y.py press WINDOW ROLE NAME
                               presses (or clicks) the first shown object of
                               that role and name through its Action interface
  a11y.py text WINDOW ROLE NAME
                               the text the first shown object of that role and
                               name holds (its Text interface)

The exit status is 1 when the window, or the object to press, is not there."""
import sys

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"
ACTION = "org.a11y.atspi.Action"
TEXT = "org.a11y.atspi.Text"
PROPERTIES = "org.freedesktop.DBus.Properties"
# AT-SPI's state bits (AtspiStateType).
STATE_FOCUSABLE = 11
STATE_SHOWING = 25
# What a person works with, as opposed to the panes and bars that hold it.
CONTROL_ROLES = {
    "push button", "toggle button", "check box", "radio button", "combo box", "text",
    "entry", "password text", "list", "list item", "page tab", "page tab list",
    "spin button", "slider", "menu item", "check menu item", "radio menu item",
    "tree", "tree item", "table", "table cell",
}
# Names a press goes by; Qt says "Press", other toolkits "click".
PRESS_ACTIONS = {"press", "click"}


class Bus:
    def __init__(self):
        session = dbus.SessionBus()
        address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
            dbus_interface="org.a11y.Bus")
        self.bus = dbus.bus.BusConnection(address)

    def node(self, ref):
        return self.bus.get_object(ref[0], ref[1])

    def children(self, ref):
        # A child that is no object any more (AT-SPI's "null") is passed over.
        return [child for child in self.node(ref).GetChildren(dbus_interface=ACCESSIBLE)
                if not child[1].endswith("/null")]

    def name(self, ref):
        return str(self.node(ref).Get(ACCESSIBLE, "Name", dbus_interface=PROPERTIES))

    def role(self, ref):
        return str(self.node(ref).GetRoleName(dbus_interface=ACCESSIBLE))

    def has_state(self, ref, state):
        words = self.node(ref).GetState(dbus_interface=ACCESSIBLE)
        return bool(int(words[state // 32]) & (1 << (state % 32)))

    def shown(self, ref):
        return self.has_state(ref, STATE_SHOWING)

    def windows(self):
        root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        for application in self.children(root):
            yield from self.children(application)

    def window(self, title):
        for window in self.windows():
            if self.name(window) == title:
                return window
        return None

    def walk(self, ref, path=""):
        """Yields (object, path) for the shown objects below ref, depth first."""
        for child in self.children(ref):
            if not self.shown(child):
                continue
            here = f"{path} > {self.role(child)} '{self.name(child)}'"
            yield child, here
            yield from self.walk(child, here)

    def press(self, ref):
        action = self.node(ref)
        count = int(action.Get(ACTION, "NActions", dbus_interface=PROPERTIES))
        for i in range(count):
            if str(action.GetName(i, dbus_interface=ACTION)).lower() in PRESS_ACTIONS:
                return bool(action.DoAction(i, dbus_interface=ACTION))
        return False

    def text(self, ref):
        return str(self.node(ref).GetText(0, -1, dbus_interface=TEXT))


def main(args):
    bus = Bus()
    command = args[0]
    if command == "windows":
        for window in bus.windows():
            if bus.shown(window):
                print(bus.name(window))
        return 0

    window = bus.window(args[1])
    if window is None:
        return 1
    # All or nothing: a walk that fails part way prints nothing.
    found = list(bus.walk(window, f"'{args[1]}'"))
    lines = []
    if command == "tabs":
        lines = [bus.name(ref) for ref, _ in found if bus.role(ref) == "page tab"]
    elif command == "names":
        lines = [bus.name(ref) for ref, _ in found if bus.role(ref) == args[2]]
    elif command == "unnamed":
        for ref, path in found:
            control = bus.role(ref) in CONTROL_ROLES or bus.has_state(ref, STATE_FOCUSABLE)
            if control and not bus.name(ref).strip():
                lines.append(path)
    elif command == "press":
        for ref, _ in found:
            if bus.role(ref) == args[2] and bus.name(ref) == args[3]:
                return 0 if bus.press(ref) else 1
        return 1
    elif command == "text":
        for ref, _ in found:
            if bus.role(ref) == args[2] and bus.name(ref) == args[3]:
                # The whole text as one line, its line breaks as " / ".
                print(" / ".join(bus.text(ref).splitlines()))
                return 0
        return 1
    if lines:
        print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

# The desktop's accessibility bus, for reading what a window shows as a screen
# reader would: a private session bus, on which the AT-SPI bus and its registry
# start when first asked for, and Qt told to put its widgets on it. Sourced after
# e2e_lib.sh, before the program is started.

A11Y_BUS_PID=""

a11y_bus_start() {
    local out
    out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || return 1
    export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$out")
    A11Y_BUS_PID=$(sed -n 2p <<<"$out")
    # Qt looks for a running accessibility bus when it starts and does not start
    # one itself, so it is started here first.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null || return 1
    # Qt joins the bus only when a screen reader asks for it, or when told so.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# Stopped by e2e_cleanup. The AT-SPI bus launcher ends with the session bus.
a11y_bus_stop() {
    [ -n "$A11Y_BUS_PID" ] && kill "$A11Y_BUS_PID" 2>/dev/null || true
    A11Y_BUS_PID=""
}

# Prints the captions of the tabs of the program's window titled $1 as the
# accessibility bus tells them, joined by "|".
a11y_tabs() {
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/a11y_tabs.py" "$1" | paste -sd '|'
}

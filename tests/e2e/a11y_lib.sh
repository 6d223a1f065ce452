# The desktop's accessibility bus, for reading what a window shows as a screen
# reader would: a private session bus, on which the AT-SPI bus and its registry
# start when first asked for, and Qt told to put its widgets on it. Sourced after
# e2e_lib.sh, before the program is started.

A11Y_BUS_PID=""

# Starts a session bus and prints its address and its process ID, one a line. The
# AT-SPI bus it starts puts its socket in the runtime folder (or ~/.cache without
# one), which every test would share, and each test's AT-SPI bus would take over
# or remove the others': so the bus and what it starts get the folder $1.
a11y_session_bus() {
    mkdir -p -m 700 "$1"
    XDG_RUNTIME_DIR=$1 dbus-daemon --session --fork --print-address=1 --print-pid=1
}

a11y_bus_start() {
    local out
    out=$(a11y_session_bus "$E2E_ROOT/a11y-runtime") || return 1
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

a11y() {
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/a11y.py" "$@"
}

# Prints the captions of the tabs of the program's window titled $1 as the
# accessibility bus tells them, joined by "|".
a11y_tabs() {
    a11y tabs "$1" | paste -sd '|'
}

# Prints the names of the shown objects of role $2 (AT-SPI's role name, "list
# item" say) in the window titled $1, joined by "|".
a11y_names() {
    a11y names "$1" "$2" | paste -sd '|'
}

# Prints, one a line, each shown control of the window titled $1 that a screen
# reader would find no name for.
a11y_unnamed() {
    a11y unnamed "$1"
}

# Presses the shown object of role $2 named $3 in the window titled $1 through
# its Action interface, as a screen reader's user would; fails when there is none.
a11y_press() {
    a11y press "$1" "$2" "$3"
}

# Prints the text that the shown object of role $2 named $3 in the window titled
# $1 holds, its line breaks as " / "; fails when there is none.
a11y_text() {
    a11y text "$1" "$2" "$3"
}

# Waits until the text box of the note window titled $1 shows $2, as a screen
# reader reads it; on a busy machine that can take some seconds.
a11y_note_shows() {
    local title=$1 want=$2 shown=""
    for _ in $(seq 60); do
        shown=$(a11y_text "$title" text "$title" 2>>"$E2E_ROOT/a11y.log") &&
            [ "$shown" = "$want" ] && return 0
        sleep 0.25
    done
    tail -n 20 "$E2E_ROOT/a11y.log" >&2
    fail "the note window $title shows '$shown', not '$want'"
}

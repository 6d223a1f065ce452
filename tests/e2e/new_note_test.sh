#!/usr/bin/env bash
# `dederuv --new`, as a key the person bound to it runs it: with no Dederuv
# running it starts Dederuv and opens the new-note dialog; with Dederuv running
# the new-note dialog opens there, and the start shows nothing of its own. A
# start from a launcher passes its startup notification id on to the running
# copy, which raises its window with it: the window shows the id, by which a
# window manager that guards against focus stealing tells a window the person
# asked for, and comes to the front.
source "$(dirname "$0")/e2e_lib.sh"
[ -x "$E2E_STORE" ] || fail "no store tool given"
"$E2E_STORE" write "$E2E_APP_DIR" 1 200
export XDG_RUNTIME_DIR="$E2E_ROOT/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DESKTOP_STARTUP_ID XDG_ACTIVATION_TOKEN
# The tray here is the test's own (see tray_test.sh).
unset DBUS_SESSION_BUS_ADDRESS
e2e_start_display
e2e_start_tray

active_window() {
    xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# *//p'
}
# The user time Qt keeps for window $1, on the window itself or its user time
# window: a launcher's id carries the time of the person's action, a moment later.
user_time() {
    local holder
    holder=$(xprop -id "$1" _NET_WM_USER_TIME_WINDOW | sed -n 's/.*# *//p')
    xprop -id "${holder:-$1}" _NET_WM_USER_TIME | sed -n 's/.* = //p'
}
startup_id() {
    xprop -id "$1" _NET_STARTUP_ID | sed -n 's/.* = "\(.*\)"$/\1/p'
}
# Starts Dederuv with the given environment and arguments while it runs, and
# waits for that start to end, watching that it shows no window of its own.
start_again() {
    local pid status=0 windows=""
    (cd "$E2E_APP_DIR" && exec env "$@") >>"$E2E_ROOT/app.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        windows+=$(command wmctrl -lp 2>/dev/null | awk -v p="$pid" '$3 == p')
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the start while Dederuv runs did not end"
    wait "$pid" || status=$?
    expect_eq "$status" "0" "exit status of the start while Dederuv runs"
    [ -z "$windows" ] || fail "the start while Dederuv runs showed a window: $windows"
}

# Closes the new-note dialog as a person does, with Escape.
close_dialog() {
    local dialog
    dialog=$(e2e_wait_window "Writing Jotlet..." 5) || fail "no new-note dialog to close"
    wmctrl -i -a "$dialog"
    sleep 0.3
    xdotool key Escape
    for _ in $(seq 100); do
        wmctrl -l | grep -q ' Writing Jotlet\.\.\.$' || return 0
        sleep 0.1
    done
    fail "Escape did not close the new-note dialog"
}

# No Dederuv runs: --new starts it, and the dialog opens once it has started.
(cd "$E2E_APP_DIR" && exec ./dederuv --new) >>"$E2E_ROOT/app.log" 2>&1 &
E2E_APP_PID=$!
dialog=$(e2e_wait_window "Writing Jotlet..." 30) || fail "dederuv --new opened no new-note dialog"
cc=$(e2e_wait_window "Dederuv" 10 _NORMAL) || fail "dederuv --new did not start the Control Center"
e2e_wait_window "Note 1" 10 >/dev/null || fail "dederuv --new did not reopen the open note"
expect_eq "$(wmctrl -l | grep -c ' Writing Jotlet\.\.\.$' || true)" "1" "new-note dialogs"
close_dialog

# Dederuv runs, with a note in front: --new from a launcher opens the dialog in
# the running copy, raised with the launcher's id and time.
pad=$(e2e_wait_window "Note 1" 5)
wmctrl -i -a "$pad"
sleep 0.5
now=$(user_time "$cc")
[ -n "$now" ] || fail "the Control Center has no user time"
id="e2e-launcher-$$-1_TIME$((now + 7))"
start_again DESKTOP_STARTUP_ID="$id" ./dederuv --new
dialog=$(e2e_wait_window "Writing Jotlet..." 10) || fail "dederuv --new did not reach the running copy"
expect_eq "$(startup_id "$dialog")" "$id" "the new-note dialog's startup id"
for _ in $(seq 50); do
    [ "$(($(active_window)))" = "$((dialog))" ] && break
    sleep 0.1
done
expect_eq "$(($(active_window)))" "$((dialog))" "the active window after dederuv --new"
# Asked again, the one dialog comes forward.
start_again ./dederuv --new
sleep 0.5
expect_eq "$(wmctrl -l | grep -c ' Writing Jotlet\.\.\.$' || true)" "1" "new-note dialogs after a second --new"
close_dialog

# A plain start from a launcher brings the Control Center forward with its id.
wmctrl -i -a "$pad"
sleep 0.5
now=$(user_time "$pad")
id="e2e-launcher-$$-2_TIME$((now + 9))"
start_again DESKTOP_STARTUP_ID="$id" ./dederuv
for _ in $(seq 50); do
    [ "$(($(active_window)))" = "$((cc))" ] && break
    sleep 0.1
done
expect_eq "$(($(active_window)))" "$((cc))" "the active window after a second start"
expect_eq "$(startup_id "$cc")" "$id" "the Control Center's startup id"

# Out of the tray, the Control Center is a window made afresh: it shows the id too.
xdotool windowminimize "$cc"
e2e_wait_listed "$cc" 10 no || fail "the minimised Control Center stayed on the screen"
e2e_wait_tray_icon 10 >/dev/null || fail "no icon docked in the tray"
id="e2e-launcher-$$-3_TIME$((now + 11))"
start_again DESKTOP_STARTUP_ID="$id" ./dederuv
cc=$(e2e_wait_window "Dederuv" 10 _NORMAL) || fail "the Control Center did not come out of the tray"
e2e_wait_no_tray_icon 10 || fail "the icon stayed in the tray"
expect_eq "$(startup_id "$cc")" "$id" "the startup id of the Control Center out of the tray"
kill -0 "$E2E_APP_PID" 2>/dev/null || fail "the running program ended"
kill -TERM "$E2E_APP_PID"
e2e_wait_program_end 10
echo "PASS"

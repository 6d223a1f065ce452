#!/usr/bin/env bash
# Start at Login, end to end: the person ticks Setup > Start at Login, and the
# desktop's autostart (dex, as a session without one of its own runs the user's
# autostart folder) starts this very program from the entry, from the folder it
# is copied to. Started so while Dederuv runs, it shows no second
# Control Center; started so at login after an exit from the tray, with the tray
# option on, the Control Center goes to the tray as any start does.
source "$(dirname "$0")/e2e_lib.sh"
[ -x "$E2E_STORE" ] || fail "no store tool given"
# A folder with a blank in its name, which a command line would split. (What
# else the Exec line quotes, dex does not read as the format says.)
E2E_APP_DIR="$E2E_ROOT/my notes"
mkdir -p "$E2E_APP_DIR"
cp "$E2E_PROGRAM" "$E2E_APP_DIR/dederuv"
"$E2E_STORE" write "$E2E_APP_DIR" 1 200
export XDG_CONFIG_HOME="$E2E_ROOT/config" XDG_RUNTIME_DIR="$E2E_ROOT/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
entry="$XDG_CONFIG_HOME/autostart/org.dederuv.dederuv.desktop"
# The tray here is the test's own (see tray_test.sh).
unset DBUS_SESSION_BUS_ADDRESS
e2e_start_display
e2e_start_tray

# The desktop's start of the user's autostart entries; $1 = -w waits for the one started.
autostart() {
    dex --verbose "$@" --autostart --search-paths "$XDG_CONFIG_HOME/autostart" >>"$E2E_ROOT/dex.log" 2>&1
}
pid_of_window() {
    xprop -id "$1" _NET_WM_PID | sed -n 's/.* = //p'
}

e2e_start_program
cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show"
[ ! -e "$entry" ] || fail "an autostart entry was there before the person asked for one"
wmctrl -i -a "$cc"
sleep 0.5
# The Setup menu opens on its first item; its last is Start at Login.
xdotool key alt+s
sleep 0.5
xdotool key Up Return
for _ in $(seq 50); do [ -f "$entry" ] && break; sleep 0.1; done
[ -f "$entry" ] || fail "Start at Login wrote no autostart entry"
grep -qx 'Type=Application' "$entry" || fail "the entry is no application's: $(cat "$entry")"

# Started from the entry while Dederuv runs: that start hands over and ends.
status=0
autostart -w || status=$?
expect_eq "$status" "0" "exit status of the start from the entry while Dederuv runs"
grep -q "Executing command:.*dederuv" "$E2E_ROOT/dex.log" ||
    fail "dex ran nothing from the entry: $(cat "$E2E_ROOT/dex.log")"
sleep 0.5
expect_eq "$(wmctrl -l | grep -c ' Dederuv$' || true)" "1" "Control Center windows"
kill -0 "$E2E_APP_PID" 2>/dev/null || fail "the running program ended"

# Into the tray, then ended there: the next start goes straight to the tray.
xdotool windowminimize "$cc"
e2e_wait_listed "$cc" 10 no || fail "the minimised Control Center stayed on the screen"
e2e_wait_tray_icon 10 >/dev/null || fail "no icon docked in the tray"
kill -TERM "$E2E_APP_PID"
e2e_wait_program_end 10
expect_eq "$(e2e_int16 CC.pos 20)" "1" "CCWindowState after the exit from the tray"
e2e_wait_no_tray_icon 10 || fail "the icon stayed in the tray after the exit"

# The session starts: Dederuv from the entry, this very copy, into the tray.
autostart &
pad=$(e2e_wait_window "Note 1" 30) || fail "the start from the entry did not reopen the note"
E2E_APP_PID=$(pid_of_window "$pad")
expect_eq "$(readlink "/proc/$E2E_APP_PID/exe")" "$E2E_APP_DIR/dederuv" "the program the entry started"
e2e_wait_tray_icon 15 >/dev/null || fail "the Control Center started from the entry did not go to the tray"
sleep 1
cc=$(command wmctrl -l | awk '/ Dederuv$/ { print $1 }')
[ -z "$cc" ] || fail "the Control Center started from the entry is on the screen"
kill -TERM "$E2E_APP_PID"
e2e_wait_program_end 10
echo "PASS"

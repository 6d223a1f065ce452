#!/usr/bin/env bash
# A person on a desktop without a tray minimises the Control Center with the tray
# option on: it stays minimised in the taskbar and comes back from there. A tray
# started later takes it in at once; when that tray goes, the Control Center is
# back in the taskbar, minimised.
source "$(dirname "$0")/e2e_lib.sh"
# The tray here is the test's own: a StatusNotifier host on a session bus of the
# machine that runs the tests would take the icon instead.
unset DBUS_SESSION_BUS_ADDRESS
e2e_start_display

e2e_start_program
cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show"
sleep 0.5

xdotool windowminimize "$cc"
e2e_wait_wm_state "$cc" Iconic 10 || fail "the Control Center did not minimise"
sleep 0.5
e2e_listed "$cc" || fail "without a tray the minimised Control Center left the taskbar"
xprop -id "$cc" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN || fail "the window manager does not show it minimised"
expect_eq "$(e2e_int16 CC.pos 20)" "1" "CCWindowState minimised in the taskbar"

# Back from the taskbar, as a person picks it there.
wmctrl -i -a "$cc"
e2e_wait_wm_state "$cc" Normal 10 || fail "the minimised Control Center could not be brought back"
sleep 0.5
expect_eq "$(e2e_int16 CC.pos 20)" "0" "CCWindowState back from the taskbar"

# Minimised again, then a tray appears: the Control Center moves into it.
xdotool windowminimize "$cc"
e2e_wait_wm_state "$cc" Iconic 10 || fail "the Control Center did not minimise again"
e2e_start_tray
e2e_wait_tray_icon 10 >/dev/null || fail "the tray that appeared got no icon"
e2e_wait_listed "$cc" 10 no || fail "the Control Center stayed in the taskbar beside its icon"

# The tray goes away: the Control Center is back in the taskbar, minimised.
e2e_stop_tray
e2e_wait_listed "$cc" 10 yes || fail "the Control Center stayed hidden after the tray went"
e2e_wait_wm_state "$cc" Iconic 10 || fail "the Control Center came back $(e2e_wm_state "$cc"), not minimised"
wmctrl -i -a "$cc"
e2e_wait_wm_state "$cc" Normal 10 || fail "the Control Center could not be brought back after the tray went"
echo "PASS"

#!/usr/bin/env bash
# A person with a tray on the desktop (an XEmbed tray, trayer) minimises the
# Control Center: it leaves the screen and its icon docks in the tray. A click on
# the icon brings it back where it was; the icon's menu quits Dederuv, and the
# next start goes straight to the tray.
source "$(dirname "$0")/e2e_lib.sh"
# The tray here is the test's own: a StatusNotifier host on a session bus of the
# machine that runs the tests would take the icon instead.
unset DBUS_SESSION_BUS_ADDRESS
e2e_start_display
e2e_start_tray

# The first start turns the tray option on.
e2e_start_program
cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show"
# Moved, then resized: the resize stores the place it was moved to.
wmctrl -i -r "$cc" -e 0,300,200,-1,-1
sleep 0.5
wmctrl -i -r "$cc" -e 0,-1,-1,460,280
sleep 1
read -r x y width height < <(e2e_window_frame "$cc")
[ "$x" -gt 200 ] && [ "$y" -gt 100 ] || fail "the window manager did not move the window"
left=$((x * 15))
top=$((y * 15))
expect_eq "$(e2e_int16 CC.pos 10),$(e2e_int16 CC.pos 0)" "$left,$top" "stored CCLeft,CCTop before minimising"

minimise_to_tray() {
    xdotool windowminimize "$cc"
    e2e_wait_listed "$cc" 10 no || fail "the minimised Control Center stayed on the screen"
    icon=$(e2e_wait_tray_icon 10) || fail "no icon docked in the tray"
    sleep 0.3
    expect_eq "$(e2e_int16 CC.pos 20)" "1" "CCWindowState in the tray"
    expect_eq "$(e2e_int16 CC.pos 10),$(e2e_int16 CC.pos 0)" "$left,$top" "stored place in the tray"
}

# The Control Center comes back in a window made afresh, so it is looked up again.
expect_back_at_its_place() {
    cc=$(e2e_wait_window "Dederuv" 10) || fail "a click on the icon did not bring the Control Center back"
    e2e_wait_wm_state "$cc" Normal 10 || fail "the Control Center came back $(e2e_wm_state "$cc")"
    e2e_wait_no_tray_icon 10 || fail "the icon stayed in the tray"
    # The window manager frames the window made afresh a moment after it maps,
    # later still on a loaded machine; the place is read once the frame is there.
    local frame=""
    for _ in $(seq 50); do
        frame=$(e2e_window_frame "$cc")
        [ "$frame" = "$x $y $width $height" ] && break
        sleep 0.1
    done
    expect_eq "$frame" "$x $y $width $height" "Control Center place and size"
    expect_eq "$(e2e_int16 CC.pos 20)" "0" "CCWindowState back from the tray"
}

minimise_to_tray
read -r icon_x icon_y <<<"$icon"
xdotool mousemove "$icon_x" "$icon_y" click 1
expect_back_at_its_place

# The icon's menu: its last entry is Exit.
minimise_to_tray
read -r icon_x icon_y <<<"$icon"
xdotool mousemove "$icon_x" "$icon_y" click 3
sleep 0.5
xdotool key Up
sleep 0.2
xdotool key Return
e2e_wait_program_end 10
expect_eq "$(e2e_int16 CC.pos 20)" "1" "CCWindowState after the tray's Exit"
expect_eq "$(e2e_int16 CC.pos 10),$(e2e_int16 CC.pos 0)" "$left,$top" "stored place after the tray's Exit"

# Minimised at the exit, the next start puts it straight into the tray.
e2e_start_program
icon=$(e2e_wait_tray_icon 15) || fail "the next start did not go to the tray"
sleep 0.5
wmctrl -l | grep -q " Dederuv$" && fail "the Control Center showed on the screen as well"
read -r icon_x icon_y <<<"$icon"
xdotool mousemove "$icon_x" "$icon_y" click 1
expect_back_at_its_place
echo "PASS"

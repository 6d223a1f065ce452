#!/usr/bin/env bash
# A person whose panel is a StatusNotifier host, as KDE Plasma's and most panels
# are today (here a watcher and host of the test's own, tests/e2e/sni_host.py, on
# a session bus of its own; no XEmbed tray is on the display). The Control Center
# minimised leaves the screen and its item registers with the host, with its
# picture and tool tip; a click on the item brings it back where it was and the
# item goes. The item's menu, read over D-Bus as the panel shows it, holds the tray
# menu's entries, its submenu's too: Show CC brings the Control Center back, Exit
# ends Dederuv, the next start goes straight to the host, and New in the submenu
# opens the new-note dialog.
source "$(dirname "$0")/e2e_lib.sh"
e2e_start_display

SNI_BUS_PID="" SNI_HOST_PID=""
sni_cleanup() {
    [ -n "$E2E_APP_PID" ] && kill "$E2E_APP_PID" 2>/dev/null
    E2E_APP_PID=""
    [ -n "$SNI_HOST_PID" ] && kill "$SNI_HOST_PID" 2>/dev/null
    [ -n "$SNI_BUS_PID" ] && kill "$SNI_BUS_PID" 2>/dev/null
    e2e_cleanup
}
trap sni_cleanup EXIT
sni() {
    /usr/bin/python3 "$(dirname "$0")/sni_host.py" "$@"
}
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no session bus started"
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
SNI_BUS_PID=$(sed -n 2p <<<"$bus")
# Qt looks for the host once, when the program first asks for a tray.
sni serve >>"$E2E_ROOT/sni_host.log" 2>&1 &
SNI_HOST_PID=$!
for _ in $(seq 100); do
    grep -q serving "$E2E_ROOT/sni_host.log" && break
    sleep 0.1
done
grep -q serving "$E2E_ROOT/sni_host.log" || fail "the host did not start: $(cat "$E2E_ROOT/sni_host.log")"

# Waits until $1 items are registered with the host.
wait_items() {
    for _ in $(seq 100); do
        [ "$(sni items | wc -l)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

e2e_start_program
cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show"
wmctrl -i -r "$cc" -e 0,300,200,-1,-1
sleep 1
place=$(e2e_window_frame "$cc")
expect_eq "$(sni items)" "" "items registered while the Control Center shows"

minimise_to_host() {
    xdotool windowminimize "$cc"
    e2e_wait_listed "$cc" 10 no || fail "the minimised Control Center stayed on the screen"
    wait_items 1 || fail "no item registered with the host"
    expect_eq "$(e2e_int16 CC.pos 20)" "1" "CCWindowState in the tray"
}

# The Control Center comes back in a window made afresh, so it is looked up again.
expect_back_at_its_place() {
    cc=$(e2e_wait_window "Dederuv" 10) || fail "$1 did not bring the Control Center back"
    e2e_wait_wm_state "$cc" Normal 10 || fail "the Control Center came back $(e2e_wm_state "$cc")"
    wait_items 0 || fail "the item stayed with the host after $1"
    local frame=""
    for _ in $(seq 50); do
        frame=$(e2e_window_frame "$cc")
        [ "$frame" = "$place" ] && break
        sleep 0.1
    done
    expect_eq "$frame" "$place" "Control Center place and size after $1"
    expect_eq "$(e2e_int16 CC.pos 20)" "0" "CCWindowState back from the tray"
}

minimise_to_host
item=$(sni show)
expect_eq "$(grep -E '^(Status|ToolTip|IconPixmap|ItemIsMenu)=' <<<"$item")" \
    "Status=Active
ToolTip=Dederuv '95
IconPixmap=16x16 24x24 32x32 48x48 64x64
ItemIsMenu=False" "the item's properties"
sni activate
expect_back_at_its_place "a click on the item"

# The menu as the panel shows it: every entry of the tray's menu, none greyed.
minimise_to_host
expect_eq "$(sni menu)" "Dederuv...|enabled
Dederuv.../About|enabled
Dederuv.../New|enabled
Dederuv.../Open|enabled
Preferences|enabled
Show CC|enabled
Exit|enabled" "the item's menu"
sni click "Show CC"
expect_back_at_its_place "the menu's Show CC"

minimise_to_host
sni click Exit
e2e_wait_program_end 10
expect_eq "$(e2e_int16 CC.pos 20)" "1" "CCWindowState after the menu's Exit"

# Minimised at the exit, the next start goes straight to the host.
e2e_start_program
wait_items 1 || fail "the next start registered no item with the host"
sleep 0.5
wmctrl -l | grep -q " Dederuv$" && fail "the Control Center showed on the screen as well"
sni click "Dederuv.../New"
e2e_wait_window "Writing Jotlet..." 10 >/dev/null || fail "the menu's New did not open the new-note dialog"
echo "PASS"

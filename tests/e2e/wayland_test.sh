#!/usr/bin/env bash
# A Wayland session that also offers X: the program runs on X, where its windows
# can be put back in their places, even though the Wayland display named has
# nothing behind it. A platform the user chose wins over that choice.
source "$(dirname "$0")/e2e_lib.sh"
e2e_start_display

# As a desktop's Wayland session says it is one: Qt by itself would then take
# Wayland.
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE
export XDG_RUNTIME_DIR="$E2E_ROOT/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A socket name as a compositor would make, with no compositor listening.
export WAYLAND_DISPLAY=wayland-e2e
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' \
    "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"

e2e_start_program
cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show on X"
# Placed where the store says, which only X lets a program do.
wmctrl -i -r "$cc" -e 0,320,240,-1,-1
sleep 1
read -r x y _ _ < <(e2e_window_frame "$cc")
wmctrl -i -c "$cc"
e2e_wait_program_end 10
e2e_start_program
cc=$(e2e_wait_window "Dederuv" 15) || fail "the Control Center did not show on the second start"
sleep 1
read -r x2 y2 _ _ < <(e2e_window_frame "$cc")
expect_eq "$x2,$y2" "$x,$y" "Control Center place after restart"
wmctrl -i -c "$cc"
e2e_wait_program_end 10

# The user's platform is taken as given: Wayland, with nothing there, and no
# falling back to X behind the user's back.
QT_QPA_PLATFORM=wayland timeout 20 "$E2E_APP_DIR/dederuv" >"$E2E_ROOT/chosen.log" 2>&1 &&
    fail "the program ran on a Wayland display with nothing behind it"
! wmctrl -l | grep -q ' Dederuv$' || fail "a Control Center showed on X after Wayland was chosen"
grep -qi "wayland" "$E2E_ROOT/chosen.log" || fail "Qt did not say why: $(cat "$E2E_ROOT/chosen.log")"
echo "PASS"

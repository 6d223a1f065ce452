#!/usr/bin/env bash
# A person damages Dederuv's files the way a crash, a disk error or a copy from
# another machine does, unplugs a monitor, and starts again: the program comes up
# where it can be seen, and every note on disk is listed and reachable.
source "$(dirname "$0")/e2e_lib.sh"
[ -n "$E2E_STORE" ] || fail "usage: $0 path/to/dederuv path/to/store_tool"
e2e_start_display

fresh_store() {
    find "$E2E_APP_DIR" -mindepth 1 ! -name dederuv -delete
    "$E2E_STORE" write "$E2E_APP_DIR" "$@"
}

quit() {
    wmctrl -i -a "$1"
    sleep 0.3
    wmctrl -i -c "$1"
    e2e_wait_program_end 10
}

# Emptied settings: the Control Center opens at the first start's place and size
# (0,0, 6345 x 4000 twips) rather than as a window of no size.
fresh_store "Home:a"
: >"$E2E_APP_DIR/CC.pos"
e2e_start_program
cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show with emptied settings"
sleep 1
expect_eq "$(e2e_window_frame "$cc")" "0 0 423 267" "Control Center frame with emptied settings"
quit "$cc"

# A note stored at left 32767 (a monitor that is gone) opens moved onto the
# screen with its size kept; its files keep the place it was stored at, so that
# it is back there with its monitor, until the user moves it.
fresh_store "Home:Far*"
"$E2E_STORE" note "$E2E_APP_DIR" 1 0 PadLeft 32767
e2e_start_program
pad=$(e2e_wait_window "Far" 20) || fail "the note stored off the screen did not open"
cc=$(e2e_wait_window "Dederuv" 10) || fail "the Control Center did not show"
sleep 1
expect_eq "$(e2e_window_frame "$pad")" "980 100 300 200" "frame of the note stored at left 32767"
expect_eq "$(e2e_int16 1.0 10)" "32767" "PadLeft once the note was saved"
# Minimising it stores it minimised at once, with its place kept.
xdotool windowminimize "$pad"
e2e_wait_wm_state "$pad" Iconic 5 || fail "the note did not minimise"
sleep 0.5
expect_eq "$(e2e_int16 1.0 60)" "1" "PadWindowState right after minimising"
quit "$cc"
expect_eq "$(e2e_int16 1.0 10),$(e2e_int16 1.0 60)" "32767,1" "PadLeft and PadWindowState at the end"

# Moved by the user, the note is stored where it was put.
fresh_store "Home:Far*"
"$E2E_STORE" note "$E2E_APP_DIR" 1 0 PadLeft 32767
e2e_start_program
pad=$(e2e_wait_window "Far" 20) || fail "the note stored off the screen did not open again"
cc=$(e2e_wait_window "Dederuv" 10) || fail "the Control Center did not show again"
sleep 1
wmctrl -i -r "$pad" -e 0,400,300,-1,-1
sleep 1
read -r left top _ <<<"$(e2e_window_frame "$pad")"
[ "$left" != 980 ] || fail "the window manager did not move the note"
quit "$cc"
expect_eq "$(e2e_int16 1.0 10),$(e2e_int16 1.0 0)" "$((left * 15)),$((top * 15))" \
    "PadLeft and PadTop after the user moved the note"

# A note stored maximised, restored by the user at each of three starts, gets
# back its stored normal place and size every time.
fresh_store "Home:Big*"
"$E2E_STORE" note "$E2E_APP_DIR" 1 0 PadWindowState 2
for round in 1 2 3; do
    e2e_start_program
    pad=$(e2e_wait_window "Big" 20) || fail "round $round: the maximised note did not open"
    cc=$(e2e_wait_window "Dederuv" 10) || fail "round $round: the Control Center did not show"
    sleep 1
    expect_eq "$(e2e_window_frame "$pad")" "0 0 1280 1024" "round $round: the maximised note's frame"
    wmctrl -i -r "$pad" -b remove,maximized_vert,maximized_horz
    sleep 1
    expect_eq "$(e2e_window_frame "$pad")" "200 100 300 200" "round $round: frame after restoring"
    wmctrl -i -r "$pad" -b add,maximized_vert,maximized_horz
    sleep 1
    quit "$cc"
    expect_eq "$(e2e_int16 1.0 0),$(e2e_int16 1.0 10),$(e2e_int16 1.0 20),$(e2e_int16 1.0 30)" \
        "1500,3000,4500,3000" "round $round: stored top, left, width and height"
    expect_eq "$(e2e_int16 1.0 60)" "2" "round $round: stored window state"
done

# A note count of 6: the damage message shows, then every note on disk is
# listed, and the next new note takes the next free number.
fresh_store "Home:a,b,c,d"
"$E2E_STORE" count "$E2E_APP_DIR" 1 6
e2e_start_program
box=$(e2e_wait_window "Dederuv" 20 "_DIALOG") || fail "the damaged count was not told"
wmctrl -i -a "$box"
sleep 0.3
xdotool key Return
cc=$(e2e_wait_window "Dederuv" 10 "_NORMAL") || fail "the Control Center did not show"
expect_eq "$("$E2E_STORE" show "$E2E_APP_DIR")" "Home{a,b,c,d} count 1" "the store after the damage message"
wmctrl -i -a "$cc"
sleep 0.5
xdotool key ctrl+n
e2e_wait_window "Writing Jotlet..." 10 >/dev/null || fail "Ctrl+N did not open the new-note dialog"
sleep 0.5
xdotool type --delay 30 "New"
xdotool key Tab
xdotool type --delay 30 "New text"
xdotool key alt+a
e2e_wait_window "New" 10 >/dev/null || fail "Apply did not open the new note"
sleep 0.5
quit "$cc"
expect_eq "$("$E2E_STORE" show "$E2E_APP_DIR")" "Home{a,b,c,d,New} count 1" "the store after a new note"
echo "PASS"

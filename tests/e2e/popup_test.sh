#!/usr/bin/env bash
# A person right-clicks in the Control Center: on a title, below the titles, on a
# tab and on the tab strip's frame. The pop-up menu's commands work on the notes
# that were selected before the click, and the click selects nothing itself.
source "$(dirname "$0")/e2e_lib.sh"
[ -n "$E2E_STORE" ] || fail "usage: $0 path/to/dederuv path/to/store_tool"
e2e_start_display
"$E2E_STORE" write "$E2E_APP_DIR" "Home:Apples,Bread,Cheese" "Work:"
e2e_start_program
cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show"
sleep 1
client_x=$(xwininfo -id "$cc" | sed -n 's/.*Absolute upper-left X: *//p')
client_y=$(xwininfo -id "$cc" | sed -n 's/.*Absolute upper-left Y: *//p')

# Places in the window's client area: below the menu bar and the large toolbar
# the tab "Home", the list's rows 14 pixels apart, the empty part of the list and
# the frame between the tab strip's edge and the list.
apples=(40 100)
bread=(40 114)
below_titles=(40 200)
home_tab=(29 73)
strip_frame=(3 180)

at() {
    xdotool mousemove "$((client_x + $1))" "$((client_y + $2))"
    sleep 0.2
}
select_apples() {
    wmctrl -i -a "$cc"
    sleep 0.4
    at "${apples[@]}"
    xdotool click 1
    sleep 0.3
}
# Right click at a place, then the pop-up's item that many rows down
# (New, View, Print, Rename, Delete).
popup_item() {
    local rows=$3
    at "$1" "$2"
    xdotool click 3
    sleep 0.5
    for _ in $(seq "$rows"); do xdotool key Down; done
    xdotool key Return
}
close_window() {
    local id
    id=$(e2e_wait_window "$1" 5) || fail "no window $1 to close"
    wmctrl -i -c "$id"
    e2e_wait_listed "$((id))" 5 no || fail "the window $1 did not close"
}
no_window() {
    sleep "${2:-1}"
    wmctrl -l | grep -q " $1\$" && fail "$3"
    return 0
}

# On another title: View opens the note that was selected, not the one clicked.
select_apples
popup_item "${bread[@]}" 2
e2e_wait_window "Apples" 10 >/dev/null || fail "View after a right click on Bread did not open Apples"
no_window "Bread" 0.5 "a right click on Bread selected it"
close_window "Apples"

# On the selected tab: the list keeps its selection, View opens Apples.
select_apples
popup_item "${home_tab[@]}" 2
e2e_wait_window "Apples" 10 >/dev/null || fail "View after a right click on the tab did not open Apples"
close_window "Apples"

# Below the titles and on the tab strip's frame: Rename is there for Apples.
for place in below_titles strip_frame; do
    declare -n spot=$place
    select_apples
    popup_item "${spot[@]}" 4
    rename=$(e2e_wait_window "Renaming Dederuv..." 10) ||
        fail "Rename after a right click on $place did not open the retitling dialog"
    wmctrl -i -a "$rename"
    sleep 0.3
    xdotool key Escape
    e2e_wait_listed "$((rename))" 5 no || fail "the retitling dialog did not close"
done

# Nothing selected (Ctrl+click takes Apples out): a right click on Bread leaves
# it unselected, so Enter in the list opens nothing.
select_apples
xdotool keydown ctrl click 1 keyup ctrl
sleep 0.3
at "${bread[@]}"
xdotool click 3
sleep 0.5
xdotool key Escape
sleep 0.3
xdotool key Return
no_window "Bread" 1.5 "a right click with nothing selected selected Bread"
no_window "Apples" 0 "Enter with nothing selected opened Apples"
echo "PASS"

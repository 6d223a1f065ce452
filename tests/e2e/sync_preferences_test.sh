#!/usr/bin/env bash
# Two computers keep one program folder alike through Syncthing. While they are
# apart, a person changes the preferences on each, a different one on each (the
# list turned red here, the menu bar hidden there), and the font of one new note
# on each (its font name here, bold there), all through the windows. Once they
# are together again both sides' changes are in the settings and in the note on
# both computers, the note keeps its text, both lists show it, and both folders
# hold the same bytes. No setting was changed on both sides, so there is nothing
# the user must be told.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
source "$(dirname "$0")/sync_lib.sh"

"$SYNC_STORE_TOOL" write "$(sync_dir 1)" "Work:Bills"
sync_rig_start
sync_start_programs
# The note is a new one, so its font is the default one of new notes, which a
# change on one side only is told from.
sync_new_note 1 Plans "Plans text"
sync_settle
on 2 a11y_press Dederuv "list item" Plans || fail "computer 2: the new note is not listed"
sleep 0.3
on 2 a11y_press Dederuv "push button" View || fail "computer 2: View could not be pressed"
on 2 e2e_wait_window Plans 10 >/dev/null || fail "computer 2: View did not open the note"
before=$("$SYNC_STORE_TOOL" looks "$(sync_dir 1)")
font=$(sed -n 's/^1\.1 Plans: \(.*\) bold 0$/\1/p' <<<"$before")
[ -n "$font" ] && [ "$font" != "DejaVu Sans Mono" ] || fail "the new note's font at the start: $before"
grep -q "^list ff0000 " <<<"$before" && fail "the list is red already at the start"

# Opens Setup > Preferences on computer N through the menu bar, and prints the
# dialog's window and the place of its client area.
open_preferences() {
    local n=$1 cc setup=""
    cc=$(on "$n" e2e_wait_window Dederuv 10) || fail "computer $n: no Control Center"
    for _ in 1 2 3; do
        on "$n" wmctrl -i -a "$cc"
        sleep 0.5
        on "$n" xdotool key alt+s
        sleep 0.6
        on "$n" xdotool key Down Return
        setup=$(on "$n" e2e_wait_window "Dederuv Preferences" 5) && break
        on "$n" xdotool key Escape
    done
    [ -n "$setup" ] || fail "computer $n: Setup > Preferences did not open the preferences"
    sleep 0.5
    echo "$setup $(on "$n" xwininfo -id "$setup" | sed -n 's/.*Absolute upper-left [XY]: *//p' | paste -sd ' ')"
}

# Clicks the point x,y (pixels) of the preferences dialog's client area on computer N.
click_at() {
    on "$1" xdotool mousemove "$((setup_x + $2))" "$((setup_y + $3))" click 1
    sleep 0.4
}

# Closes the preferences dialog of computer N.
close_preferences() {
    on "$1" wmctrl -i -c "$setup"
    on "$1" e2e_wait_listed "$((setup))" 5 no || fail "computer $1: the preferences did not close"
}

# Opens the font dialog of the note window titled $2 on computer N through the
# "Settings..." panel at the left of its status bar.
open_note_font() {
    local n=$1 title=$2 pad info x y h
    pad=$(on "$n" e2e_wait_window "$title" 10) || fail "computer $n: no note window $title"
    on "$n" wmctrl -i -a "$pad"
    sleep 0.5
    info=$(on "$n" xwininfo -id "$pad")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    on "$n" xdotool mousemove "$((x + 20))" "$((y + h - 6))" click 1
    on "$n" e2e_wait_window "Fonts..." 10 >/dev/null ||
        fail "computer $n: the Settings... panel did not open the font dialog"
    sleep 0.5
}

# Presses the font dialog's OK on computer N and waits until the note is stored
# with the look $2 (a line of store_tool looks).
font_ok() {
    local n=$1 look=$2
    on "$n" a11y_press "Fonts..." "push button" OK || fail "computer $n: OK could not be pressed"
    for _ in $(seq 100); do
        grep -qx -- "$look" <(on "$n" "$SYNC_STORE_TOOL" looks "$(sync_dir "$n")") && return 0
        sleep 0.1
    done
    fail "computer $n: the note was not stored as '$look': $("$SYNC_STORE_TOOL" looks "$(sync_dir "$n")" | paste -sd '|')"
}

sync_apart

# Computer 1: the red swatch dragged onto the list's background on the Fonts and
# Styles page (the tab strip has the focus, Right shows it), then Apply; the
# note's font name picked from the list of the note's font dialog.
read -r setup setup_x setup_y < <(open_preferences 1)
on 1 xdotool key Right
sleep 0.5
on 1 xdotool mousemove "$((setup_x + 410))" "$((setup_y + 122))"
sleep 0.2
on 1 xdotool mousedown 1
sleep 0.5
for step in 1 2 3 4 5 6 7 8 9 10; do
    on 1 xdotool mousemove "$((setup_x + 410 - step * 36))" "$((setup_y + 122 - step * 4))"
    sleep 0.05
done
on 1 xdotool mousemove "$((setup_x + 44))" "$((setup_y + 76))"
sleep 0.3
on 1 xdotool mouseup 1
sleep 0.4
click_at 1 144 268
sleep 0.5
grep -q "^list ff0000 menus -1$" <("$SYNC_STORE_TOOL" looks "$(sync_dir 1)") ||
    fail "computer 1: the red list was not applied: $("$SYNC_STORE_TOOL" looks "$(sync_dir 1)" | head -1)"
close_preferences 1
open_note_font 1 Plans
place=$(sync_a11y_centre 1 "Fonts..." "list item" "DejaVu Sans Mono") ||
    fail "computer 1: the font dialog lists no DejaVu Sans Mono"
on 1 xdotool mousemove $place click 1
sleep 0.3
font_ok 1 "1.1 Plans: DejaVu Sans Mono bold 0"

# Computer 2: "Display Menu System" off on the General Options page, Apply; the
# note made bold in its font dialog.
read -r setup setup_x setup_y < <(open_preferences 2)
click_at 2 40 10
click_at 2 31 62
click_at 2 144 268
sleep 0.5
grep -q " menus 0$" <("$SYNC_STORE_TOOL" looks "$(sync_dir 2)") ||
    fail "computer 2: the hidden menu bar was not applied: $("$SYNC_STORE_TOOL" looks "$(sync_dir 2)" | head -1)"
close_preferences 2
open_note_font 2 Plans
place=$(sync_a11y_centre 2 "Fonts..." "check box" Bold) || fail "computer 2: the font dialog has no Bold"
on 2 xdotool mousemove $place click 1
sleep 0.3
font_ok 2 "1.1 Plans: $font bold -1"

sync_scan_apart
sync_together

both_kept() {
    local n looks
    for n in 1 2; do
        looks=$("$SYNC_STORE_TOOL" looks "$(sync_dir "$n")" | paste -sd '|')
        [ "$looks" = "list ff0000 menus 0|1.0 Bills: DejaVu Serif bold 0|1.1 Plans: DejaVu Sans Mono bold -1" ] ||
            return 1
        [ "$("$SYNC_STORE_TOOL" texts "$(sync_dir "$n")" | paste -sd '|')" = \
            "1.0 Bills: Bills text|1.1 Plans: Plans text" ] || return 1
        sync_store_whole "$n" || return 1
        [ "$(sync_listed "$n")" = "Bills|Plans" ] || return 1
    done
    sync_same_bytes
}
if ! (sync_wait_for 60 "both sides' settings and font on both computers" both_kept); then
    for n in 1 2; do
        echo "computer $n: $("$SYNC_STORE_TOOL" looks "$(sync_dir "$n")" | paste -sd '|')" >&2
    done
    exit 1
fi
for n in 1 2; do
    echo "computer $n: $("$SYNC_STORE_TOOL" looks "$(sync_dir "$n")" | paste -sd '|')"
done
echo "told: $(sync_told_anywhere || echo nothing)"
echo "PASS"

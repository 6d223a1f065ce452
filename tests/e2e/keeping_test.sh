#!/usr/bin/env bash
# A person keeps one note above the other windows and another on every workspace
# through openbox's own window menu (Alt+Space), and a third both ways through the
# note's own pop-up menu; quits, starts again and
# finds each kept as before; then takes one choice back through the window
# manager (wmctrl), and that too holds at the next start. A note written new takes
# neither.
source "$(dirname "$0")/e2e_lib.sh"
[ -n "$E2E_STORE" ] || fail "usage: $0 path/to/dederuv path/to/store_tool"
e2e_start_display
"$E2E_STORE" write "$E2E_APP_DIR" "Home:Apples*,Bread*,Cheese*"

# "above", "all", both or "-": what the window's state says. Openbox shows a
# window on every workspace by its desktop alone, others by the sticky state.
kept() {
    local state kept=""
    state=$(xprop -id "$1" _NET_WM_STATE _NET_WM_DESKTOP)
    case "$state" in *_NET_WM_STATE_ABOVE*) kept="above" ;; esac
    case "$state" in *_NET_WM_STATE_STICKY* | *"= 4294967295"*) kept="${kept:+$kept }all" ;; esac
    echo "${kept:--}"
}

# Waits up to two seconds for the window's state to say $2.
expect_kept() {
    local window=$1 want=$2 what=$3
    for _ in $(seq 20); do
        [ "$(kept "$window")" = "$want" ] && return 0
        sleep 0.1
    done
    expect_eq "$(kept "$window")" "$want" "$what"
}

start_and_find_notes() {
    e2e_start_program
    cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show"
    apples=$(e2e_wait_window "Apples" 10) || fail "Apples did not open at the start"
    bread=$(e2e_wait_window "Bread" 10) || fail "Bread did not open at the start"
    cheese=$(e2e_wait_window "Cheese" 10) || fail "Cheese did not open at the start"
    sleep 1
}

quit() {
    wmctrl -i -a "$cc"
    sleep 0.5
    wmctrl -i -c "$cc"
    e2e_wait_program_end 10
}

# Opens openbox's window menu of the window with Alt+Space and picks, by keys
# from its top, the item $2 down; its submenu opens on its first item, and the
# item $3 down from there is picked (a negative number: up, from its end). "Send
# to desktop" is the first, its last item "All desktops"; "Layer" the second,
# its first item "Always on top".
pick_from_window_menu() {
    local window=$1 down=$2 sub=$3
    wmctrl -i -a "$window"
    sleep 0.5
    xdotool key alt+space
    sleep 0.7
    for _ in $(seq "$down"); do xdotool key Down; done
    xdotool key Return
    sleep 0.5
    if [ "$sub" -lt 0 ]; then
        for _ in $(seq "$((-sub))"); do xdotool key Up; done
    elif [ "$sub" -gt 0 ]; then
        for _ in $(seq "$sub"); do xdotool key Down; done
    fi
    xdotool key Return
    sleep 0.5
}

# Right-clicks in the middle of the note's text and picks the item $2 places up
# from the menu's end: 1 is "On All Workspaces", 2 "Always on Top".
pick_from_note_menu() {
    local window=$1 up=$2 x y width height
    wmctrl -i -a "$window"
    sleep 0.5
    read -r x y width height < <(xwininfo -id "$window" |
        awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
             /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
    xdotool mousemove "$((x + width / 2))" "$((y + height / 3))" click 3
    sleep 0.7
    for _ in $(seq "$up"); do xdotool key Up; done
    xdotool key Return
    sleep 0.5
}

# Picks with "$@" until the window's state says $2, at most three times: under
# load a key can reach a menu before it is up and be lost, which leaves the state
# as it was, so the pick is made again (Escape first closes a menu left open).
pick_until_kept() {
    local window=$1 want=$2
    shift 2
    for _ in 1 2 3; do
        "$@"
        for _ in $(seq 20); do
            [ "$(kept "$window")" = "$want" ] && return 0
            sleep 0.1
        done
        xdotool key Escape
        sleep 0.5
    done
}

start_and_find_notes
# Apart, so that a click on one never lands on another kept above it.
wmctrl -i -r "$apples" -e 0,50,50,-1,-1
wmctrl -i -r "$bread" -e 0,450,50,-1,-1
wmctrl -i -r "$cheese" -e 0,50,450,-1,-1
sleep 0.5
for window in "$apples" "$bread" "$cheese"; do
    expect_eq "$(kept "$window")" "-" "a note never kept shows kept neither way"
done
pick_until_kept "$apples" "above" pick_from_window_menu "$apples" 2 0
pick_until_kept "$bread" "all" pick_from_window_menu "$bread" 1 -1
pick_until_kept "$cheese" "above" pick_from_note_menu "$cheese" 2
pick_until_kept "$cheese" "above all" pick_from_note_menu "$cheese" 1
expect_kept "$apples" "above" "Apples after the window manager put it on top"
expect_kept "$bread" "all" "Bread after the window manager put it on every workspace"
expect_kept "$cheese" "above all" "Cheese after both items of its own menu"

quit
expect_eq "$(e2e_bytes Win1.0 0 2) $(e2e_bytes Win1.0 10 2)" "ff ff 00 00" "Apples' stored choice"
expect_eq "$(e2e_bytes Win1.1 0 2) $(e2e_bytes Win1.1 10 2)" "00 00 ff ff" "Bread's stored choice"
expect_eq "$(e2e_bytes Win1.2 0 2) $(e2e_bytes Win1.2 10 2)" "ff ff ff ff" "Cheese's stored choice"
expect_eq "$(stat -c %s "$E2E_APP_DIR/1.0")" "1400" "the attribute file keeps its own size"

start_and_find_notes
expect_kept "$apples" "above" "Apples at the next start"
expect_kept "$bread" "all" "Bread at the next start"
expect_kept "$cheese" "above all" "Cheese at the next start"

# Taken back through the window manager, and a new note beside them.
wmctrl -i -r "$cheese" -b remove,above
expect_kept "$cheese" "all" "Cheese after the window manager took it off the top"
wmctrl -i -a "$cc"
sleep 0.5
xdotool key ctrl+n
e2e_wait_window "Writing Jotlet..." 10 >/dev/null || fail "Ctrl+N did not open the new-note dialog"
sleep 0.5
xdotool type --delay 30 "Dates"
xdotool key alt+d
dates=$(e2e_wait_window "Dates" 10) || fail "the new note did not open"
sleep 1
expect_eq "$(kept "$dates")" "-" "a new note is kept neither way"

quit
start_and_find_notes
dates=$(e2e_wait_window "Dates" 10) || fail "Dates did not open at the start"
expect_kept "$cheese" "all" "Cheese at the start after"
expect_kept "$apples" "above" "Apples still on top"
expect_eq "$(kept "$dates")" "-" "the new note at the start after"
quit
echo "PASS"

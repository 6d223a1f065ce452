#!/usr/bin/env bash
# A person with three categories, the middle one empty and a note of the third
# open, removes the empty one through the category dialog with the mouse and the
# keyboard, sees two tabs, finds the files renumbered on disk and the open note
# saving under its new number, then adds a category and renames it.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
store_tool=${2:?usage: $0 dederuv store_tool}

# A dialog tells the window manager it has no minimise or maximise button: its
# Motif hints name the functions it has (flag 1), among them neither minimise
# (8) nor maximise (16), and the window manager allows no maximising.
expect_dialog_buttons() {
    local hints functions flags
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= //p')
    flags=$(echo "$hints" | cut -d, -f1)
    functions=$(echo "$hints" | cut -d, -f2)
    [ -n "$functions" ] || fail "$2 has no Motif hints"
    (((flags & 1) && !(functions & 24))) || fail "$2 offers minimise or maximise: $hints"
    xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE &&
        fail "$2 can be maximised: $(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)"
    return 0
}
e2e_start_display
a11y_bus_start || fail "the accessibility bus did not start"

"$store_tool" write "$E2E_APP_DIR" "Category 1:Groceries" "Spare:" "Home:Plants*,Bills"
e2e_start_program
cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show"
plants=$(e2e_wait_window "Plants" 10) || fail "the open note of Home did not show again"
sleep 0.5
expect_eq "$(a11y_tabs Dederuv)" "Category 1|Spare|Home" "tabs at the start"

# Ctrl+C in the Control Center's list opens the category dialog.
wmctrl -i -a "$cc"
sleep 0.5
xdotool key ctrl+c
setup=$(e2e_wait_window "Cateory Setup" 10) || fail "Ctrl+C did not open the category dialog"
sleep 0.5
expect_dialog_buttons "$setup" "the category dialog"
# The first entry with the mouse (the list starts 16, 32 pixels into the
# dialog), Spare below it with the keyboard, then Remove and OK.
setup_x=$(xwininfo -id "$setup" | sed -n 's/.*Absolute upper-left X: *//p')
setup_y=$(xwininfo -id "$setup" | sed -n 's/.*Absolute upper-left Y: *//p')
xdotool mousemove "$((setup_x + 40))" "$((setup_y + 42))" click 1
sleep 0.3
xdotool key Down
sleep 0.3
xdotool key alt+r
e2e_wait_window "Are you sure?" 5 >/dev/null || fail "Remove did not ask first"
sleep 0.3
xdotool key Return
sleep 1

expect_eq "$(a11y_tabs Dederuv)" "Category 1|Home" "tabs after removing Spare"
expect_eq "$("$store_tool" show "$E2E_APP_DIR")" "Category 1{Groceries} Home{Plants,Bills} count 2" \
    "what the next start finds"
expect_eq "$(e2e_bytes Category.Ino 50 6)" "04 00 48 6f 6d 65" "title 2: Home"
expect_eq "$(e2e_bytes Category.Ino 100 2)" "00 00" "title 3: empty"
expect_eq "$(e2e_int16 Category.itm 10)" "2" "note count of category 2"
expect_eq "$(e2e_int16 Category.itm 30)" "2" "category count"
expect_eq "$(e2e_bytes 2.0 1100 8)" "06 00 50 6c 61 6e 74 73" "2.0 holds Plants"
for gone in 3.0 3.1 Pad3.0 Pad3.1 Category.3 Category.jnl; do
    [ -e "$E2E_APP_DIR/$gone" ] && fail "$gone is still there after the removal"
done
[ -e "$(e2e_local_dir)/Category.jnl" ] && fail "the removal's journal is still there"

# The open note of the old third category saves under its new number.
wmctrl -i -a "$plants"
sleep 0.5
xdotool key ctrl+End
xdotool type --delay 20 " watered"
wmctrl -i -a "$cc"
sleep 0.8
grep -q "Plants text watered" "$E2E_APP_DIR/Pad2.0" || fail "Plants did not save under 2.0"
[ -e "$E2E_APP_DIR/Pad3.0" ] && fail "Plants saved under its old number"

# Add a third category with Enter: the dialog closes by itself at three.
wmctrl -i -a "$setup"
sleep 0.5
xdotool key alt+a
add=$(e2e_wait_window "Creating a new category..." 5) || fail "Add did not open its dialog"
sleep 0.3
expect_dialog_buttons "$add" "the add dialog"
xdotool type --delay 20 "Garden"
xdotool key Return
sleep 0.8
wmctrl -l | grep -q "Creating a new category" && fail "the add dialog stayed open at three"
expect_eq "$(a11y_tabs Dederuv)" "Category 1|Home|Garden" "tabs after adding"
expect_eq "$(e2e_bytes Category.Ino 100 8)" "06 00 47 61 72 64 65 6e" "title 3: Garden"
expect_eq "$(e2e_bytes Category.3 0 100 | tr -d ' 0')" "" "Garden's first note title is empty"

# Rename it: the entry with the mouse and the keyboard, R&ename, a new title.
wmctrl -i -a "$setup"
sleep 0.5
xdotool mousemove "$((setup_x + 40))" "$((setup_y + 42))" click 1
sleep 0.2
xdotool key Down Down
sleep 0.2
xdotool key alt+e
e2e_wait_window "Renaming Category..." 5 >/dev/null || fail "Rename did not open its dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "Yard"
xdotool key Return
sleep 0.8
expect_eq "$(a11y_tabs Dederuv)" "Category 1|Home|Yard" "tabs after renaming"
expect_eq "$(e2e_bytes Category.Ino 100 6)" "04 00 59 61 72 64" "title 3: Yard"
echo "PASS"

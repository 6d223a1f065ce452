#!/usr/bin/env bash
# A person imports a text file from a folder of the home folder as a note (the
# folder picked in the folder list with the keys, the file clicked with the
# mouse), writes a second note, exports both into another folder with Ctrl+S,
# and declines to overwrite a file that the export wrote before. Then imports a
# file of LF lines that just fits a note once its breaks are CR LF, after the
# wizard refused one of the same size in bytes that would not.
source "$(dirname "$0")/e2e_lib.sh"

export HOME="$E2E_ROOT/home"
mkdir -p "$HOME/exports" "$HOME/letters"
# UTF-8, the system's encoding, with a Unix line break inside and at the end.
printf 'Dear Ann,\nsee you at the caf\xc3\xa9.\n' >"$HOME/letters/greeting.txt"
# 3000 LF lines each: 27000 bytes that hold 30000 characters as a note, and 30000
# bytes that would hold 33000.
for k in $(seq 3000); do printf '12345678\n'; done >"$HOME/letters/lf-fits.txt"
for k in $(seq 3000); do printf '123456789\n'; done >"$HOME/letters/lf-grows.txt"

# Prints the bytes of a file anywhere as hex pairs separated by blanks.
hex_of() {
    od -An -tx1 -v "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}
hex_text() {
    printf "$1" | od -An -tx1 -v | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

e2e_start_display
e2e_start_program
cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show"

# Ctrl+O opens the wizard in the home folder, its folder list focused on the
# home folder's row; its subfolders follow, exports then letters.
wmctrl -i -a "$cc"
sleep 0.5
xdotool key ctrl+o
wizard=$(e2e_wait_window "Opening text file..." 10) || fail "Ctrl+O did not open the import wizard"
wmctrl -i -a "$wizard"
sleep 0.5
xdotool key Down Down Return
sleep 0.5
# The file list's first row: the list stands 180 x 40 pixels into the window
# (2700 x 600 twips at 96 dpi).
wizard_x=$(xwininfo -id "$wizard" | sed -n 's/.*Absolute upper-left X: *//p')
wizard_y=$(xwininfo -id "$wizard" | sed -n 's/.*Absolute upper-left Y: *//p')
xdotool mousemove "$((wizard_x + 210))" "$((wizard_y + 50))" click 1
sleep 0.5
xdotool key alt+n
sleep 0.3
xdotool type --delay 20 "Greeting"
xdotool key alt+d
e2e_wait_window "Greeting" 10 >/dev/null || fail "the imported note's window did not show"
sleep 0.5
wmctrl -l | grep -q "Opening text file..." && fail "Done did not close the wizard"

expect_eq "$(e2e_int16 Category.itm 0)" "1" "note count after the import"
expect_eq "$(e2e_bytes Category.1 0 10)" "08 00 47 72 65 65 74 69 6e 67" "title in Category.1"
# Stored as every note: Windows-1252, CR LF line breaks, a CR LF at the end.
expect_eq "$(hex_of "$E2E_APP_DIR/Pad1.0")" \
    "$(hex_text 'Dear Ann,\r\nsee you at the caf\xe9.\r\n\r\n')" "the imported note's text file"

# A second note through the new-note dialog.
wmctrl -i -a "$cc"
sleep 0.5
xdotool key ctrl+n
dialog=$(e2e_wait_window "Writing Jotlet..." 10) || fail "Ctrl+N did not open the new-note dialog"
sleep 0.4
xdotool type --delay 20 "Shopping"
xdotool key Tab
xdotool type --delay 20 "Milk"
xdotool key Return
xdotool type --delay 20 "Eggs"
xdotool key alt+a
e2e_wait_window "Shopping" 10 >/dev/null || fail "Apply did not write the second note"
wmctrl -i -a "$dialog"; sleep 0.3; xdotool key Escape
sleep 0.5

# Both notes selected, Ctrl+S; in the dialog Tab reaches the folder list, whose
# row after the home folder's is exports. OK writes one note at a time.
select_both_and_save_as() {
    wmctrl -i -a "$cc"
    sleep 0.5
    local client_x client_y
    client_x=$(xwininfo -id "$cc" | sed -n 's/.*Absolute upper-left X: *//p')
    client_y=$(xwininfo -id "$cc" | sed -n 's/.*Absolute upper-left Y: *//p')
    xdotool mousemove "$((client_x + 40))" "$((client_y + ${E2E_FIRST_ROW_Y:-100}))" click 1
    sleep 0.3
    xdotool key shift+End
    sleep 0.2
    xdotool key ctrl+s
    e2e_wait_window "Saving Dederuv..." 10 >/dev/null || fail "Ctrl+S did not open the export dialog"
    sleep 0.5
    xdotool key Tab Down Return
    sleep 0.3
}
select_both_and_save_as
xdotool key alt+o
sleep 0.5
xdotool key alt+o
sleep 0.5
wmctrl -l | grep -q "Saving Dederuv..." && fail "the dialog stayed open with no note left"
expect_eq "$(hex_of "$HOME/exports/Greeting")" \
    "$(hex_text 'Dear Ann,\r\nsee you at the caf\xe9.\r\n\r\n')" \
    "exported Greeting, in Windows-1252, which holds it"
expect_eq "$(hex_of "$HOME/exports/Shopping")" "$(hex_text 'Milk\r\nEggs\r\n')" "exported Shopping"

# Again: Greeting is there now, and Enter answers the question with its default, No.
printf 'kept' >"$HOME/exports/Greeting"
select_both_and_save_as
xdotool key alt+o
e2e_wait_window "File already exists" 10 >/dev/null || fail "no question before overwriting"
sleep 0.3
xdotool key Return
sleep 0.5
xdotool key Escape
sleep 0.5
wmctrl -l | grep -q "Saving Dederuv..." && fail "Escape did not close the export dialog"
expect_eq "$(cat "$HOME/exports/Greeting")" "kept" "Greeting after declining to overwrite"
expect_eq "$(ls -A "$HOME/exports" | tr '\n' ' ')" "Greeting Shopping " "files in exports"

# The wizard in the letters folder, its file list's first row (greeting.txt)
# clicked; the keys then move along greeting.txt, lf-fits.txt, lf-grows.txt.
open_wizard_in_letters() {
    wmctrl -i -a "$cc"
    sleep 0.5
    xdotool key ctrl+o
    wizard=$(e2e_wait_window "Opening text file..." 10) || fail "Ctrl+O did not open the wizard"
    wmctrl -i -a "$wizard"
    sleep 0.5
    xdotool key Down Down Return
    sleep 0.5
    wizard_x=$(xwininfo -id "$wizard" | sed -n 's/.*Absolute upper-left X: *//p')
    wizard_y=$(xwininfo -id "$wizard" | sed -n 's/.*Absolute upper-left Y: *//p')
    xdotool mousemove "$((wizard_x + 210))" "$((wizard_y + 50))" click 1
    sleep 0.5
}
open_wizard_in_letters
xdotool key Down Down
sleep 0.5
xdotool key alt+n
sleep 0.3
xdotool type --delay 20 "Grows"
xdotool key alt+d
sleep 1
wmctrl -l | grep -q " Grows$" && fail "a file longer than a note as CR LF became a note"
expect_eq "$(e2e_int16 Category.itm 0)" "2" "note count after the refused file"
xdotool key Escape
sleep 0.5
wmctrl -l | grep -q "Opening text file..." && fail "Escape did not close the wizard"

open_wizard_in_letters
xdotool key Down
sleep 0.5
xdotool key alt+n
sleep 0.3
xdotool type --delay 20 "Fits"
xdotool key alt+d
e2e_wait_window "Fits" 10 >/dev/null || fail "the file that fits did not become a note"
expect_eq "$(e2e_int16 Category.itm 0)" "3" "note count after the file that fits"
# 30000 characters with CR LF breaks, and the CR LF every note text file ends in.
for k in $(seq 3000); do printf '12345678\r\n'; done >"$E2E_ROOT/fits.expected"
printf '\r\n' >>"$E2E_ROOT/fits.expected"
cmp -s "$E2E_APP_DIR/Pad1.2" "$E2E_ROOT/fits.expected" || fail "the long note's text file"
echo "PASS"

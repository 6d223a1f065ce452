#!/usr/bin/env bash
# A person finds notes by their words: Ctrl+F in the Control Center, a few words
# typed (without their accent, in other capitals), Enter; the note opens with the
# first match selected, so that what is typed next replaces it; F3 goes to the next
# match. Ctrl+F in a note opens the find window too. The note files show it all.
source "$(dirname "$0")/e2e_lib.sh"
[ -n "$E2E_STORE" ] || fail "usage: $0 path/to/dederuv path/to/store_tool"
e2e_start_display
"$E2E_STORE" write "$E2E_APP_DIR" "Home:Groceries,Trip" "Work:Counting"
# The texts as an earlier run stores them: Windows-1252, with the closing CR LF.
printf 'milk\r\nCaf\xe9 au lait\r\n' >"$E2E_APP_DIR/Pad1.0"
printf 'Book the train to Z\xfcrich\r\nPack the MAP\r\n' >"$E2E_APP_DIR/Pad1.1"
printf 'one two One\r\nthree one\r\n' >"$E2E_APP_DIR/Pad2.0"
e2e_start_program
cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show"
sleep 1

wmctrl -i -a "$cc"
sleep 0.5
xdotool key ctrl+f
find=$(e2e_wait_window "Finding Jotlets..." 10) || fail "Ctrl+F did not open the find window"
sleep 0.5
xdotool type --delay 30 "map ZURICH"
sleep 0.5
xdotool key Return
pad=$(e2e_wait_window "Trip" 10) || fail "Enter did not open the note found"
sleep 1
# "Zürich" comes first in the text: typing replaces it; F3 goes on to "MAP".
xdotool type --delay 30 "X"
xdotool key F3
sleep 0.3
xdotool type --delay 30 "Y"
sleep 0.5
wmctrl -i -a "$cc"
sleep 1
expect_eq "$(od -An -c "$E2E_APP_DIR/Pad1.1" | tr -s ' \n' ' ')" \
    " B o o k t h e t r a i n t o X \r \n P a c k t h e Y \r \n " \
    "the Trip note after typing over its matches"

# Ctrl+F in a note brings the find window; Escape closes it first.
wmctrl -i -a "$find"
sleep 0.5
xdotool key Escape
sleep 0.5
wmctrl -l | grep -q "Finding Jotlets..." && fail "Escape did not close the find window"
wmctrl -i -a "$pad"
sleep 0.5
xdotool key ctrl+f
e2e_wait_window "Finding Jotlets..." 10 >/dev/null || fail "Ctrl+F in a note did not open the find window"
sleep 0.5
xdotool type --delay 30 "cafe"
sleep 0.5
xdotool key Return
e2e_wait_window "Groceries" 10 >/dev/null || fail "Enter did not open the note found"
sleep 1
xdotool type --delay 30 "Tea"
wmctrl -i -a "$cc"
sleep 1
expect_eq "$(od -An -c "$E2E_APP_DIR/Pad1.0" | tr -s ' \n' ' ')" \
    " m i l k \r \n T e a a u l a i t \r \n " "the Groceries note after typing over its match"
# The note no word was found in is as it was.
expect_eq "$(od -An -c "$E2E_APP_DIR/Pad2.0" | tr -s ' \n' ' ')" \
    " o n e t w o O n e \r \n t h r e e o n e \r \n " "the Counting note"
echo "PASS"

#!/usr/bin/env bash
# A person writes a note through the new-note dialog, types into its window, lets
# the auto-save run, stamps the date with Ctrl+D, quits, finds the note again at the next start, closes it with
# its own close box, and does not find it at the start after that.
source "$(dirname "$0")/e2e_lib.sh"
e2e_start_display

e2e_start_program
cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show"

# Write a note: Ctrl+N in the Control Center, a title, a two-line reminder, Apply.
wmctrl -i -a "$cc"
sleep 0.5
xdotool key ctrl+n
dialog=$(e2e_wait_window "Writing Jotlet..." 10) || fail "Ctrl+N did not open the new-note dialog"
sleep 0.5
xdotool type --delay 30 "Groceries"
xdotool key Tab
xdotool type --delay 30 "milk"
xdotool key Return
xdotool type --delay 30 "eggs"
xdotool key alt+a
pad=$(e2e_wait_window "Groceries" 10) || fail "Apply did not open the new note's window"
sleep 1
wmctrl -i -a "$dialog"; sleep 0.3; xdotool key alt+d
sleep 0.5
wmctrl -l | grep -q "Writing Jotlet..." && fail "Done did not close the dialog"

expect_eq "$(e2e_bytes 1.0 1100 11)" "09 00 47 72 6f 63 65 72 69 65 73" "title at byte 1100"
expect_eq "$(e2e_bytes 1.0 100 4)" "00 00 04 41" "font size at byte 100"
expect_eq "$(e2e_bytes Pad1.0 0 12)" "6d 69 6c 6b 0d 0a 65 67 67 73 0d 0a" "note text with CR LF"
expect_eq "$(e2e_bytes Category.1 0 11)" "09 00 47 72 6f 63 65 72 69 65 73" "title in Category.1"
expect_eq "$(e2e_int16 Category.itm 0)" "1" "note count of category 1"

# Type into the note; the auto-save writes it about ten seconds later.
wmctrl -i -a "$pad"
sleep 0.5
xdotool key ctrl+End
xdotool type --delay 30 " bread"
sleep 12
grep -q "eggs bread" "$E2E_APP_DIR/Pad1.0" || fail "the auto-save did not store the typing"

# Ctrl+D stamps the date in front of the caret and takes no character away; the
# deactivation save stores it.
wmctrl -i -a "$pad"
sleep 0.5
xdotool key ctrl+Home
day_before=$(LC_ALL=C date +"%A, %b %-d %Y")
xdotool key ctrl+d
day_after=$(LC_ALL=C date +"%A, %b %-d %Y")
sleep 0.5
wmctrl -i -a "$cc"
sleep 1
stored_text=$(head -c 200 "$E2E_APP_DIR/Pad1.0" | tr '\r\n' '  ')
case "$stored_text" in
"${day_before}milk  eggs bread"* | "${day_after}milk  eggs bread"*) ;;
*) fail "Ctrl+D stored \"$stored_text\", not the date in front of the note's text" ;;
esac

# Move the note, then quit through the Control Center's close box.
wmctrl -i -r "$pad" -e 0,400,300,-1,-1
sleep 1
read -r _ _ pad_width pad_height < <(e2e_window_frame "$pad")
wmctrl -i -a "$cc"
sleep 0.5
wmctrl -i -c "$cc"
e2e_wait_program_end 10
expect_eq "$(e2e_int16 1.0 40)" "-1" "PadOpen after quitting with the note open"
pad_top=$(e2e_int16 1.0 0)
pad_left=$(e2e_int16 1.0 10)

# The next start shows the note again where it was.
e2e_start_program
pad=$(e2e_wait_window "Groceries" 20) || fail "the note did not reopen at the next start"
e2e_wait_window "Dederuv" 10 >/dev/null || fail "the Control Center did not show"
sleep 1
read -r x y width height < <(e2e_window_frame "$pad")
expect_eq "$x,$y" "$((pad_left / 15)),$((pad_top / 15))" "note place after restart"
expect_eq "$width,$height" "$pad_width,$pad_height" "note size after restart"
grep -q "eggs bread" "$E2E_APP_DIR/Pad1.0" || fail "the note's text was lost"

# Closing the note with its own close box keeps it closed at the next start.
wmctrl -i -c "$pad"
sleep 1
expect_eq "$(e2e_int16 1.0 40)" "0" "PadOpen after the user closed the note"
cc=$(e2e_wait_window "Dederuv" 5)
wmctrl -i -c "$cc"
e2e_wait_program_end 10
e2e_start_program
e2e_wait_window "Dederuv" 20 >/dev/null || fail "the Control Center did not show"
sleep 2
wmctrl -l | grep -q " Groceries$" && fail "a note the user closed was shown again"
expect_eq "$(e2e_int16 1.0 40)" "0" "PadOpen stays 0"
echo "PASS"

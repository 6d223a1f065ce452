#!/usr/bin/env bash
# A person writes four notes, picks two of them in the Control Center with the
# mouse and the keyboard, deletes them with Del and OK, finds the other two moved
# down on disk, stamps today's date into one of them with Ctrl+D, closes the other
# and prints both with Ctrl+P on a printer of the desktop's print system.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/cups_lib.sh"
e2e_start_display
# The desktop's print system: a scheduler of this test's own whose default printer
# writes each job as a PDF file.
cups_rig_start || fail "the print system did not start"
cups_rig_add_pdf_printer Office default || fail "the PDF printer could not be added"

e2e_start_program
cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show"

# Four notes through the new-note dialog: a title and Enter each. Every new note
# opens its own window, which takes the focus, so the dialog is brought back.
wmctrl -i -a "$cc"
sleep 0.5
xdotool key ctrl+n
dialog=$(e2e_wait_window "Writing Jotlet..." 10) || fail "Ctrl+N did not open the new-note dialog"
for title in Apples Bread Cheese Dates; do
    wmctrl -i -a "$dialog"
    sleep 0.4
    xdotool type --delay 20 "$title"
    xdotool key Return
    e2e_wait_window "$title" 10 >/dev/null || fail "Enter did not write the note $title"
done
wmctrl -i -a "$dialog"; sleep 0.3; xdotool key Escape
sleep 0.5
expect_eq "$(e2e_int16 Category.itm 0)" "4" "note count after writing four notes"

# Apples with the mouse (the list's first row), Cheese added with the keyboard.
wmctrl -i -a "$cc"
sleep 0.5
read -r cc_x cc_y _ _ < <(e2e_window_frame "$cc")
client_y=$(xwininfo -id "$cc" | sed -n 's/.*Absolute upper-left Y: *//p')
client_x=$(xwininfo -id "$cc" | sed -n 's/.*Absolute upper-left X: *//p')
# Below the menu bar, the large toolbar and the tabs: the list's first row.
xdotool mousemove "$((client_x + 40))" "$((client_y + ${E2E_FIRST_ROW_Y:-100}))" click 1
sleep 0.3
xdotool key ctrl+Down ctrl+Down ctrl+space
sleep 0.3
xdotool key Delete
question=$(e2e_wait_window "Dederuv" 5 | tail -1)
sleep 0.5
xdotool key Return
sleep 1

expect_eq "$(e2e_int16 Category.itm 0)" "2" "note count after deleting two"
expect_eq "$(e2e_bytes Category.1 0 7)" "05 00 42 72 65 61 64" "first title: Bread"
expect_eq "$(e2e_bytes Category.1 100 7)" "05 00 44 61 74 65 73" "second title: Dates"
expect_eq "$(e2e_bytes 1.0 1100 7)" "05 00 42 72 65 61 64" "note 0 holds Bread"
expect_eq "$(e2e_bytes 1.1 1100 7)" "05 00 44 61 74 65 73" "note 1 holds Dates"
for gone in 1.2 1.3 Pad1.2 Pad1.3; do
    [ -e "$E2E_APP_DIR/$gone" ] && fail "$gone is still there after the deletion"
done
wmctrl -l | grep -qE " (Apples|Cheese)$" && fail "a deleted note still has a window"

# Ctrl+D in the Dates window stamps the date once; the window saves to its new
# number when it loses the focus.
dates=$(e2e_wait_window "Dates" 5) || fail "the window of Dates closed"
wmctrl -i -a "$dates"
sleep 0.5
xdotool key ctrl+d
sleep 0.3
wmctrl -i -a "$cc"
sleep 0.8
stamp=$(LC_ALL=C date '+%A, %b %-d %Y')
expect_eq "$(grep -o "$stamp" "$E2E_APP_DIR/Pad1.1" | wc -l)" "1" "date stamps in Dates' text"

# Bread closed with its close box, both notes selected (Home, Shift+End) and
# printed with Ctrl+P: two documents, and only Dates has a window afterwards.
bread=$(e2e_wait_window "Bread" 5) || fail "the window of Bread closed"
wmctrl -i -c "$bread"
sleep 0.5
wmctrl -i -a "$cc"
sleep 0.5
xdotool key Home shift+End
sleep 0.2
xdotool key ctrl+p
pdfs=$(cups_rig_wait_pdfs 2 60) || fail "two printed documents did not come out"
expect_eq "$(cups_rig_jobs | awk '{ print $1, $NF }' | tr '\n' ';')" "Office Bread;Office Dates;" \
    "printed jobs"
sleep 0.5
wmctrl -l | grep -q " Bread$" && fail "the window opened to print Bread stayed open"
e2e_wait_window "Dates" 2 >/dev/null || fail "the window of Dates closed while printing"
expect_eq "$(e2e_int16 1.0 40)" "0" "Bread, closed before printing, stays closed"
dates_pdf=$(sed -n 2p <<<"$pdfs")
pdftotext "$dates_pdf" - | grep -q "$stamp" || fail "the printed Dates lacks its date stamp"
echo "PASS"

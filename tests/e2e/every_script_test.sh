#!/usr/bin/env bash
# A person types in several scripts with the keyboard: Polish, Greek, Russian,
# Hebrew, Chinese and an emoji into an open note, and a new note with a Greek
# title and a Russian text; a note of Western European text beside them. After an
# exit and a start the windows and the list show every character as typed, the
# files hold it, and the Western European note is stored byte for byte as the
# earlier version stored it.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
STORE_TOOL=${2:?usage: $0 dederuv store_tool}

"$STORE_TOOL" write "$E2E_APP_DIR" "Work:Plans*,Menu*"
# The two notes side by side, not one over the other.
"$STORE_TOOL" note "$E2E_APP_DIR" 1 1 PadLeft 9000
a11y_bus_start || fail "the accessibility bus did not start"
e2e_start_display
e2e_start_program
pad=$(e2e_wait_window Plans 20) || fail "the open note did not show"
menu=$(e2e_wait_window Menu 10) || fail "the second open note did not show"
cc=$(e2e_wait_window Dederuv 10) || fail "the Control Center did not show"

# Types $2 at the end of the note window $1.
type_into() {
    e2e_activate "$1"
    sleep 0.3
    xdotool key ctrl+End
    e2e_type "$2" 80
}

written=" Zażółć gęślą jaźń, Καλημέρα, Привет, שלום, 你好 😀"
type_into "$pad" "$written"
a11y_note_shows Plans "Plans text$written"
type_into "$menu" " café crème brûlée €5"
a11y_note_shows Menu "Menu text café crème brûlée €5"

# A new note: Ctrl+N in the Control Center, a Greek title, a Russian text, Apply.
title="Σημειώσεις"
e2e_activate "$cc"
xdotool key ctrl+n
dialog=$(e2e_wait_window "Writing Jotlet..." 10) || fail "Ctrl+N did not open the new-note dialog"
e2e_activate "$dialog"
e2e_type "$title" 80
xdotool key Tab
e2e_type "Привет мир" 80
xdotool key alt+a
e2e_wait_window "$title" 10 >/dev/null || fail "Apply did not open a note window titled $title"
e2e_activate "$dialog"
xdotool key alt+d
a11y_note_shows "$title" "Привет мир"

# The exit saves every open note.
wmctrl -i -a "$cc"
sleep 0.5
wmctrl -i -c "$cc"
e2e_wait_program_end 10
stored="1.0 Plans: Plans text$written
1.1 Menu: Menu text café crème brûlée €5
1.2 $title: Привет мир"
expect_eq "$("$STORE_TOOL" texts "$E2E_APP_DIR")" "$stored" "the notes in the files"
# Windows-1252 holds the Western European note: one byte a character, as before.
expect_eq "$(e2e_bytes Pad1.1 0 40)" \
    "4d 65 6e 75 20 74 65 78 74 20 63 61 66 e9 20 63 72 e8 6d 65 20 62 72 fb 6c e9 65 20 80 35 0d 0a" \
    "the Western European note's file"

e2e_start_program
e2e_wait_window Plans 20 >/dev/null || fail "the note did not reopen at the next start"
e2e_wait_window "$title" 10 >/dev/null || fail "the new note did not reopen at the next start"
e2e_wait_window Dederuv 10 >/dev/null || fail "the Control Center did not show"
a11y_note_shows Plans "Plans text$written"
a11y_note_shows Menu "Menu text café crème brûlée €5"
a11y_note_shows "$title" "Привет мир"
expect_eq "$(a11y_names Dederuv "list item")" "Plans|Menu|$title" "the titles listed after the start"
expect_eq "$("$STORE_TOOL" texts "$E2E_APP_DIR")" "$stored" "the notes after the start"
echo "PASS"

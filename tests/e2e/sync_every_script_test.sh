#!/usr/bin/env bash
# Two computers keep one program folder alike through Syncthing. Text typed there
# in Polish, Greek, Russian, Hebrew, Chinese and an emoji into an open note shows
# in the window here as typed once it has arrived; a new note with a Hebrew title
# written here is listed there. Both stores hold the same, byte for byte.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
source "$(dirname "$0")/sync_lib.sh"

"$SYNC_STORE_TOOL" write "$(sync_dir 1)" "Work:Plans*"
sync_rig_start
sync_start_programs
on 1 e2e_wait_window Plans 10 >/dev/null || fail "computer 1: the open note did not show"
on 2 e2e_wait_window Plans 10 >/dev/null || fail "computer 2: the open note did not show"

# Waits up to a few seconds until the note window $2 on computer N shows $3.
window_shows() {
    local n=$1 title=$2 text=$3 shown=""
    for _ in $(seq 25); do
        shown=$(on "$n" a11y_text "$title" text "$title") && [ "$shown" = "$text" ] && return 0
        sleep 0.2
    done
    fail "computer $n: the note window $title shows '$shown', not '$text'"
}

written=" Zażółć, Καλημέρα, Привет, שלום, 你好 😀"
sync_type_into 2 Plans "$written"
window_shows 2 Plans "Plans text$written"
sync_wait_file_holds 2 10 Pad1.0 "$written" || fail "computer 2: the focus change did not save the typing"
sync_settle
window_shows 1 Plans "Plans text$written"

title="רשימה"
sync_new_note 1 "$title" "חלב ולחם"
sync_settle
sync_wait_listed_as_stored 2 10 || fail "computer 2: the list is not what its store holds"
expect_eq "$(sync_listed 2)" "Plans|$title" "computer 2: the titles listed"
for n in 1 2; do
    expect_eq "$("$SYNC_STORE_TOOL" texts "$(sync_dir "$n")")" "1.0 Plans: Plans text$written
1.1 $title: חלב ולחם" "computer $n: the notes"
done
sync_same_bytes || fail "the folders do not hold the same bytes"
echo "PASS"

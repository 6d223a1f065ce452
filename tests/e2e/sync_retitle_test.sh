#!/usr/bin/env bash
# Two computers keep one program folder alike through Syncthing. While they are
# apart, a person gives one note a new title on each, a different one on each.
# Once they are together again both titles are kept where the user sees them,
# each on a listed note with the note's text (the second as a note of its own,
# say "<title> (conflict copy)"), both computers list the same, both folders
# hold the same bytes, and a computer says what it kept.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
source "$(dirname "$0")/sync_lib.sh"

"$SYNC_STORE_TOOL" write "$(sync_dir 1)" "Work:Plans,Bills"
sync_rig_start
sync_start_programs

sync_apart
sync_retitle_note 1 Plans "Plum tart"
sleep 1
sync_retitle_note 2 Plans "Plum cake"
sync_scan_apart
sync_together

both_titles_kept() {
    local n
    for n in 1 2; do
        [ "$(sync_count_notes "$n" "^1\.[0-9]+ Plum tart( \([^)]*\))?: Plans text$")" = 1 ] || return 1
        [ "$(sync_count_notes "$n" "^1\.[0-9]+ Plum cake( \([^)]*\))?: Plans text$")" = 1 ] || return 1
        [ "$(sync_count_notes "$n" "^1\.[0-9]+ Bills: Bills text$")" = 1 ] || return 1
        [ "$(sync_count_notes "$n" .)" = 3 ] || return 1
        # The texts are Plans' under its new titles: each note's own files are
        # told by the counts above.
        sync_store_nothing_lost "$n" || return 1
        [ "$(sync_listed "$n")" = "$(sync_stored_titles "$n" 1)" ] || return 1
    done
    sync_same_bytes
}
sync_wait_for 90 "both titles listed on both computers" both_titles_kept
for n in 1 2; do
    echo "computer $n: $("$SYNC_STORE_TOOL" texts "$(sync_dir "$n")" | paste -sd '|')"
done
sync_told_anywhere || fail "no computer said where it kept the other title"
echo "PASS"

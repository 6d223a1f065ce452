#!/usr/bin/env bash
# Two computers keep one program folder alike through Syncthing. One computer
# deletes a note: both then list the notes left, and both folders keep the
# deleted note in Deleted Jotlets, where neither computer brings it back on its
# own, also a while later. Undo Delete on the other computer then brings it back
# whole at the end of its category: both list it once, with its own text, and
# nothing stays kept.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
source "$(dirname "$0")/sync_lib.sh"

"$SYNC_STORE_TOOL" write "$(sync_dir 1)" "Work:Bills,Garden,Plants,Books"
sync_rig_start
sync_start_programs

kept_files() {
    local kept
    kept=$(sync_dir "$1" "Deleted Jotlets")
    if [ -d "$kept" ]; then find "$kept" -type f | wc -l; else echo 0; fi
}
# Both computers store and list exactly $1 (titles joined by "|"), with their own
# texts, keep $2 files of deleted notes, and hold the same bytes.
both_show() {
    local n
    for n in 1 2; do
        [ "$(sync_stored_titles "$n" 1)" = "$1" ] || return 1
        [ "$(sync_listed "$n")" = "$1" ] || return 1
        sync_store_whole "$n" && sync_notes_own "$n" || return 1
        [ "$(kept_files "$n")" = "$2" ] || return 1
    done
    sync_same_bytes
}

sync_delete_note 2 Garden
sync_wait_for 60 "the delete on both computers, Garden kept on both" \
    both_show "Bills|Plants|Books" 3
# A while later, nothing has brought the note back or taken what is kept.
sleep 5
sync_wait_for 30 "still deleted and kept on both computers" both_show "Bills|Plants|Books" 3

on 1 a11y_press Dederuv "list item" Bills || fail "computer 1: Bills could not be selected"
sleep 0.3
on 1 wmctrl -i -a "$(on 1 e2e_wait_window Dederuv 5)"
sleep 0.5
on 1 xdotool key ctrl+z
sync_wait_for 60 "Garden back once at the end on both computers, nothing kept" \
    both_show "Bills|Plants|Books|Garden" 0
[ "$(sync_count_notes 1 "^1\.3 Garden: Garden text$")" = 1 ] || fail "Garden came back changed"
[ -z "$(sync_told 1)$(sync_told 2)" ] || fail "a computer told something: $(sync_told 1) $(sync_told 2)"
echo "PASS"

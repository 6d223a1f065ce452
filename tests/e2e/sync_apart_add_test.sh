#!/usr/bin/env bash
# Two computers keep one program folder alike through Syncthing. While they are
# apart, a person writes a note into one category on each (the same file names
# on both); once they are together again and the engine has synced, both notes
# are listed on both computers with their own texts, beside the note that was
# there, and no note's files hold another's.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
source "$(dirname "$0")/sync_lib.sh"

"$SYNC_STORE_TOOL" write "$(sync_dir 1)" "Work:Plans"
sync_rig_start
sync_start_programs

sync_apart
sync_new_note 1 "Desk note" "Desk note text"
sleep 1
sync_new_note 2 "Laptop note" "Laptop note text"
for n in 1 2; do
    [ "$("$SYNC_STORE_TOOL" texts "$(sync_dir "$n")" | wc -l)" = 2 ] ||
        fail "computer $n: the new note was not stored"
done
sync_scan_apart
sync_together

all_listed() {
    local n texts
    for n in 1 2; do
        texts=$("$SYNC_STORE_TOOL" texts "$(sync_dir "$n")")
        [ "$(grep -c "^1\.[0-9]* Plans: Plans text$" <<<"$texts")" = 1 ] || return 1
        [ "$(grep -c "^1\.[0-9]* Desk note: Desk note text$" <<<"$texts")" = 1 ] || return 1
        [ "$(grep -c "^1\.[0-9]* Laptop note: Laptop note text$" <<<"$texts")" = 1 ] || return 1
        [ "$(wc -l <<<"$texts")" = 3 ] || return 1
        [[ "$("$SYNC_STORE_TOOL" show "$(sync_dir "$n")")" != *'!'* ]] || return 1
        [[ "$("$SYNC_STORE_TOOL" show "$(sync_dir "$n")")" != *lost:* ]] || return 1
        [ "$(sync_listed "$n")" = "$(sync_stored_titles "$n" 1)" ] || return 1
    done
}
sync_wait_for 60 "both new notes listed on both computers" all_listed
echo "PASS"

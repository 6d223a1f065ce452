#!/usr/bin/env bash
# Two computers keep one program folder alike through Syncthing. While they are
# apart, a person types into one note on each; once they are together again and
# the engine has synced, both texts are listed on both computers: one under the
# note's title, the other as a note of its own.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
source "$(dirname "$0")/sync_lib.sh"

"$SYNC_STORE_TOOL" write "$(sync_dir 1)" "Work:Plans*,Bills"
sync_rig_start
sync_start_programs

sync_apart
sync_type_into 1 Plans " from the desk"
sync_wait_file_holds 1 10 Pad1.0 "Plans text from the desk" ||
    fail "computer 1: the focus change did not save the typing"
# The later change wins the engine's own comparison; which one it is matters not.
sleep 1
sync_type_into 2 Plans " from the laptop"
sync_wait_file_holds 2 10 Pad1.0 "Plans text from the laptop" ||
    fail "computer 2: the focus change did not save the typing"
sync_scan_apart
sync_together

# Both texts are each a listed note's own, once, on both computers; the note
# Plans holds one of them; the store and the Control Center list the same notes.
both_kept() {
    local n texts
    for n in 1 2; do
        texts=$("$SYNC_STORE_TOOL" texts "$(sync_dir "$n")")
        [ "$(grep -c ": Plans text from the desk$" <<<"$texts")" = 1 ] || return 1
        [ "$(grep -c ": Plans text from the laptop$" <<<"$texts")" = 1 ] || return 1
        grep -qE "^1\.[0-9]+ Plans: Plans text from the (desk|laptop)$" <<<"$texts" || return 1
        grep -q "^1\.[0-9]* Bills: Bills text$" <<<"$texts" || return 1
        [ "$(wc -l <<<"$texts")" = 3 ] || return 1
        [ "$(sync_listed "$n")" = "$(sync_stored_titles "$n" 1)" ] || return 1
    done
}
sync_wait_for 60 "both texts listed on both computers" both_kept
for n in 1 2; do
    echo "computer $n: $("$SYNC_STORE_TOOL" texts "$(sync_dir "$n")" | paste -sd '|')"
done
echo "PASS"

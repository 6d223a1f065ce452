#!/usr/bin/env bash
# Three computers keep one program folder alike through Syncthing. While they
# are all apart, a person types into one note on each. Once they are together
# again every computer lists all three texts, each once, one under the note's
# title and the others as notes of their own, all three folders hold the same
# bytes, and a computer says where it kept the others' versions.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
source "$(dirname "$0")/sync_lib.sh"

"$SYNC_STORE_TOOL" write "$(sync_dir 1)" "Work:Plans*,Bills"
sync_rig_start 3
sync_start_programs

sync_apart
for n in 1 2 3; do
    sync_type_into "$n" Plans " from the ${SYNC_HOSTNAMES[$n]}"
    sync_wait_file_holds "$n" 10 Pad1.0 "Plans text from the ${SYNC_HOSTNAMES[$n]}" ||
        fail "computer $n: the focus change did not save the typing"
    # Each later change wins the engine's own comparison; which one matters not.
    sleep 1
done
sync_scan_apart
sync_together

every_version_kept() {
    local n m
    for n in 1 2 3; do
        for m in 1 2 3; do
            [ "$(sync_count_notes "$n" ": Plans text from the ${SYNC_HOSTNAMES[$m]}$")" = 1 ] || return 1
        done
        [ "$(sync_count_notes "$n" "^1\.[0-9]+ Plans: Plans text from the (desk|laptop|tablet)$")" = 1 ] ||
            return 1
        [ "$(sync_count_notes "$n" "^1\.[0-9]+ Bills: Bills text$")" = 1 ] || return 1
        [ "$(sync_count_notes "$n" .)" = 4 ] || return 1
        sync_store_whole "$n" && sync_notes_own "$n" || return 1
        [ "$(sync_listed "$n")" = "$(sync_stored_titles "$n" 1)" ] || return 1
    done
    sync_same_bytes
}
sync_wait_for 100 "every version listed on all three computers" every_version_kept
for n in 1 2 3; do
    echo "computer $n: $("$SYNC_STORE_TOOL" texts "$(sync_dir "$n")" | paste -sd '|')"
done
sync_told_anywhere || fail "no computer said where it kept the other versions"
echo "PASS"

#!/usr/bin/env bash
# Two computers keep one program folder alike through Syncthing. A note written
# on one computer is listed in the other's Control Center a few seconds after it
# has arrived, with nothing done there.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
source "$(dirname "$0")/sync_lib.sh"

"$SYNC_STORE_TOOL" write "$(sync_dir 1)" "Work:Plans"
sync_rig_start
sync_start_programs
expect_eq "$(sync_listed 1)" "Plans" "computer 1: the list at the start"

sync_new_note 2 Errands "stamps"
sync_wait_listed_as_stored 2 5 || fail "computer 2: lists $(sync_listed 2)"
expect_eq "$("$SYNC_STORE_TOOL" texts "$(sync_dir 2)" | paste -sd '|')" \
    "1.0 Plans: Plans text|1.1 Errands: stamps" "computer 2: the notes"
sync_settle
expect_eq "$("$SYNC_STORE_TOOL" texts "$(sync_dir 1)" | paste -sd '|')" \
    "1.0 Plans: Plans text|1.1 Errands: stamps" "computer 1: the notes arrived"
sync_wait_listed_as_stored 1 5 ||
    fail "computer 1: a few seconds after the new note arrived, the Control Center lists '$(sync_listed 1)'"
echo "PASS"

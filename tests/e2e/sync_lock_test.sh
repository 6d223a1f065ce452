#!/usr/bin/env bash
# Two computers keep one program folder alike through Syncthing. The lock that
# the running program on the first computer holds arrives on the second as any
# file of the folder does; a start there runs and shows its Control Center all
# the same, and so does a start on the first computer while the second runs. On
# either computer a second start beside the running program still hands over.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
source "$(dirname "$0")/sync_lib.sh"

"$SYNC_STORE_TOOL" write "$(sync_dir 1)" "Work:Plans"
sync_rig_start
sync_start_program 1
on 1 e2e_wait_window Dederuv 20 >/dev/null || fail "computer 1: the Control Center did not show"
# A program that keeps its lock elsewhere still finds, in a folder used by an
# earlier version, the lock file that version left: the first computer's, with
# the program's process id there and that computer's name.
if [ ! -e "$(sync_dir 1 Dederuv.lock)" ]; then
    inside=$(pgrep -P "${SYNC_APP_PIDS[1]}" | head -1)
    printf '%s\nDederuv\n%s\n' "$(awk '/^NSpid:/ { print $NF }' "/proc/$inside/status")" \
        "${SYNC_HOSTNAMES[1]}" >"$(sync_dir 1 Dederuv.lock)"
fi
sync_settle
[ -e "$(sync_dir 2 Dederuv.lock)" ] || fail "the first computer's lock file did not reach the second"

sync_start_program 2
on 2 e2e_wait_window Dederuv 20 >/dev/null ||
    fail "computer 2: a start with the first computer's lock in the folder showed no Control Center"
sync_running 2 || fail "computer 2: the program ended at its start"
sync_running 1 || fail "computer 1: the program ended at the other computer's start"
expect_eq "$(sync_listed 2)" "Plans" "computer 2: the list"
sync_start_again 2
sync_start_again 1
sync_settle

# The first computer starts again while the second runs, with whatever lock the
# second one's start left in the folder.
sync_quit_program 1
sync_settle
sync_start_program 1
on 1 e2e_wait_window Dederuv 20 >/dev/null ||
    fail "computer 1: a start while the second computer runs showed no Control Center"
sync_running 1 || fail "computer 1: the program ended at its start"
expect_eq "$(sync_listed 1)" "Plans" "computer 1: the list"
sync_start_again 1
sync_running 2 || fail "computer 2: the program ended at the first computer's start"
sync_quit_program 1
sync_quit_program 2
echo "PASS"

#!/usr/bin/env bash
# Two computers keep one program folder alike through Syncthing, one note open
# on both. What a person types there shows in the window here once it has
# arrived, with nothing done here; a focus change here then keeps it, on both
# computers, and what is typed here after it goes there the same way, without
# making a note of either text.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
source "$(dirname "$0")/sync_lib.sh"

"$SYNC_STORE_TOOL" write "$(sync_dir 1)" "Work:Plans*"
sync_rig_start
sync_start_programs
on 1 e2e_wait_window Plans 10 >/dev/null || fail "computer 1: the open note did not show"
on 2 e2e_wait_window Plans 10 >/dev/null || fail "computer 2: the open note did not show"

# Waits up to a few seconds until the note window Plans on computer N shows $2.
window_shows() {
    local n=$1 text=$2 shown=""
    for _ in $(seq 25); do
        shown=$(on "$n" a11y_text Plans text Plans) && [ "$shown" = "$text" ] && return 0
        sleep 0.2
    done
    fail "computer $n: the open note window shows '$shown', not '$text', a few seconds after the text arrived"
}

# Typed on one computer, then on the other: each time the window on the other
# computer takes the text as it arrives, and a focus change there keeps it.
typed="Plans text"
for turn in "2 from the laptop" "1 and the desk"; do
    read -r from words <<<"$turn"
    to=$((3 - from))
    typed="$typed $words"
    sync_type_into "$from" Plans " $words"
    sync_wait_file_holds "$from" 10 Pad1.0 "$typed" ||
        fail "computer $from: the focus change did not save the typing"
    sync_settle
    grep -qF "$typed" "$(sync_dir "$to" Pad1.0)" || fail "computer $to: the typing did not arrive"
    window_shows "$to" "$typed"

    # The focus into the window here and out again.
    pad=$(on "$to" e2e_wait_window Plans 5)
    on "$to" wmctrl -i -a "$pad"
    sleep 0.5
    on "$to" wmctrl -i -a "$(on "$to" e2e_wait_window Dederuv 5)"
    sleep 1
    sync_settle
    for n in 1 2; do
        expect_eq "$("$SYNC_STORE_TOOL" texts "$(sync_dir "$n")")" "1.0 Plans: $typed" \
            "computer $n: the notes after the focus change on computer $to"
    done
    window_shows "$from" "$typed"
done
echo "PASS"

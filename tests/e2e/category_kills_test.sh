#!/usr/bin/env bash
# The program is killed at random moments while it removes a category whose
# removal renames many files (every rename made slow, so the kills land among
# them). After each kill the next start must show every note, each under its
# own category: the store as it was before the removal, or as after it.
source "$(dirname "$0")/e2e_lib.sh"
store_tool=${2:?usage: $0 dederuv store_tool slow_rename}
slow_rename=$(realpath "${3:?usage: $0 dederuv store_tool slow_rename}")
e2e_start_display
# The journal of the removal, in the folder of this computer's own files.
journal="$(e2e_local_dir)/Category.jnl"

before="Work{w0,w1,w2} Spare{} Home{h0,h1,h2,h3,h4} count 3"
after="Work{w0,w1,w2} Home{h0,h1,h2,h3,h4} count 2"
runs=6
interrupted=0
for run in $(seq 0 $((runs - 1))); do
    rm -f "$E2E_APP_DIR"/[0-9]* "$E2E_APP_DIR"/Pad* "$E2E_APP_DIR"/Category.* "$E2E_APP_DIR"/CC.pos
    "$store_tool" write "$E2E_APP_DIR" "Work:w0,w1,w2" "Spare:" "Home:h0,h1,h2,h3,h4*"
    LD_PRELOAD=$slow_rename e2e_start_program
    cc=$(e2e_wait_window "Dederuv" 20) || fail "run $run: the Control Center did not show"
    e2e_wait_window "h4" 10 >/dev/null || fail "run $run: the open note h4 did not show"
    wmctrl -i -a "$cc"
    sleep 0.5
    xdotool key ctrl+c
    e2e_wait_window "Cateory Setup" 10 >/dev/null || fail "run $run: no category dialog"
    sleep 0.5
    # Spare is the second entry, whichever tab the dialog opened on.
    xdotool key Home Down
    sleep 0.3
    xdotool key alt+r
    e2e_wait_window "Are you sure?" 5 >/dev/null || fail "run $run: Remove did not ask first"
    sleep 0.3
    xdotool key Return
    # The first run is killed at once; the others at a random moment after the
    # journal of the removal appears, each in its own part of the removal.
    if [ "$run" -gt 0 ]; then
        for _ in $(seq 500); do
            [ -e "$journal" ] && break
            sleep 0.005
        done
        sleep "0.$(printf '%03d' $(((run - 1) * 90 + RANDOM % 90)))"
    fi
    kill -KILL "$E2E_APP_PID"
    wait "$E2E_APP_PID" 2>/dev/null || true
    E2E_APP_PID=""
    if [ -e "$journal" ]; then
        interrupted=$((interrupted + 1))
        echo "run $run: killed in the middle of the removal"
    fi

    # The next start, with renames at their usual speed.
    e2e_start_program
    e2e_wait_window "Dederuv" 20 >/dev/null || fail "run $run: the next start did not show"
    e2e_wait_window "h4" 10 >/dev/null || fail "run $run: the open note h4 did not show again"
    shown=$("$store_tool" show "$E2E_APP_DIR")
    [ "$shown" = "$before" ] || [ "$shown" = "$after" ] ||
        fail "run $run: the start after the kill shows: $shown"
    [ -e "$journal" ] && fail "run $run: the start left the journal"
    echo "run $run: the next start shows $shown"
    wmctrl -i -c "$(e2e_wait_window "Dederuv" 5)"
    e2e_wait_program_end 10
done
[ "$interrupted" -gt 0 ] || fail "no kill landed in the middle of a removal"
echo "PASS"

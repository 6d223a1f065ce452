#!/usr/bin/env bash
# A person deletes the first of five notes and the program is killed at one file
# step of the delete after another: steps $4 to $5, counted from the moment the
# delete's journal is in place. After each kill the next start must list every
# note as before, or exactly the four that remain, each with its own text, and
# leave no file of the delete behind.
source "$(dirname "$0")/e2e_lib.sh"
store_tool=${2:?usage: $0 dederuv store_tool kill_at_change first last}
kill_at_change=$(realpath "${3:?usage: $0 dederuv store_tool kill_at_change first last}")
first=${4:?usage: $0 dederuv store_tool kill_at_change first last}
last=${5:?usage: $0 dederuv store_tool kill_at_change first last}
e2e_start_display

before="Work{a0,a1,a2,a3,a4} count 1"
after="Work{a1,a2,a3,a4} count 1"
left_over() {
    (cd "$E2E_APP_DIR" && ls -d -- *.removed *.saving Category.jnl* 2>/dev/null) || true
    (cd "$(e2e_local_dir)" 2>/dev/null && ls -d -- Category.jnl* 2>/dev/null) || true
}

for step in $(seq "$first" "$last"); do
    rm -f "$E2E_APP_DIR"/[0-9]* "$E2E_APP_DIR"/Pad* "$E2E_APP_DIR"/Category.* "$E2E_APP_DIR"/CC.pos
    "$store_tool" write "$E2E_APP_DIR" "Work:a0,a1,a2,a3,a4"
    (cd "$E2E_APP_DIR" && LD_PRELOAD=$kill_at_change DEDERUV_KILL_AT_CHANGE=$step exec ./dederuv) \
        >>"$E2E_ROOT/app.log" 2>&1 &
    E2E_APP_PID=$!
    cc=$(e2e_wait_window "Dederuv" 20) || fail "step $step: the Control Center did not show"
    wmctrl -i -a "$cc"
    sleep 0.5
    client_y=$(xwininfo -id "$cc" | sed -n 's/.*Absolute upper-left Y: *//p')
    client_x=$(xwininfo -id "$cc" | sed -n 's/.*Absolute upper-left X: *//p')
    # Below the menu bar, the large toolbar and the tabs: the list's first row.
    xdotool mousemove "$((client_x + 40))" "$((client_y + ${E2E_FIRST_ROW_Y:-100}))" click 1
    sleep 0.3
    xdotool key Delete
    e2e_wait_window "Dederuv" 5 >/dev/null
    sleep 0.5
    xdotool key Return
    killed=1
    for _ in $(seq 50); do
        kill -0 "$E2E_APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$E2E_APP_PID" 2>/dev/null; then
        # The delete ran to its end: this step lies past its last.
        killed=0
        expect_eq "$("$store_tool" show "$E2E_APP_DIR")" "$after" "the delete run to its end"
        wmctrl -i -c "$cc"
        e2e_wait_program_end 10
    fi
    wait "$E2E_APP_PID" 2>/dev/null || true
    E2E_APP_PID=""

    # The next start, with nothing preloaded.
    e2e_start_program
    e2e_wait_window "Dederuv" 20 >/dev/null || fail "step $step: the next start did not show"
    shown=$("$store_tool" show "$E2E_APP_DIR")
    [ "$shown" = "$before" ] || [ "$shown" = "$after" ] ||
        fail "step $step: the start after the kill shows: $shown"
    [ -z "$(left_over)" ] || fail "step $step: the start left $(left_over)"
    echo "step $step (killed: $killed): the next start shows $shown"
    wmctrl -i -c "$(e2e_wait_window "Dederuv" 5)"
    e2e_wait_program_end 10
    [ "$killed" = 1 ] || break
done
echo "PASS"

#!/usr/bin/env bash
# A person deletes the first of five notes, the program ends, and at the next
# start Undo Delete (Ctrl+Z in the list) brings the note back; that run is killed
# at one file step of the undo after another: steps $4 to $5, counted from the
# moment the undo's journal is in place. After each kill the next start must list
# the four notes left with the deleted one still kept whole in the folder Deleted Jotlets,
# or all five with the deleted one back whole at the end and nothing kept: never
# both, never neither.
source "$(dirname "$0")/e2e_lib.sh"
store_tool=${2:?usage: $0 dederuv store_tool kill_at_change first last}
kill_at_change=$(realpath "${3:?usage: $0 dederuv store_tool kill_at_change first last}")
first=${4:?usage: $0 dederuv store_tool kill_at_change first last}
last=${5:?usage: $0 dederuv store_tool kill_at_change first last}
e2e_start_display

deleted="Work{a1,a2,a3,a4} count 1"
back="Work{a1,a2,a3,a4,a0} count 1"
kept_dir="$E2E_APP_DIR/Deleted Jotlets"
kept_files() {
    if [ -d "$kept_dir" ]; then find "$kept_dir" -mindepth 1 | wc -l; else echo 0; fi
}
left_over() {
    (cd "$E2E_APP_DIR" && ls -d -- *.removed *.saving Category.jnl* 2>/dev/null) || true
    (cd "$(e2e_local_dir)" 2>/dev/null && ls -d -- Category.jnl* 2>/dev/null) || true
}
# Clicks the first row of the Control Center's list and presses a key there.
press_on_first_row() {
    local cc=$1 x y
    wmctrl -i -a "$cc"
    sleep 0.5
    y=$(xwininfo -id "$cc" | sed -n 's/.*Absolute upper-left Y: *//p')
    x=$(xwininfo -id "$cc" | sed -n 's/.*Absolute upper-left X: *//p')
    # Below the menu bar, the large toolbar and the tabs: the list's first row.
    xdotool mousemove "$((x + 40))" "$((y + ${E2E_FIRST_ROW_Y:-100}))" click 1
    sleep 0.3
    xdotool key "$2"
}

for step in $(seq "$first" "$last"); do
    rm -rf "$E2E_APP_DIR"/[0-9]* "$E2E_APP_DIR"/Pad* "$E2E_APP_DIR"/Category.* \
        "$E2E_APP_DIR"/CC.pos "$kept_dir"
    "$store_tool" write "$E2E_APP_DIR" "Work:a0,a1,a2,a3,a4"
    cp "$E2E_APP_DIR/1.0" "$E2E_ROOT/a0.look"
    cp "$E2E_APP_DIR/Pad1.0" "$E2E_ROOT/a0.text"

    # The delete, in a run of its own.
    e2e_start_program
    cc=$(e2e_wait_window "Dederuv" 20) || fail "step $step: the Control Center did not show"
    press_on_first_row "$cc" Delete
    e2e_wait_window "Dederuv" 5 >/dev/null
    sleep 0.5
    xdotool key Return
    sleep 1
    expect_eq "$("$store_tool" show "$E2E_APP_DIR")" "$deleted" "step $step: the delete"
    expect_eq "$(kept_files)" 3 "step $step: the kept files of the delete"
    wmctrl -i -c "$cc"
    e2e_wait_program_end 10

    # The undo, after a start, killed at its step.
    (cd "$E2E_APP_DIR" && LD_PRELOAD=$kill_at_change DEDERUV_KILL_AT_CHANGE=$step exec ./dederuv) \
        >>"$E2E_ROOT/app.log" 2>&1 &
    E2E_APP_PID=$!
    cc=$(e2e_wait_window "Dederuv" 20) || fail "step $step: the second start did not show"
    press_on_first_row "$cc" ctrl+z
    killed=1
    for _ in $(seq 50); do
        kill -0 "$E2E_APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$E2E_APP_PID" 2>/dev/null; then
        # The undo ran to its end: this step lies past its last.
        killed=0
        expect_eq "$("$store_tool" show "$E2E_APP_DIR")" "$back" "the undo run to its end"
        wmctrl -i -c "$cc"
        e2e_wait_program_end 10
    fi
    wait "$E2E_APP_PID" 2>/dev/null || true
    E2E_APP_PID=""

    # The next start, with nothing preloaded.
    e2e_start_program
    e2e_wait_window "Dederuv" 20 >/dev/null || fail "step $step: the next start did not show"
    shown=$("$store_tool" show "$E2E_APP_DIR")
    if [ "$shown" = "$deleted" ]; then
        expect_eq "$(kept_files)" 3 "step $step: the note still deleted is kept whole"
        cmp -s "$E2E_ROOT/a0.look" "$kept_dir"/*.look || fail "step $step: the kept look changed"
        cmp -s "$E2E_ROOT/a0.text" "$kept_dir"/*.note.txt || fail "step $step: the kept text changed"
    elif [ "$shown" = "$back" ]; then
        expect_eq "$(kept_files)" 0 "step $step: the note back is no longer kept"
        cmp -s "$E2E_ROOT/a0.look" "$E2E_APP_DIR/1.4" || fail "step $step: the look came back changed"
        cmp -s "$E2E_ROOT/a0.text" "$E2E_APP_DIR/Pad1.4" || fail "step $step: the text came back changed"
    else
        fail "step $step: the start after the kill shows: $shown"
    fi
    [ -z "$(left_over)" ] || fail "step $step: the start left $(left_over)"
    echo "step $step (killed: $killed): the next start shows $shown"
    wmctrl -i -c "$(e2e_wait_window "Dederuv" 5)"
    e2e_wait_program_end 10
    [ "$killed" = 1 ] || break
done
echo "PASS"

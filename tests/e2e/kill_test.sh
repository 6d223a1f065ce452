#!/usr/bin/env bash
# Three notes of 30000 characters are saved in a storm (the window manager moves
# the focus from note to note while letters are typed into them) and the program
# is killed with SIGKILL at a random moment, sometimes while it starts and reopens
# the notes. After every kill each note's files are whole, with the old bytes or
# the new, and the next start shows every note again. Half of the kills are timed
# to a save, a moment after a new version of a file begins.
# DEDERUV_KILL_ROUNDS sets the number of kills: 30 by default, 200 for a long round.
source "$(dirname "$0")/e2e_lib.sh"
[ -x "$E2E_STORE" ] || fail "no store tool given"
rounds=${DEDERUV_KILL_ROUNDS:-30}
notes=3
length=30000
"$E2E_STORE" write "$E2E_APP_DIR" "$notes" "$length"
e2e_start_display

letters=abcdefghijklmnopqrstuvwxyz
note_ids=()
# Focus to the next note, then its last character replaced by a letter. Once the
# program is killed the X tools fail at once; they are not tried again here.
storm() {
    local i=0
    while :; do
        command wmctrl -i -a "${note_ids[$((i % notes))]}" 2>/dev/null || true
        command xdotool key --delay 5 ctrl+End shift+Left "${letters:$((i % 26)):1}" \
            2>/dev/null || true
        i=$((i + 1))
    done
}

wait_for_every_note() {
    local n id
    note_ids=()
    for n in $(seq "$notes"); do
        id=$(e2e_wait_window "Note $n" 20) || fail "$1: the start did not show Note $n"
        note_ids+=("$id")
    done
}

# A random number of milliseconds from $1 up to $2, as seconds for sleep.
random_seconds() {
    local ms=$(($1 + (RANDOM * 32768 + RANDOM) % ($2 - $1)))
    printf '%d.%03d' $((ms / 1000)) $((ms % 1000))
}

unfinished=0
for round in $(seq "$rounds"); do
    e2e_start_program
    storm_pid=""
    kind=$((RANDOM % 4))
    if ((kind == 0)); then
        # While it starts up: the notes reopen, and each saves itself as it shows.
        sleep "$(random_seconds 1500 4000)"
        kill -KILL "$E2E_APP_PID"
    else
        wait_for_every_note "round $round"
        storm &
        storm_pid=$!
        sleep "$(random_seconds 200 1500)"
        if ((kind == 1)); then
            kill -KILL "$E2E_APP_PID"
        else
            # Timed to a save: as a file's new version is written, flushed, renamed.
            "$E2E_STORE" kill-in-save "$E2E_APP_DIR" "$E2E_APP_PID" 400 ||
                fail "round $round: no note was saved in the storm"
        fi
    fi
    # The shell's own word on the killed program goes where wait's does.
    { wait "$E2E_APP_PID"; } 2>/dev/null || true
    E2E_APP_PID=""
    if [ -n "$storm_pid" ]; then
        kill "$storm_pid" 2>/dev/null || true
        wait "$storm_pid" 2>/dev/null || true
    fi
    compgen -G "$E2E_APP_DIR/*.saving" >/dev/null && unfinished=$((unfinished + 1))
    problems=$("$E2E_STORE" check "$E2E_APP_DIR" "$notes" "$length") ||
        fail "after kill $round of $rounds: $problems"
done

# The last start shows every note and clears what the kills left; ended the
# ordinary way, it leaves the store files alone.
e2e_start_program
wait_for_every_note "after the last kill"
cc=$(e2e_wait_window "Dederuv" 10 _NORMAL) || fail "the Control Center did not show"
wmctrl -i -c "$cc"
e2e_wait_program_end 15
problems=$("$E2E_STORE" check "$E2E_APP_DIR" "$notes" "$length") || fail "after the exit: $problems"
compgen -G "$E2E_APP_DIR/*.saving" >/dev/null && fail "files of unfinished saves were left: $(ls "$E2E_APP_DIR")"
echo "PASS: $rounds kills, $unfinished of them during a save"

#!/usr/bin/env bash
# Dederuv under a real session manager (xsm), which starts it as a session's
# program does. A checkpoint saves the typing in an open note and leaves the
# program running with the note open; a shutdown saves the typing and ends the
# program with the note stored as open; and the session loaded again starts
# Dederuv by the restart command it registered, which shows the note again.
source "$(dirname "$0")/e2e_lib.sh"
[ -x "$E2E_STORE" ] || fail "no store tool given"
"$E2E_STORE" write "$E2E_APP_DIR" 1 200
# xsm keeps its sessions and its authority file in the home and runtime folders:
# the test's own.
export HOME="$E2E_ROOT/home" XDG_RUNTIME_DIR="$E2E_ROOT/runtime"
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset SESSION_MANAGER
e2e_start_display

xsm_pid=""
trap '[ -n "$xsm_pid" ] && kill "$xsm_pid" 2>/dev/null || true; e2e_cleanup' EXIT
# Starts xsm with its arguments; a session's first start runs what .xsmstartup lists.
start_xsm() {
    xsm "$@" >>"$E2E_ROOT/xsm.log" 2>&1 &
    xsm_pid=$!
}
# The process that shows window $1.
pid_of_window() {
    xprop -id "$1" _NET_WM_PID | sed -n 's/.* = //p'
}
# Waits up to $1 seconds until the text file of note 1.0 holds $2.
wait_saved() {
    for _ in $(seq $(($1 * 10))); do
        grep -qF "$2" "$E2E_APP_DIR/Pad1.0" && return 0
        sleep 0.1
    done
    return 1
}
# Types $1 at the end of the note in window $2.
type_into_note() {
    wmctrl -i -a "$2"
    sleep 0.5
    xdotool key ctrl+End
    xdotool type --delay 20 " $1"
    sleep 0.3
    # Opening or focusing the note started the auto-save's ten seconds.
    grep -qF "$1" "$E2E_APP_DIR/Pad1.0" && fail "the typing was saved before the session asked"
    return 0
}

printf '%s\n' "$E2E_APP_DIR/dederuv" >"$HOME/.xsmstartup"
start_xsm
pad=$(e2e_wait_window "Note 1" 30) || fail "the session did not start Dederuv with its note"
e2e_wait_window "Dederuv" 10 _NORMAL >/dev/null || fail "the Control Center did not show"
E2E_APP_PID=$(pid_of_window "$pad")
[ -n "$E2E_APP_PID" ] || fail "the note window names no process"
grep -q '^SESSION_MANAGER=' "/proc/$E2E_APP_PID/environ" ||
    fail "Dederuv was not started by the session manager"

# A checkpoint (xsm takes SIGUSR1 for one): saved, and still running.
type_into_note "typed before the checkpoint" "$pad"
kill -USR1 "$xsm_pid"
wait_saved 10 "typed before the checkpoint" || fail "the checkpoint did not save the typing"
sleep 1
kill -0 "$E2E_APP_PID" 2>/dev/null || fail "the checkpoint ended Dederuv"
e2e_wait_window "Note 1" 2 >/dev/null || fail "the note closed at the checkpoint"
e2e_wait_window "Dederuv" 2 _NORMAL >/dev/null || fail "the Control Center went at the checkpoint"
expect_eq "$(e2e_int16 1.0 40)" "-1" "PadOpen after the checkpoint"
# What a person does next is kept as well: the program works on.
type_into_note "typed after the checkpoint" "$pad"

# A shutdown (xsm takes SIGTERM for one, without questions): saved, and ended.
kill -TERM "$xsm_pid"
e2e_wait_program_end 15
for _ in $(seq 50); do kill -0 "$xsm_pid" 2>/dev/null || break; sleep 0.1; done
xsm_pid=""
wait_saved 1 "typed after the checkpoint" || fail "the shutdown lost the typing"
grep -qF "typed before the checkpoint" "$E2E_APP_DIR/Pad1.0" || fail "the shutdown lost earlier typing"
expect_eq "$(e2e_int16 1.0 40)" "-1" "PadOpen after the shutdown"
session_file="$HOME/.XSM-Default"
[ -f "$session_file" ] || fail "xsm saved no session"
grep -aqF "$E2E_APP_DIR/dederuv" "$session_file" || fail "the session holds no restart command for Dederuv"

# The session loaded again: xsm starts Dederuv by its restart command (the
# startup list is gone, so nothing else can start it), and the note is back.
rm "$HOME/.xsmstartup"
start_xsm -session Default
pad=$(e2e_wait_window "Note 1" 30) || fail "the restored session did not bring the note back"
e2e_wait_window "Dederuv" 10 _NORMAL >/dev/null || fail "the restored session did not show the Control Center"
E2E_APP_PID=$(pid_of_window "$pad")
tr '\0' ' ' <"/proc/$E2E_APP_PID/cmdline" | grep -q -- "^$E2E_APP_DIR/dederuv -session " ||
    fail "Dederuv came back otherwise than by its restart command: $(tr '\0' ' ' <"/proc/$E2E_APP_PID/cmdline")"
kill -TERM "$xsm_pid"
e2e_wait_program_end 15
grep -qF "typed after the checkpoint" "$E2E_APP_DIR/Pad1.0" || fail "the restored run lost the typing"
echo "PASS"

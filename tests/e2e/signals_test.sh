#!/usr/bin/env bash
# A person types into a note, and before anything has saved the typing the
# program is told to end as logging out, shutting down or kill tell it: SIGTERM,
# SIGHUP, SIGINT. Each time the program ends at once with the typing on disk and
# the note stored as open, and the next start shows the note again.
source "$(dirname "$0")/e2e_lib.sh"
[ -x "$E2E_STORE" ] || fail "no store tool given"
"$E2E_STORE" write "$E2E_APP_DIR" 1 200
e2e_start_display

e2e_start_program
for signal in TERM HUP INT; do
    pad=$(e2e_wait_window "Note 1" 20) || fail "the note did not show before SIG$signal"
    e2e_wait_window "Dederuv" 10 _NORMAL >/dev/null || fail "the Control Center did not show"
    wmctrl -i -a "$pad"
    sleep 0.5
    typed="typed before SIG$signal"
    xdotool key ctrl+End
    xdotool type --delay 20 " $typed"
    sleep 0.3
    # Opening the note started the auto-save's ten seconds; they have not passed.
    grep -q "$typed" "$E2E_APP_DIR/Pad1.0" && fail "the typing was saved before SIG$signal"
    kill -"$signal" "$E2E_APP_PID"
    e2e_wait_program_end 5
    grep -q "$typed" "$E2E_APP_DIR/Pad1.0" || fail "the typing was lost at SIG$signal"
    expect_eq "$(e2e_int16 1.0 40)" "-1" "PadOpen after SIG$signal"
    # The next start shows the note again, with all the typing kept.
    e2e_start_program
done
pad=$(e2e_wait_window "Note 1" 20) || fail "the note did not show after SIGINT"
for signal in TERM HUP INT; do
    grep -q "typed before SIG$signal" "$E2E_APP_DIR/Pad1.0" || fail "the typing before SIG$signal went"
done
kill -TERM "$E2E_APP_PID"
e2e_wait_program_end 5
echo "PASS"

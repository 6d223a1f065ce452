#!/usr/bin/env bash
# Two starts at the same moment make one running Dederuv, even over a lock file
# that a power cut left half written, and whatever lock another computer that
# shares the program folder left or holds there. A person who starts Dederuv again while it
# runs, hidden in the tray, behind another window or minimised in the taskbar,
# gets the running Control Center in front, where it was; the second start shows
# nothing of its own and ends.
source "$(dirname "$0")/e2e_lib.sh"
# The tray here is the test's own (see tray_test.sh).
unset DBUS_SESSION_BUS_ADDRESS
# The desktop session's private runtime folder, where the running copy listens.
export XDG_RUNTIME_DIR="$E2E_ROOT/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
e2e_start_display
e2e_start_tray

# What an earlier kind of lock would have taken for a running copy: this
# shell's live process, then NUL bytes where the writing stopped; in the folder
# of this computer's own files, where the lock is.
local_dir=$(e2e_local_dir)
mkdir -p "$local_dir"
printf '%s\nDederuv\n%s\n\0\0\0\0' "$$" "$(hostname)" >"$local_dir/Dederuv.lock"
# In the program folder: the lock of another computer (or an earlier version)
# that a sync engine brought, held all through by a process of its own.
printf 'another computer\n' >"$E2E_APP_DIR/Dederuv.lock"
(exec 9<>"$E2E_APP_DIR/Dederuv.lock" && flock 9 && exec sleep 600) </dev/null >/dev/null 2>&1 &
held_elsewhere=$!
for _ in $(seq 50); do
    flock -n "$E2E_APP_DIR/Dederuv.lock" true || break
    sleep 0.1
done
flock -n "$E2E_APP_DIR/Dederuv.lock" true && fail "the other computer's lock is not held"
trap 'kill "$held_elsewhere" 2>/dev/null || true; e2e_cleanup' EXIT
(cd "$E2E_APP_DIR" && exec ./dederuv) >>"$E2E_ROOT/app.log" 2>&1 &
first=$!
(cd "$E2E_APP_DIR" && exec ./dederuv) >>"$E2E_ROOT/app.log" 2>&1 &
second=$!
E2E_APP_PID=$first
cc=$(e2e_wait_window "Dederuv" 20) || fail "neither of two starts at once showed the Control Center"
running=""
for pid in $first $second; do
    if kill -0 "$pid" 2>/dev/null; then
        [ -z "$running" ] || fail "two starts at once left two programs running"
        running=$pid
    else
        wait "$pid" || fail "the start that handed over ended with status $?"
    fi
done
[ -n "$running" ] || fail "no program runs after two starts at once"
E2E_APP_PID=$running
expect_eq "$(wmctrl -l | grep -c ' Dederuv$' || true)" "1" "Control Center windows after two starts at once"

# Moved, then resized: the resize stores the place it was moved to.
wmctrl -i -r "$cc" -e 0,300,200,-1,-1
sleep 0.5
wmctrl -i -r "$cc" -e 0,-1,-1,460,280
sleep 1
read -r x y width height < <(e2e_window_frame "$cc")
[ "$x" -gt 200 ] && [ "$y" -gt 100 ] || fail "the window manager did not move the window"

# Starts Dederuv again and waits for that start to end, watching that it shows
# no window of its own meanwhile.
start_again() {
    local pid status=0 windows=""
    (cd "$E2E_APP_DIR" && exec ./dederuv) >>"$E2E_ROOT/app.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        windows+=$(command wmctrl -lp 2>/dev/null | awk -v p="$pid" '$3 == p')
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the start while Dederuv runs did not end"
    wait "$pid" || status=$?
    expect_eq "$status" "0" "exit status of the start while Dederuv runs"
    [ -z "$windows" ] || fail "the start while Dederuv runs showed a window: $windows"
}

active_window() {
    xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# *//p'
}
# The ordinary window on top of the others (the tray's panel stays above them all).
topmost_window() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# *//p' | tr ',' ' ' | tr ' ' '\n' | tac); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _DOCK || { echo "$id"; return 0; }
    done
}

# The Control Center is the running program's, back where it was, in front and
# with the focus. Coming out of the tray it is a window made afresh, so it is
# looked up again.
expect_in_front_at_its_place() {
    cc=$(e2e_wait_window "Dederuv" 10) || fail "$1: the Control Center did not come back"
    e2e_wait_wm_state "$cc" Normal 10 || fail "$1: the Control Center came back $(e2e_wm_state "$cc")"
    e2e_wait_no_tray_icon 10 || fail "$1: the icon stayed in the tray"
    for _ in $(seq 50); do
        [ "$(($(active_window)))" = "$((cc))" ] && [ "$(($(topmost_window)))" = "$((cc))" ] && break
        sleep 0.1
    done
    expect_eq "$(($(active_window)))" "$((cc))" "$1: the active window"
    expect_eq "$(($(topmost_window)))" "$((cc))" "$1: the topmost window"
    sleep 0.3
    expect_eq "$(e2e_window_frame "$cc")" "$x $y $width $height" "$1: Control Center place and size"
    expect_eq "$(e2e_int16 CC.pos 20)" "0" "$1: CCWindowState"
    kill -0 "$E2E_APP_PID" 2>/dev/null || fail "$1: the running program ended"
}

# Hidden in the tray.
xdotool windowminimize "$cc"
e2e_wait_listed "$cc" 10 no || fail "the minimised Control Center stayed on the screen"
e2e_wait_tray_icon 10 >/dev/null || fail "no icon docked in the tray"
start_again
expect_in_front_at_its_place "from the tray"

# Behind another program's window that has the focus.
xmessage -title "Another program" -geometry 400x200+320+220 "Another program" \
    >>"$E2E_ROOT/xmessage.log" 2>&1 &
other=$!
for _ in $(seq 100); do
    other_window=$(command wmctrl -l 2>/dev/null | awk '/ Another program$/ { print $1; exit }')
    [ -n "$other_window" ] && [ "$(($(active_window)))" = "$((other_window))" ] && break
    sleep 0.1
done
[ -n "$other_window" ] || fail "the other program's window did not show"
wmctrl -i -a "$other_window"
sleep 0.5
expect_eq "$(($(topmost_window)))" "$((other_window))" "the other program on top"
start_again
expect_in_front_at_its_place "from behind another window"
kill "$other"
wait "$other" 2>/dev/null || true

# Minimised in the taskbar, on a desktop whose tray has gone.
e2e_stop_tray
xdotool windowminimize "$cc"
e2e_wait_wm_state "$cc" Iconic 10 || fail "the Control Center did not minimise"
start_again
expect_in_front_at_its_place "from the taskbar"
expect_eq "$(cat "$E2E_APP_DIR/Dederuv.lock")" "another computer" \
    "the other computer's lock file, left as it was"

# Another program holds the channel open with callers that connect and never
# send: the running copy holds only a few of them, and a later start still
# brings it forward.
channel=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'dederuv-*' | head -n 1)
[ -n "$channel" ] || fail "the running copy has no socket in the runtime folder"
python3 - "$channel" 150 <<'PY' >"$E2E_ROOT/idle.log" 2>&1 &
import socket, sys, time
held = []
for _ in range(int(sys.argv[2])):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect(sys.argv[1])
    held.append(s)
print("connected", flush=True)
time.sleep(120)
PY
idle=$!
trap 'kill "$held_elsewhere" "$idle" 2>/dev/null || true; e2e_cleanup' EXIT
for _ in $(seq 100); do
    grep -q connected "$E2E_ROOT/idle.log" && break
    sleep 0.1
done
grep -q connected "$E2E_ROOT/idle.log" || fail "the idle callers did not connect: $(cat "$E2E_ROOT/idle.log")"
sleep 0.5
descriptors=$(ls "/proc/$E2E_APP_PID/fd" | wc -l)
[ "$descriptors" -lt 100 ] || fail "150 idle callers left $descriptors descriptors open in the running copy"
xdotool windowminimize "$cc"
e2e_wait_wm_state "$cc" Iconic 10 || fail "the Control Center did not minimise"
start_again
expect_in_front_at_its_place "with the channel held by idle callers"
kill "$idle"
wait "$idle" 2>/dev/null || true

# Something other than the running copy's socket at the channel's path: a later
# start says so on standard error and ends, showing nothing and running no second copy.
mv "$channel" "$channel.kept"
printf 'not a socket' >"$channel"
(cd "$E2E_APP_DIR" && exec ./dederuv) >"$E2E_ROOT/second.out" 2>"$E2E_ROOT/second.err" &
later=$!
for _ in $(seq 100); do
    kill -0 "$later" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$later" 2>/dev/null && fail "the start that cannot reach the running copy did not end"
status=0
wait "$later" || status=$?
expect_eq "$status" "1" "exit status of a start that cannot reach the running copy"
expect_eq "$(cat "$E2E_ROOT/second.err")" \
    "Dederuv already runs on this program folder, but this start cannot reach it: $channel is a regular file, not Dederuv's socket." \
    "what a start that cannot reach the running copy says"
expect_eq "$(cat "$channel")" "not a socket" "the file at the channel's path, left as it was"
expect_eq "$(wmctrl -l | grep -c ' Dederuv$' || true)" "1" "Control Center windows"
rm -f "$channel"
mv "$channel.kept" "$channel"
echo "PASS"

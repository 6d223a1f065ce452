#!/usr/bin/env bash
# Peak memory and idle wake-ups of the real program with fifteen notes open,
# beside a bare Qt program showing sixteen plain windows with a text editor each.
# Both run under a private Xvfb with openbox; once every window is up, one note
# window is focused, and then the program is left alone for ten seconds.
# Usage: bench/idle_and_memory.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
idle_seconds=${IDLE_SECONDS:-10}
# Reopening a note sets its text, which counts as typing: ten seconds after the
# start the auto-save writes the reopened notes once. Idle begins after that.
settle_seconds=${SETTLE_SECONDS:-12}
for f in dederuv bench/make_idle_store bench/bare_windows; do
    [ -x "$build/$f" ] || { echo "missing $build/$f: build first" >&2; exit 1; }
done

root=$(mktemp -d "${TMPDIR:-/tmp}/dederuv-idle-XXXXXX")
app_pid="" wm_pid="" x_pid=""
cleanup() {
    for pid in $app_pid $wm_pid $x_pid; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$root"
}
trap cleanup EXIT

fail() {
    echo "idle_and_memory: $*" >&2
    wmctrl -l >&2 || true
    [ -f "$root/app.log" ] && cat "$root/app.log" >&2
    exit 1
}

# A private X server on a free display, with a window manager.
mkfifo "$root/displayfd"
Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp -dpi 96 4>"$root/displayfd" \
    >"$root/xvfb.log" 2>&1 &
x_pid=$!
read -r -t 20 display <"$root/displayfd" || fail "Xvfb did not start"
export DISPLAY=":$display"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
openbox --sm-disable >"$root/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"

# The number of top-level windows titled $1 (exactly).
count_windows() {
    wmctrl -l | awk -v t="$1" '{ line=$0; sub(/^[^ ]+ +[^ ]+ +[^ ]+ /, "", line); if (line == t) n++ } END { print n+0 }'
}

# Waits until the main window titled $1 and all fifteen "Note c.n" windows are up.
wait_for_windows() {
    local main=$1
    for _ in $(seq 300); do
        local notes=0
        for c in 1 2 3; do
            for n in 0 1 2 3 4; do
                notes=$((notes + $(count_windows "Note $c.$n")))
            done
        done
        [ "$notes" -eq 15 ] && [ "$(count_windows "$main")" -ge 1 ] && return 0
        sleep 0.1
    done
    fail "the windows of $main did not all show"
}

# Voluntary context switches of every thread of process $1: each is a sleep the
# process chose, so each count past the first is a wake-up.
wakeups() {
    local total=0 n
    for status in /proc/"$1"/task/*/status; do
        n=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$status" 2>/dev/null || echo 0)
        total=$((total + ${n:-0}))
    done
    echo "$total"
}

# Per thread, for looking into wake-ups: name and voluntary switches.
thread_wakeups() {
    for task in /proc/"$1"/task/*; do
        printf '%s:%s ' "$(cat "$task/comm" 2>/dev/null)" \
            "$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status" 2>/dev/null)"
    done
}

# Starts $@ in $root/app, waits for its windows, focuses "Note 1.0", lets it
# settle, then measures; prints "peak_kB wakeups threads".
measure() {
    local main=$1
    shift
    (cd "$root/app" && exec "$@") >"$root/app.log" 2>&1 &
    app_pid=$!
    wait_for_windows "$main"
    # The splash window goes some moments after the last note shows.
    sleep 1
    wmctrl -a "Note 1.0"
    sleep "$settle_seconds"
    local before after peak
    before=$(wakeups "$app_pid")
    local threads_before
    threads_before=$(thread_wakeups "$app_pid")
    sleep "$idle_seconds"
    after=$(wakeups "$app_pid")
    peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$app_pid/status")
    echo "$peak $((after - before)) [$threads_before] -> [$(thread_wakeups "$app_pid")]"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

mkdir -p "$root/app"
cp "$build/dederuv" "$root/app/dederuv"
"$build/bench/make_idle_store" "$root/app"
read -r program_kb program_wakeups program_threads < <(measure "Dederuv" ./dederuv)

rm -rf "$root/app" && mkdir -p "$root/app"
read -r bare_kb bare_wakeups bare_threads < <(measure "Bare" "$build/bench/bare_windows")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3fx", a / b; else print "-" }'; }
verdict() { awk -v a="$1" -v b="$2" -v g="$3" 'BEGIN { print (a <= b * g) ? "met" : "MISSED" }'; }

echo
echo "Idle with fifteen notes open (one focused), ${idle_seconds} s, under Xvfb + openbox"
printf '%-44s %12s %12s %8s %10s\n' "Figure" "Dederuv" "bare Qt" "ratio" "goal"
printf '%-44s %9s kB %9s kB %8s %10s %s\n' "Peak resident memory (VmHWM)" "$program_kb" "$bare_kb" \
    "$(ratio "$program_kb" "$bare_kb")" "1.15x" "$(verdict "$program_kb" "$bare_kb" 1.15)"
printf '%-44s %12s %12s %8s %10s %s\n' "Wake-ups (voluntary context switches)" \
    "$program_wakeups" "$bare_wakeups" "$(ratio "$program_wakeups" "$bare_wakeups")" "1.00x" \
    "$(verdict "$program_wakeups" "$bare_wakeups" 1)"
if [ -n "${IDLE_THREADS:-}" ]; then
    echo "Dederuv threads (before -> after): $program_threads"
    echo "bare Qt threads (before -> after): $bare_threads"
fi

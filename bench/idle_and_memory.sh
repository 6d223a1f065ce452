#!/usr/bin/env bash
# Peak memory and idle wake-ups of the real program with fifteen notes open and
# its Control Center in the tray, its watcher of the program folder on as it is
# from the start (checked), beside a bare Qt program showing fifteen plain
# windows with a text editor each and an icon in the tray, and beside Xpad,
# another desktop note program (Debian's xpad), with fifteen notes of the same
# length open and its icon in the tray. All run under a private Xvfb with
# openbox and a tray (trayer); once every window is up, one note window is
# focused, and then the program is left alone for ten seconds. Each figure is
# the median of IDLE_REPETITIONS (5) runs of each program, taken in turns.
# Usage: bench/idle_and_memory.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
idle_seconds=${IDLE_SECONDS:-10}
repetitions=${IDLE_REPETITIONS:-5}
# Reopening a note sets its text, which counts as typing: ten seconds after the
# start the auto-save writes the reopened notes once. Idle begins after that.
settle_seconds=${SETTLE_SECONDS:-12}
for f in dederuv bench/make_idle_store bench/make_xpad_notes bench/bare_windows; do
    [ -x "$build/$f" ] || { echo "missing $build/$f: build first" >&2; exit 1; }
done
command -v xpad >/dev/null || { echo "missing xpad: ./benchmark installs it" >&2; exit 1; }

root=$(mktemp -d "${TMPDIR:-/tmp}/dederuv-idle-XXXXXX")
# The program's files of this computer (its lock) stay in the run's own folder.
export XDG_STATE_HOME="$root/state"
app_pid="" tray_pid="" wm_pid="" x_pid=""
cleanup() {
    for pid in $app_pid $tray_pid $wm_pid $x_pid; do kill "$pid" 2>/dev/null || true; done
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
# The tray is this script's own: a StatusNotifier host on the session bus would
# take the icons instead.
unset DBUS_SESSION_BUS_ADDRESS
trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
    >"$root/trayer.log" 2>&1 &
tray_pid=$!
tray_panel() { wmctrl -lx 2>/dev/null | awk '$3 == "panel.trayer" { print $1; exit }' | grep .; }
for _ in $(seq 100); do tray_panel >/dev/null && break; sleep 0.1; done
tray_panel >/dev/null || fail "trayer did not start"

# The number of top-level windows titled $1 (exactly).
# A window that goes while wmctrl lists makes it fail: that look counts none.
count_windows() {
    { wmctrl -l 2>/dev/null || true; } | awk -v t="$1" '{ line=$0; sub(/^[^ ]+ +[^ ]+ +[^ ]+ /, "", line); if (line == t) n++ } END { print n+0 }'
}

# Whether an icon of the program of class $1 is docked in the tray.
icon_docked() {
    xwininfo -id "$(tray_panel)" -tree 2>/dev/null | grep -q "(\"$1\""
}

# Waits until all fifteen "Note c.n" windows are up and the icon of the program of
# class $1 is in the tray.
wait_for_windows() {
    local class=$1
    for _ in $(seq 300); do
        local notes=0
        for c in 1 2 3; do
            for n in 0 1 2 3 4; do
                notes=$((notes + $(count_windows "Note $c.$n")))
            done
        done
        [ "$notes" -eq 15 ] && icon_docked "$class" && return 0
        sleep 0.1
    done
    fail "the windows and the tray icon of $class did not all show"
}

# Voluntary context switches of every thread of process $1: each is a sleep the
# process chose, so each count past the first is a wake-up.
wakeups() {
    local status
    for status in /proc/"$1"/task/*/status; do
        printf '%s %s\n' "$(basename "$(dirname "$status")")" \
            "$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$status" 2>/dev/null || echo 0)"
    done
}

# The wake-ups between two samples of wakeups(): per thread, those since the first
# sample, or all of a thread's own for one started since. A thread that ended in
# between is left out, so that its count never makes the sum go down.
wakeups_between() {
    awk 'NR == FNR { start[$1] = $2; next } { total += $2 - ($1 in start ? start[$1] : 0) }
         END { print total + 0 }' <(echo "$1") <(echo "$2")
}

# Per thread, for looking into wake-ups: name and voluntary switches.
thread_wakeups() {
    for task in /proc/"$1"/task/*; do
        printf '%s:%s ' "$(cat "$task/comm" 2>/dev/null)" \
            "$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status" 2>/dev/null)"
    done
}

# Whether process $1 watches folder $2 through inotify: the kernel lists each
# watch of an inotify descriptor with the inode it watches, in hex.
watches_folder() {
    local inode
    inode=$(printf '%x' "$(stat -c %i "$2")")
    cat /proc/"$1"/fdinfo/* 2>/dev/null | grep -q "^inotify wd:[0-9]* ino:$inode "
}

# Starts $@ in $root/$1, waits for its windows and its tray icon (its window
# class is $2), focuses "Note 1.0", lets it settle, then measures; prints
# "peak_kB wakeups threads".
measure() {
    local folder=$root/$1 class=$2
    shift 2
    (cd "$folder" && exec "$@") >"$root/app.log" 2>&1 &
    app_pid=$!
    wait_for_windows "$class"
    # The splash window goes some moments after the last note shows.
    sleep 1
    # The program's idle is measured with its folder watcher on, as it runs.
    if [ "$class" = dederuv ] && ! watches_folder "$app_pid" "$folder"; then
        fail "the program does not watch its folder"
    fi
    wmctrl -a "Note 1.0"
    sleep "$settle_seconds"
    local before after peak
    before=$(wakeups "$app_pid")
    local threads_before
    threads_before=$(thread_wakeups "$app_pid")
    sleep "$idle_seconds"
    after=$(wakeups "$app_pid")
    peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$app_pid/status")
    # Where the memory is, for looking into it: resident kB per mapped file.
    if [ -n "${IDLE_MAPS:-}" ]; then
        awk '/^[0-9a-f]+-[0-9a-f]+ / { name = ($6 == "" ? "[anonymous]" : $6) } /^Rss:/ { rss[name] += $2 }
             END { for (n in rss) print rss[n], n }' "/proc/$app_pid/smaps" | sort -rn >"$root/maps.$class"
        cp "$root/maps.$class" "${TMPDIR:-/tmp}/dederuv-idle-maps.$class"
    fi
    echo "$peak $(wakeups_between "$before" "$after") [$threads_before] -> [$(thread_wakeups "$app_pid")]"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

mkdir -p "$root/bare"
program_kb=() program_wakeups=() bare_kb=() bare_wakeups=() peer_kb=() peer_wakeups=()
for _ in $(seq "$repetitions"); do
    # Each start of the program on the same store: its saves change what it reads.
    rm -rf "$root/app" && mkdir -p "$root/app"
    cp "$build/dederuv" "$root/app/dederuv"
    "$build/bench/make_idle_store" "$root/app"
    read -r kb wakes threads < <(measure app dederuv ./dederuv)
    program_kb+=("$kb") program_wakeups+=("$wakes") program_threads=$threads
    read -r kb wakes threads < <(measure bare bare_windows "$build/bench/bare_windows")
    bare_kb+=("$kb") bare_wakeups+=("$wakes") bare_threads=$threads
    # Xpad keeps its notes in its configuration folder, in a home of its own here.
    rm -rf "$root/peer" && mkdir -p "$root/peer/.config/xpad"
    "$build/bench/make_xpad_notes" "$root/peer/.config/xpad"
    read -r kb wakes threads < <(measure peer xpad env HOME="$root/peer" \
        XDG_CONFIG_HOME="$root/peer/.config" xpad)
    peer_kb+=("$kb") peer_wakeups+=("$wakes") peer_threads=$threads
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# How many of the values lie within 5% of their median $1.
within() {
    local m=$1
    shift
    printf '%s\n' "$@" | awk -v m="$m" '{ d = $1 - m; if (d < 0) d = -d; if (d <= 0.05 * m) n++ } END { print n + 0 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3fx", a / b; else print "-" }'; }
verdict() { awk -v a="$1" -v b="$2" -v g="$3" 'BEGIN { print (a <= b * g) ? "met" : "MISSED" }'; }
# One line of ./benchmark's closing table: label, ratio, goal, repetitions, how
# many runs of each side lay within 5% of its median, both medians with unit $7.
summary_line() {
    [ -n "${DEDERUV_BENCH_SUMMARY:-}" ] || return 0
    awk -v l="$1" -v a="$2" -v b="$3" -v g="$4" -v r="$repetitions" -v f="$5" -v s="$6" -v u="$7" \
        'BEGIN { printf "%s\t%.3f\t%.2f\t%d\t%d\t%d\t%s%s\t%s%s\n", l, (b > 0 ? a / b : 0), g, r, f, s, a, u, b, u }' \
        >>"$DEDERUV_BENCH_SUMMARY"
}

pk=$(median "${program_kb[@]}") bk=$(median "${bare_kb[@]}") xk=$(median "${peer_kb[@]}")
pw=$(median "${program_wakeups[@]}") bw=$(median "${bare_wakeups[@]}") xw=$(median "${peer_wakeups[@]}")
echo
echo "Idle with fifteen notes open (one focused) and the icon in the tray, ${idle_seconds} s,"
echo "the program's folder watcher on; under Xvfb + openbox + trayer; medians of $repetitions runs each"
printf '%-38s %10s %10s %10s %9s %6s %9s %6s\n' "Figure" "Dederuv" "bare Qt" "Xpad" \
    "vs bare" "goal" "vs Xpad" "goal"
printf '%-38s %7s kB %7s kB %7s kB %9s %6s %-7s %9s %6s %s\n' "Peak resident memory (VmHWM)" \
    "$pk" "$bk" "$xk" "$(ratio "$pk" "$bk")" "1.12x" "$(verdict "$pk" "$bk" 1.12)" \
    "$(ratio "$pk" "$xk")" "1.00x" "$(verdict "$pk" "$xk" 1)"
printf '%-38s %10s %10s %10s %9s %6s %-7s %9s %6s %s\n' "Wake-ups (voluntary context switches)" \
    "$pw" "$bw" "$xw" "$(ratio "$pw" "$bw")" "1.00x" "$(verdict "$pw" "$bw" 1)" \
    "$(ratio "$pw" "$xw")" "1.00x" "$(verdict "$pw" "$xw" 1)"
echo "runs: Dederuv ${program_kb[*]} kB, ${program_wakeups[*]} wake-ups;" \
    "bare Qt ${bare_kb[*]} kB, ${bare_wakeups[*]} wake-ups;" \
    "Xpad ${peer_kb[*]} kB, ${peer_wakeups[*]} wake-ups"
idle="Idle, 15 notes open, icon in the tray"
summary_line "$idle: peak memory against bare Qt" "$pk" "$bk" 1.12 \
    "$(within "$pk" "${program_kb[@]}")" "$(within "$bk" "${bare_kb[@]}")" " kB"
summary_line "$idle: peak memory against Xpad" "$pk" "$xk" 1 \
    "$(within "$pk" "${program_kb[@]}")" "$(within "$xk" "${peer_kb[@]}")" " kB"
summary_line "$idle: wake-ups, folder watcher on, against bare Qt" "$pw" "$bw" 1 \
    "$(within "$pw" "${program_wakeups[@]}")" "$(within "$bw" "${bare_wakeups[@]}")" ""
summary_line "$idle: wake-ups, folder watcher on, against Xpad" "$pw" "$xw" 1 \
    "$(within "$pw" "${program_wakeups[@]}")" "$(within "$xw" "${peer_wakeups[@]}")" ""
if [ -n "${IDLE_THREADS:-}" ]; then
    echo "Dederuv threads (before -> after): $program_threads"
    echo "bare Qt threads (before -> after): $bare_threads"
    echo "Xpad threads (before -> after): $peer_threads"
fi

#!/usr/bin/env bash
# Runs a window test program on a private X server of its own, where Qt reads keys
# as X does (Ctrl+D is Delete in a text box there).
set -euo pipefail
program=${1:?usage: $0 path/to/test_program [gtest arguments]}
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/dederuv-x-XXXXXX")
x_pid=""
cleanup() {
    [ -n "$x_pid" ] && kill "$x_pid" 2>/dev/null && wait "$x_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
display=""
for attempt in 1 2 3 4 5; do
    mkfifo "$work/displayfd.$attempt"
    Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp -dpi 96 \
        4>"$work/displayfd.$attempt" >>"$work/xvfb.log" 2>&1 &
    x_pid=$!
    display=""
    read -r -t 20 display <"$work/displayfd.$attempt" || true
    [ -n "$display" ] && break
    kill "$x_pid" 2>/dev/null || true
    x_pid=""
    sleep "0.$attempt"
done
if [ -z "$display" ]; then
    cat "$work/xvfb.log" >&2
    echo "FAIL: Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
"$program" "$@"

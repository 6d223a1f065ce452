#!/usr/bin/env bash
# Runs a program with openbox managing the windows of the X display in DISPLAY
# (run_under_x.sh starts one): the window states a program asks for are the
# window manager's to grant, and only a window manager shows them.
set -euo pipefail
program=${1:?usage: $0 path/to/program [arguments]}
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/dederuv-wm-XXXXXX")
wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
    wmctrl -m >/dev/null 2>&1 && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
done
if ! wmctrl -m >/dev/null 2>&1; then
    cat "$work/openbox.log" >&2
    echo "FAIL: openbox did not start" >&2
    exit 1
fi
"$program" "$@"

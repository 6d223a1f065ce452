# Shared steps of the end-to-end tests: a private X server with a window manager,
# the built program copied into a fresh program folder, and small probes of what
# a person (or the store) would see. Sourced by each test script.
set -euo pipefail

E2E_PROGRAM=${1:?usage: $0 path/to/dederuv [path/to/e2e_store]}
# The tool that writes and checks a store through the store itself (e2e_store.cpp).
E2E_STORE=${2:-}
E2E_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/dederuv-e2e-XXXXXX")
E2E_APP_DIR="$E2E_ROOT/app"
E2E_APP_PID=""
mkdir -p "$E2E_APP_DIR"
cp "$E2E_PROGRAM" "$E2E_APP_DIR/dederuv"
# What belongs to this computer alone (the lock, the journals) goes into the
# state folder: the test's own, so that tests run side by side share no lock.
export XDG_STATE_HOME="$E2E_ROOT/state"

# The folder of this computer's own files for the program folder $1 (the test's
# by default), where the README says it is: the state folder's dederuv/, the host
# name made safe for a file name, and the first 32 hex digits of the SHA-256 of
# the program folder's canonical path.
e2e_local_dir() {
    local folder mark key
    folder=$(realpath "${1:-$E2E_APP_DIR}")
    mark=$(uname -n | LC_ALL=C sed 's/[^A-Za-z0-9_-]/_/g' | LC_ALL=C cut -c1-64)
    key=$(printf '%s' "$folder" | sha256sum | cut -c1-32)
    echo "$XDG_STATE_HOME/dederuv/${mark:-localhost}-$key"
}

e2e_cleanup() {
    [ -n "$E2E_APP_PID" ] && kill "$E2E_APP_PID" 2>/dev/null || true
    [ -n "${E2E_TRAY_PID:-}" ] && kill "$E2E_TRAY_PID" 2>/dev/null || true
    [ -n "${E2E_WM_PID:-}" ] && kill "$E2E_WM_PID" 2>/dev/null || true
    [ -n "${E2E_X_PID:-}" ] && kill "$E2E_X_PID" 2>/dev/null || true
    # A test that started a print system (cups_lib.sh) stops it before its
    # folder goes.
    if declare -F cups_rig_stop >/dev/null; then
        cups_rig_stop || true
    fi
    # One that started an input method (ime_lib.sh) stops it before its bus goes.
    if declare -F ime_stop >/dev/null; then
        ime_stop || true
    fi
    # So does one that started an accessibility bus (a11y_lib.sh).
    if declare -F a11y_bus_stop >/dev/null; then
        a11y_bus_stop || true
    fi
    # And one that plays two computers (sync_lib.sh): its second computer and the
    # sync engine's daemons.
    if declare -F sync_rig_stop >/dev/null; then
        sync_rig_stop || true
    fi
    wait 2>/dev/null || true
    rm -rf "$E2E_ROOT"
}
trap e2e_cleanup EXIT
# A step that fails outside of fail() says which one it was.
set -E
trap 'echo "FAIL: line $LINENO of ${BASH_SOURCE[0]}: $BASH_COMMAND" >&2' ERR

# A window that closes while an X client looks at it (the splash window does so
# just as the Control Center appears) makes that client fail with BadWindow;
# such a look is simply tried again.
for x_tool in wmctrl xprop xwininfo; do
    eval "$x_tool() { local try; for try in 1 2 3 4 5; do command $x_tool \"\$@\" 2>/dev/null && return 0; sleep 0.2; done; return 1; }"
done

fail() {
    [ -n "${E2E_PAUSE_ON_FAIL:-}" ] && sleep "$E2E_PAUSE_ON_FAIL"
    echo "FAIL: $*" >&2
    echo "--- windows:" >&2
    wmctrl -lG >&2 || true
    [ -n "$E2E_APP_PID" ] && ps -o pid=,stat=,cmd= -p "$E2E_APP_PID" >&2 || true
    echo "--- program folder:" >&2
    ls -l "$E2E_APP_DIR" >&2 || true
    [ -f "$E2E_ROOT/app.log" ] && { echo "--- program output:" >&2; cat "$E2E_ROOT/app.log" >&2; }
    if declare -F sync_rig_report >/dev/null; then
        sync_rig_report
    fi
    exit 1
}

# Starts Xvfb on a free display and openbox on it. Two tests starting at the same
# moment can race for one display number, so a server that does not come up, or
# does not take a client, is started again. E2E_SCREEN (WxHxDepth) and E2E_DPI
# give another screen than 1280x1024 at 96 dpi.
e2e_start_display() {
    local attempt display
    for attempt in 1 2 3 4 5; do
        # A test with two displays (sync_lib.sh) comes here twice.
        local fifo="$E2E_ROOT/displayfd.$attempt"
        rm -f "$fifo"
        mkfifo "$fifo"
        Xvfb -displayfd 4 -screen 0 "${E2E_SCREEN:-1280x1024x24}" -nolisten tcp \
            -dpi "${E2E_DPI:-96}" 4>"$fifo" >>"$E2E_ROOT/xvfb.log" 2>&1 &
        E2E_X_PID=$!
        display=""
        read -r -t 20 display <"$fifo" || true
        if [ -n "$display" ] && DISPLAY=":$display" xdpyinfo >/dev/null 2>&1; then
            break
        fi
        kill "$E2E_X_PID" 2>/dev/null || true
        E2E_X_PID=""
        sleep "0.$attempt"
    done
    [ -n "$E2E_X_PID" ] || fail "Xvfb did not start"
    export DISPLAY=":$display"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    for attempt in 1 2 3 4 5; do
        openbox --sm-disable >>"$E2E_ROOT/openbox.log" 2>&1 &
        E2E_WM_PID=$!
        for _ in $(seq 100); do
            command wmctrl -m >/dev/null 2>&1 && return 0
            kill -0 "$E2E_WM_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill "$E2E_WM_PID" 2>/dev/null || true
        sleep 0.5
    done
    cat "$E2E_ROOT/openbox.log" >&2
    fail "openbox did not start"
}

e2e_start_program() {
    (cd "$E2E_APP_DIR" && exec ./dederuv) >>"$E2E_ROOT/app.log" 2>&1 &
    E2E_APP_PID=$!
}

# Waits until the program has ended; fails after $1 seconds.
e2e_wait_program_end() {
    local seconds=${1:-10}
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$E2E_APP_PID" 2>/dev/null || { wait "$E2E_APP_PID" 2>/dev/null || true; E2E_APP_PID=""; return 0; }
        sleep 0.1
    done
    fail "the program did not end within $seconds s"
}

# Prints the X window id of the first ordinary window or dialog titled exactly $1
# (the splash window, a utility window, is passed over), waiting up to $2 seconds;
# $3 narrows the window types taken (a pattern, "_DIALOG" for dialogs only).
e2e_wait_window() {
    local title=$1 seconds=${2:-15} kinds=${3:-_NORMAL|_DIALOG} id
    for _ in $(seq $((seconds * 10))); do
        for id in $(wmctrl -l | awk -v t="$title" '{ line=$0; id=$1; sub(/^[^ ]+ +[^ ]+ +[^ ]+ /, "", line); if (line == t) print id }'); do
            # Only a window known to be ordinary counts: one that cannot be looked
            # at (it is just closing) is passed over, not taken.
            local types
            types=$(xprop -id "$id" _NET_WM_WINDOW_TYPE) || continue
            [[ $types == *UTILITY* ]] && continue
            [[ $types =~ $kinds ]] || continue
            echo "$id"
            return 0
        done
        sleep 0.1
    done
    return 1
}

# Activates window $1 and waits until the window manager has made it the active
# one, so that keys sent next go to it.
e2e_activate() {
    local id=$1 active=""
    for _ in $(seq 50); do
        command wmctrl -i -a "$id" 2>/dev/null || true
        sleep 0.2
        active=$(xdotool getactivewindow 2>/dev/null) && [ "$active" = "$((id))" ] && return 0
    done
    fail "the window $id did not become active"
}

# Types $1 with xdotool into the window that has the focus, $2 milliseconds
# between keys (60 unless told). xdotool types a character the keyboard map lacks
# by mapping it to a spare key for that one press, and a busy program may read the
# press only once the next character is mapped there; so each such character
# first gets a key of its own, an unused key or one of the multimedia keys no
# test presses, and xdotool finds it mapped.
e2e_type() {
    local text=$1 delay=${2:-60} mapping=() spare=() code i=0
    mapfile -t spare < <(command xmodmap -pke |
        awk '$1 == "keycode" && (NF == 3 || $4 ~ /^XF86/) { print $2 }')
    while read -r code; do
        [ -n "$code" ] || continue
        [ "$i" -lt "${#spare[@]}" ] || fail "no spare key left to type $code on"
        mapping+=(-e "keycode ${spare[$i]} = $code")
        i=$((i + 1))
    done < <(/usr/bin/python3 -c 'import sys
print("\n".join("U%04X" % ord(c) for c in sorted(set(sys.argv[1])) if ord(c) > 126))' "$text")
    if [ "$i" -gt 0 ]; then
        command xmodmap "${mapping[@]}"
        # The program takes the new map before the first key comes.
        sleep 0.5
    fi
    xdotool type --delay "$delay" "$text"
}

# Prints "x y width height" of the window's outer frame: the client's place on the
# screen less the frame the window manager put around it.
e2e_window_frame() {
    local id=$1 info extents
    info=$(xwininfo -id "$id" 2>/dev/null)
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
    [ -n "$extents" ] || extents="0 0 0 0"
    local x y w h
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    set -- $extents
    echo "$((x - $1)) $((y - $3)) $((w + $1 + $2)) $((h + $3 + $4))"
}

# Prints $3 bytes of file $1 from byte $2 as hex pairs separated by blanks.
e2e_bytes() {
    od -An -tx1 -v -j "$2" -N "$3" "$E2E_APP_DIR/$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

# A little-endian 16-bit signed value at byte $2 of file $1.
e2e_int16() {
    local hex
    hex=$(od -An -td2 -v -j "$2" -N 2 --endian=little "$E2E_APP_DIR/$1" | tr -d ' ')
    echo "$hex"
}

expect_eq() {
    [ "$1" = "$2" ] || fail "${3:-value}: expected '$2', got '$1'"
}

# Starts a tray that hosts XEmbed icons (trayer, a panel along the top right
# corner) and waits until its panel shows.
e2e_start_tray() {
    trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
        >>"$E2E_ROOT/trayer.log" 2>&1 &
    E2E_TRAY_PID=$!
    for _ in $(seq 100); do
        e2e_tray_panel >/dev/null && return 0
        sleep 0.1
    done
    cat "$E2E_ROOT/trayer.log" >&2
    fail "trayer did not start"
}

e2e_stop_tray() {
    kill "$E2E_TRAY_PID" 2>/dev/null || true
    wait "$E2E_TRAY_PID" 2>/dev/null || true
    E2E_TRAY_PID=""
}

# The X window id of the tray's panel.
e2e_tray_panel() {
    command wmctrl -lx 2>/dev/null | awk '$3 == "panel.trayer" { print $1; exit }' | grep .
}

# Prints "x y", the centre on the screen of the program's icon docked in the
# tray, waiting up to $1 seconds for it to show there. The panel grows as the
# icon docks, so the place counts once two looks a moment apart agree.
e2e_wait_tray_icon() {
    local seconds=${1:-10} panel line place last=""
    for _ in $(seq $((seconds * 5))); do
        place=""
        if panel=$(e2e_tray_panel); then
            # A docked icon is a window of the program's class inside the panel:
            #   0x600015 "Dederuv": ("dederuv" "Dederuv")  22x22+0+0  +1257+1
            line=$(xwininfo -id "$panel" -tree | grep '("dederuv"' | head -1) || true
            # Listed is not yet docked: the icon takes clicks once it shows.
            if [ -n "$line" ] && ! xwininfo -id "$(awk '{ print $1 }' <<<"$line")" |
                grep -q "Map State: IsViewable"; then
                line=""
            fi
            [ -n "$line" ] && place=$(sed -E 's/.* ([0-9]+)x([0-9]+)\+-?[0-9]+\+-?[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\3 \4 \1 \2/' <<<"$line" |
                awk '{ print $1 + int($3 / 2), $2 + int($4 / 2) }')
        fi
        if [ -n "$place" ] && [ "$place" = "$last" ]; then
            echo "$place"
            return 0
        fi
        last=$place
        sleep 0.2
    done
    return 1
}

# Succeeds once no icon of the program is docked in the tray, waiting up to $1 seconds.
e2e_wait_no_tray_icon() {
    local seconds=${1:-10} panel
    for _ in $(seq $((seconds * 10))); do
        panel=$(e2e_tray_panel) || return 0
        xwininfo -id "$panel" -tree | grep -q '("dederuv"' || return 0
        sleep 0.1
    done
    return 1
}

# Whether the window manager lists the window (mapped, normal or minimised).
e2e_listed() {
    command wmctrl -l 2>/dev/null | awk '{ print $1 }' | grep -qix "$(printf '0x%08x' "$1")"
}

# Waits up to $2 seconds until the window is listed ($3 = yes) or not ($3 = no).
e2e_wait_listed() {
    local id=$1 seconds=$2 want=$3
    for _ in $(seq $((seconds * 10))); do
        if e2e_listed "$id"; then [ "$want" = yes ] && return 0; else [ "$want" = no ] && return 0; fi
        sleep 0.1
    done
    return 1
}

# The window's ICCCM state as the window manager set it: Normal, Iconic or Withdrawn.
e2e_wm_state() {
    xprop -id "$1" WM_STATE | sed -n 's/.*window state: *//p'
}

# Waits up to $3 seconds until the window's state is $2.
e2e_wait_wm_state() {
    local id=$1 want=$2 seconds=${3:-10}
    for _ in $(seq $((seconds * 10))); do
        [ "$(e2e_wm_state "$id")" = "$want" ] && return 0
        sleep 0.1
    done
    return 1
}

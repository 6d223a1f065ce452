# An input method as a desktop runs one, for typing composed text into the
# program: an IBus daemon of the test's own on the session bus of a11y_lib.sh,
# with the plain US engine (whose compose sequences give accented letters), the
# Hangul engine (Korean, in Hangul mode from the first key), the Pinyin engine
# (Chinese) and Anthy (Japanese, in hiragana from the first key), and Qt told to
# use it. No panel, no XIM server, no emoji window: nothing that needs a desktop
# of its own. Its settings and caches live in the test's folder. Sourced after e2e_lib.sh and a11y_lib.sh; ime_start comes after
# a11y_bus_start and e2e_start_display, before the program starts.
#
#   ime_start           the daemon, and QT_IM_MODULE and XDG_CONFIG_HOME for the program
#   ime_engine NAME     makes NAME the engine that composes what is typed next
#   ime_stop            stopped by e2e_cleanup

IME_DAEMON_PID=""

# Runs an IBus command (or the daemon) with the test's own settings and caches.
# The engines read their settings through GSettings, here from a file that the
# daemon and each engine it starts read alike. Anthy is written in Python and
# needs the system's, with its GObject bindings, before any other on the path.
ime_ibus() {
    XDG_CONFIG_HOME="$E2E_ROOT/ime-config" XDG_CACHE_HOME="$E2E_ROOT/ime-cache" \
        GSETTINGS_BACKEND=keyfile PATH="/usr/bin:$PATH" "$@"
}

ime_start() {
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "the input method needs the session bus of a11y_bus_start"
    # Hangul and Anthy start in Latin mode unless told otherwise, and would need a
    # toggle key; Anthy's first mode (0) is hiragana.
    ime_ibus gsettings set org.freedesktop.ibus.engine.hangul initial-input-mode hangul
    ime_ibus gsettings set org.freedesktop.ibus.engine.anthy.common input-mode 0
    ime_ibus gsettings set org.freedesktop.ibus.general preload-engines \
        "['xkb:us::eng', 'hangul', 'pinyin', 'anthy']"
    # The engines ask for a configuration service and end without one; the daemon's
    # in-memory one serves, since they read their own settings through GSettings.
    ime_ibus ibus-daemon --panel=disable --emoji-extension=disable \
        --config=/usr/libexec/ibus-memconf >>"$E2E_ROOT/ibus.log" 2>&1 &
    IME_DAEMON_PID=$!
    local address=""
    for _ in $(seq 100); do
        kill -0 "$IME_DAEMON_PID" 2>/dev/null || break
        address=$(ime_ibus ibus address 2>/dev/null) && [[ $address == unix:* ]] && break
        address=""
        sleep 0.1
    done
    [ -n "$address" ] || { cat "$E2E_ROOT/ibus.log" >&2; fail "the IBus daemon did not start"; }
    # Qt's IBus plugin finds the daemon through the address file the daemon wrote
    # for this display into the configuration folder.
    export XDG_CONFIG_HOME="$E2E_ROOT/ime-config" QT_IM_MODULE=ibus
}

# The engine starts on first use, which can take longer than one call waits; and
# the call fails for some engines that it did set. So what counts is the engine
# the daemon then names; the program's input context takes it a moment later.
ime_engine() {
    local name=$1
    for _ in $(seq 20); do
        ime_ibus ibus engine "$name" >>"$E2E_ROOT/ibus.log" 2>&1 || true
        [ "$(ime_ibus ibus engine 2>/dev/null)" = "$name" ] && { sleep 1; return 0; }
        sleep 0.5
    done
    cat "$E2E_ROOT/ibus.log" >&2
    fail "the IBus engine $name did not start"
}

ime_stop() {
    [ -n "$IME_DAEMON_PID" ] || return 0
    # Asked to end, the daemon ends the engines it started too.
    ime_ibus ibus exit >/dev/null 2>&1 || true
    kill "$IME_DAEMON_PID" 2>/dev/null || true
    wait "$IME_DAEMON_PID" 2>/dev/null || true
    IME_DAEMON_PID=""
}

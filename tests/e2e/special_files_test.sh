#!/usr/bin/env bash
# Something else than a file has a store file's name: a FIFO, or a settings file
# that cannot be written (a folder, an immutable file). The program starts, and
# SIGTERM at any moment of the start ends it at once with a clean exit status:
# no wait on the FIFO, none on a message box, no abort.
source "$(dirname "$0")/e2e_lib.sh"
[ -x "$E2E_STORE" ] || fail "no store tool given"
e2e_start_display

fresh_store() {
    chattr -i "$E2E_APP_DIR/CC.pos" 2>/dev/null || true
    find "$E2E_APP_DIR" -mindepth 1 -not -name dederuv -exec rm -rf {} +
    "$E2E_STORE" write "$E2E_APP_DIR" 1 200
}

# Ends the program with SIGTERM and expects it gone within five seconds with the
# exit status of a clean end.
terminate_and_expect_clean_end() {
    local what=$1 status=0
    kill -TERM "$E2E_APP_PID"
    for _ in $(seq 50); do
        kill -0 "$E2E_APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$E2E_APP_PID" 2>/dev/null && fail "$what: the program did not end at SIGTERM"
    wait "$E2E_APP_PID" || status=$?
    E2E_APP_PID=""
    expect_eq "$status" 0 "$what: exit status"
    if grep -qiE "double free|AddressSanitizer|corruption|Aborted" "$E2E_ROOT/app.log"; then
        fail "$what: the program aborted"
    fi
}

# A FIFO in place of each kind of file the start opens: the program comes up
# and ends at SIGTERM; the FIFO is left as it was (a journal's under the name a
# damaged journal is kept by). The lock, the journal and the export record are
# in the folder of this computer's own files.
for name in CC.pos Category.itm Category.1 Pad1.0 1.0 Dederuv.lock Category.jnl Export.jnl; do
    fresh_store
    at="$E2E_APP_DIR/$name"
    kept="$at"
    case "$name" in
    Dederuv.lock | *.jnl)
        at="$(e2e_local_dir)/$name"
        kept="$at"
        mkdir -p "$(e2e_local_dir)"
        ;;
    esac
    case "$name" in *.jnl) kept="$at.not-replayed" ;; esac
    rm -f "$at"
    mkfifo "$at"
    : >"$E2E_ROOT/app.log"
    e2e_start_program
    e2e_wait_window "Dederuv" 20 _NORMAL >/dev/null ||
        fail "the Control Center did not show with a FIFO named $name"
    sleep 1
    terminate_and_expect_clean_end "FIFO named $name"
    [ -p "$kept" ] || fail "the FIFO named $name was replaced"
    [ "$kept" = "$E2E_APP_DIR/$name" ] || rm -f "$kept"
done

# SIGTERM at moments all through the start, with a settings file that cannot be
# written: before the Control Center is loaded, while it is hidden, while the
# notes reopen and once its place could not be stored. The note's files stay
# whole, as the settings that were there before.
unwritable=(folder)
fresh_store
if chattr +i "$E2E_APP_DIR/CC.pos" 2>/dev/null; then
    unwritable+=(immutable)
    chattr -i "$E2E_APP_DIR/CC.pos"
fi
for kind in "${unwritable[@]}"; do
    for delay in 0.3 1.0 1.6 2.4 3.2 5.0; do
        fresh_store
        cp "$E2E_APP_DIR/CC.pos" "$E2E_ROOT/CC.pos.kept"
        if [ "$kind" = folder ]; then
            rm -f "$E2E_APP_DIR/CC.pos"
            mkdir "$E2E_APP_DIR/CC.pos"
        else
            chattr +i "$E2E_APP_DIR/CC.pos"
        fi
        : >"$E2E_ROOT/app.log"
        e2e_start_program
        sleep "$delay"
        terminate_and_expect_clean_end "$kind CC.pos, SIGTERM after $delay s"
        chattr -i "$E2E_APP_DIR/CC.pos" 2>/dev/null || true
        [ -d "$E2E_APP_DIR/CC.pos" ] || [ -f "$E2E_APP_DIR/CC.pos" ] || fail "CC.pos went"
        rm -rf "$E2E_APP_DIR/CC.pos"
        cp "$E2E_ROOT/CC.pos.kept" "$E2E_APP_DIR/CC.pos"
        "$E2E_STORE" check "$E2E_APP_DIR" 1 200 >"$E2E_ROOT/check.log" ||
            { cat "$E2E_ROOT/check.log" >&2; fail "$kind CC.pos, SIGTERM after $delay s: the note was damaged"; }
    done
done
echo "PASS"

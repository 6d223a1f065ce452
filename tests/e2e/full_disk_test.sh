#!/usr/bin/env bash
# The program folder lies on a small file system the test makes: a tmpfs of a
# few megabytes in a mount namespace of the test's own. The disk fills up while a
# note has unsaved typing: the save that follows keeps the old text whole and
# tells the user, once; when there is room again the note saves itself. A start
# on the full disk says that notes cannot be kept there and ends.
if [ -z "${E2E_OWN_MOUNTS:-}" ]; then
    # As root a mount namespace is enough; otherwise, or where root may not make
    # one, a user namespace maps the user to a root that may mount in it.
    for namespaces in "--mount" "--user --map-root-user --mount"; do
        # shellcheck disable=SC2086
        if unshare $namespaces --propagation private mount -t tmpfs -o size=1M none /mnt \
            2>/dev/null; then
            E2E_OWN_MOUNTS=1 exec unshare $namespaces --propagation private bash "$0" "$@"
        fi
    done
    echo "FAIL: no mount namespace can be made here to mount a small file system in" >&2
    exit 1
fi
source "$(dirname "$0")/e2e_lib.sh"
[ -x "$E2E_STORE" ] || fail "no store tool given"

full_disk_cleanup() {
    [ -n "$E2E_APP_PID" ] && kill -KILL "$E2E_APP_PID" 2>/dev/null
    E2E_APP_PID=""
    umount --lazy "$E2E_APP_DIR" 2>/dev/null || true
    e2e_cleanup
}
trap full_disk_cleanup EXIT

# Room for the program and its store, and a few megabytes to fill.
size=$((($(stat -c %s "$E2E_PROGRAM") / 1048576 + 4) * 1048576))
mount -t tmpfs -o "size=$size,mode=0755" dederuv-e2e "$E2E_APP_DIR" ||
    fail "cannot mount a small file system"
cp "$E2E_PROGRAM" "$E2E_APP_DIR/dederuv"
"$E2E_STORE" write "$E2E_APP_DIR" 1 20000
e2e_start_display

fill_disk() {
    dd if=/dev/zero of="$E2E_APP_DIR/filler" bs=64K 2>/dev/null || true
    [ "$(df --output=avail "$E2E_APP_DIR" | tail -1 | tr -d ' ')" -eq 0 ] || fail "the disk did not fill up"
}
dialog_shows() {
    e2e_wait_window "Dederuv" "$1" _DIALOG
}

e2e_start_program
pad=$(e2e_wait_window "Note 1" 20) || fail "the note did not show"
cc=$(e2e_wait_window "Dederuv" 10 _NORMAL) || fail "the Control Center did not show"
sleep 1
cp "$E2E_APP_DIR/Pad1.0" "$E2E_ROOT/before"

# Typing is kept in the window until the next save: the auto-save ten seconds
# after the note opened, or the focus leaving it.
wmctrl -i -a "$pad"
sleep 0.5
xdotool key ctrl+End
xdotool type --delay 20 " typed on a full disk"
sleep 0.3
fill_disk
# Moving to the Control Center saves the note, which the full disk refuses.
wmctrl -i -a "$cc"
dialog_shows 5 >/dev/null || fail "the failed save was not told"
cmp -s "$E2E_ROOT/before" "$E2E_APP_DIR/Pad1.0" || fail "the old text did not stay whole"
# The note's message, and the Control Center's place, which cannot be stored either.
told=0
while box=$(dialog_shows 2); do
    told=$((told + 1))
    [ "$told" -le 2 ] || fail "the same failure was told again and again"
    wmctrl -i -a "$box"
    sleep 0.3
    xdotool key Return
    sleep 0.5
done
[ "$told" -ge 1 ] || fail "no message box to answer"

# Every later try of the same failure goes untold.
for window in "$pad" "$cc" "$pad"; do
    wmctrl -i -a "$window"
    sleep 0.5
done
dialog_shows 1 >/dev/null && fail "a retry of the same failure was told again"
cmp -s "$E2E_ROOT/before" "$E2E_APP_DIR/Pad1.0" || fail "the old text did not stay whole"
compgen -G "$E2E_APP_DIR/*.saving" >/dev/null && fail "a failed save left its new file"

# Room again: the auto-save tries once more by itself, within its ten seconds.
rm "$E2E_APP_DIR/filler"
for _ in $(seq 150); do
    grep -q "typed on a full disk" "$E2E_APP_DIR/Pad1.0" && break
    sleep 0.1
done
grep -q "typed on a full disk" "$E2E_APP_DIR/Pad1.0" || fail "the note was not saved once there was room"
wmctrl -i -c "$cc"
e2e_wait_program_end 10
cp "$E2E_APP_DIR/Pad1.0" "$E2E_ROOT/before"

# A start on the full disk tells of it and ends, with nothing changed.
fill_disk
e2e_start_program
box=$(dialog_shows 20) || fail "a start on a full disk was not told"
e2e_wait_window "Note 1" 1 >/dev/null && fail "the program ran on a full disk"
wmctrl -i -a "$box"
sleep 0.3
xdotool key Return
e2e_wait_program_end 5
cmp -s "$E2E_ROOT/before" "$E2E_APP_DIR/Pad1.0" || fail "the start on a full disk changed the note"
echo "PASS"

#!/usr/bin/env bash
# The program as the Debian package installs it, in a folder nobody may write to
# (the unpacked package, mounted read-only in a mount namespace of the test's
# own): the first start makes the user's data folder and keeps its files there,
# a second start finds the lock there, and Help > Contents opens the installed
# help page.
if [ -z "${E2E_OWN_MOUNTS:-}" ]; then
    for namespaces in "--mount" "--user --map-root-user --mount"; do
        # shellcheck disable=SC2086
        if unshare $namespaces --propagation private true 2>/dev/null; then
            E2E_OWN_MOUNTS=1 exec unshare $namespaces --propagation private bash "$0" "$@"
        fi
    done
    echo "FAIL: no mount namespace can be made here to mount the package read-only" >&2
    exit 1
fi
package_root=${1:?usage: $0 unpacked-package-root}
source "$(dirname "$0")/e2e_lib.sh" "$package_root/usr/bin/dederuv"

installed="$E2E_ROOT/installed"
mkdir "$installed"
mount --bind -o ro "$package_root" "$installed" || fail "cannot mount the package read-only"
installed_cleanup() {
    [ -n "$E2E_APP_PID" ] && kill -KILL "$E2E_APP_PID" 2>/dev/null
    E2E_APP_PID=""
    umount --lazy "$installed" 2>/dev/null || true
    e2e_cleanup
}
trap installed_cleanup EXIT
touch "$installed/usr/lib/dederuv/probe" 2>/dev/null && fail "the installed folder can be written"

export HOME="$E2E_ROOT/home" XDG_DATA_HOME="$E2E_ROOT/data"
mkdir "$HOME"
user_folder="$XDG_DATA_HOME/dederuv"
handler_dir="$E2E_ROOT/bin"
mkdir -p "$handler_dir"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s/opened"\n' "$E2E_ROOT" >"$handler_dir/xdg-open"
chmod +x "$handler_dir/xdg-open"
export PATH="$handler_dir:$PATH"
e2e_start_display

start_installed() {
    (cd "$HOME" && exec "$installed/usr/bin/dederuv") >>"$E2E_ROOT/app.log" 2>&1 &
    E2E_APP_PID=$!
}
start_installed
cc=$(e2e_wait_window "Dederuv" 20) || fail "the installed program's Control Center did not show"
[ -d "$user_folder" ] || fail "no $user_folder was made"
expect_eq "$(stat -c %a "$user_folder")" "700" "the user folder's permissions"
for name in CC.pos Category.itm Category.Ino; do
    [ -f "$user_folder/$name" ] || fail "$name is not in the user folder: $(ls "$user_folder")"
done
# The lock is this computer's own, outside the folder a sync engine may share.
local_dir=$(e2e_local_dir "$user_folder")
[ -f "$local_dir/Dederuv.lock" ] || fail "no lock in $local_dir: $(ls -R "$XDG_STATE_HOME" 2>&1)"
[ -e "$user_folder/Dederuv.lock" ] && fail "a lock file was made in the user folder"
expect_eq "$(stat -c %a "$local_dir")" "700" "the permissions of the folder of this computer's files"
expect_eq "$(od -An -tx1 -j 2 -N 10 "$user_folder/Category.Ino" | tr -d ' \n')" \
    "43617465676f72792031" "the first category's title in the user folder"

# The lock is found: a second start ends at once.
timeout 10 "$installed/usr/bin/dederuv" >>"$E2E_ROOT/app.log" 2>&1 || fail "the second start did not end cleanly"
expect_eq "$(wmctrl -l | grep -c ' Dederuv$' || true)" "1" "Control Center windows after a second start"

# The help page is the installed one, with what is alike on every architecture,
# not in the user folder.
wmctrl -i -a "$cc"
sleep 0.5
xdotool key alt+h
sleep 0.5
xdotool key Return
for _ in $(seq 50); do [ -s "$E2E_ROOT/opened" ] && break; sleep 0.1; done
expect_eq "$(cat "$E2E_ROOT/opened" 2>/dev/null)" "file://$installed/usr/share/dederuv/Dederuv.html" \
    "what the URL handler was given"

wmctrl -i -r "$cc" -e 0,280,160,-1,-1
sleep 1
read -r x y _ _ < <(e2e_window_frame "$cc")
wmctrl -i -c "$cc"
e2e_wait_program_end 10
E2E_APP_DIR=$user_folder
expect_eq "$(e2e_int16 CC.pos 10),$(e2e_int16 CC.pos 0)" "$((x * 15)),$((y * 15))" "stored CCLeft,CCTop"
echo "PASS"

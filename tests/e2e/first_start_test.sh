#!/usr/bin/env bash
# A person starts Dederuv for the first time in an empty folder, starts it again
# while it runs, moves the Control Center, closes it, and starts it once more.
source "$(dirname "$0")/e2e_lib.sh"
e2e_start_display

started=$(date +%s%N)
e2e_start_program
cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show on the first start"
# The first start runs its phases slowly (1.3 + 2 + 3 s) so the splash can be read.
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
[ "$elapsed_ms" -ge 6000 ] || fail "the Control Center showed after $elapsed_ms ms, before the phases had run"

# The first run leaves exactly its settings behind.
expected="$E2E_ROOT/expected-CC.pos"
{
    head -c 30 /dev/zero                          # CCTop, CCLeft, CCWindowState: 0
    printf '\x08\x00\x00\x80\0\0\0\0\0\0'         # ListForeColor: window text
    printf '\x05\x00\x00\x80\0\0\0\0\0\0'         # ListBackColor: window background
    printf '\x08\x00\x00\x80\0\0\0\0\0\0'         # DefaultForeColor
    printf '\x05\x00\x00\x80\0\0\0\0\0\0'         # DefaultBackColor
    for _ in 1 2 3 4; do printf '\xff\xff\0\0\0\0\0\0\0\0'; done # AutoSave .. ShowMenus
    printf '\xc9\x18\0\0\0\0\0\0\0\0'             # CCWidth 6345
    printf '\xa0\x0f\0\0\0\0\0\0\0\0'             # CCHeight 4000
    printf '\xff\xff\0\0\0\0\0\0\0\0'             # TrayOnMinimize
    printf '\x02\x00\0\0\0\0\0\0\0\0'             # ToolbarSize: large
    head -c 20 /dev/zero                          # DefaultFontBold, DefaultFontItalic
    printf '\x00\x00\x04\x41\0\0\0\0\0\0'         # DefaultFontSize 8.25
    printf '\xff\xff\0\0\0\0\0\0\0\0'             # ToolbarHints
    head -c 1710 /dev/zero
    printf '\x0d\x00MS Sans Serif'                # DefaultFontName
    head -c 85 /dev/zero
} >"$expected"
# The window state and place are stored again when the window shows; on a first
# start at 0,0 they stay the same, so the whole file must match.
sleep 1
cmp "$expected" "$E2E_APP_DIR/CC.pos" || fail "CC.pos differs from the first-run settings"
expect_eq "$(e2e_bytes Category.itm 0 40 | tr -d ' ')" \
    "$(printf '00%.0s' $(seq 30))0100$(printf '00%.0s' $(seq 8))" "Category.itm"
expect_eq "$(e2e_bytes Category.Ino 0 12)" "0a 00 43 61 74 65 67 6f 72 79 20 31" "Category.Ino record 1"

# A second start while the first runs ends at once and shows nothing.
first_pid=$E2E_APP_PID
(cd "$E2E_APP_DIR" && timeout 10 ./dederuv) >>"$E2E_ROOT/app.log" 2>&1 || fail "the second start did not end cleanly"
expect_eq "$(wmctrl -l | grep -c ' Dederuv$' || true)" "1" "Control Center windows after a second start"
E2E_APP_PID=$first_pid

# Move it, then close it with the window manager.
wmctrl -i -r "$cc" -e 0,300,200,-1,-1
sleep 1
read -r x_before y_before width_before height_before < <(e2e_window_frame "$cc")
[ "$x_before" -gt 200 ] && [ "$y_before" -gt 100 ] || fail "the window manager did not move the window"
wmctrl -i -c "$cc"
e2e_wait_program_end 10

top=$(e2e_int16 CC.pos 0)
left=$(e2e_int16 CC.pos 10)
expect_eq "$left,$top" "$((x_before * 15)),$((y_before * 15))" "stored CCLeft,CCTop"
expect_eq "$(e2e_int16 CC.pos 20)" "0" "CCWindowState"

# The next start shows it where it was left, with the same size, after the short phases.
started=$(date +%s%N)
e2e_start_program
cc=$(e2e_wait_window "Dederuv" 15) || fail "the Control Center did not show on the second start"
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
[ "$elapsed_ms" -ge 2600 ] || fail "the Control Center showed after $elapsed_ms ms, before the phases had run"
sleep 1
read -r x y width height < <(e2e_window_frame "$cc")
expect_eq "$x,$y" "$((left / 15)),$((top / 15))" "Control Center place after restart"
expect_eq "$width,$height" "$width_before,$height_before" "Control Center size after restart"
echo "PASS"

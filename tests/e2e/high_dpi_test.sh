#!/usr/bin/env bash
# A person on a high-resolution screen, where every logical pixel is two device
# pixels, starts Dederuv for the first time, moves the Control Center, closes it
# and starts it again. $3 says how the screen got its scale: "scale" for
# QT_SCALE_FACTOR=2, "dpi" for a 192-dpi desktop (Xft.dpi, as desktops set it).
# "dpi144" is a desktop at one and a half times the pixels (Xft.dpi 144), where
# a person starts Dederuv with open notes and ends it without touching anything,
# twice: every file stays byte for byte.
source "$(dirname "$0")/e2e_lib.sh"
how=${3:?usage: $0 dederuv store_tool scale|dpi|dpi144}
[ -n "$E2E_STORE" ] || fail "usage: $0 dederuv store_tool scale|dpi|dpi144"

# Every store file and its SHA-256, one a line.
store_sums() {
    (cd "$E2E_APP_DIR" && find . -maxdepth 1 -type f ! -name dederuv -printf '%f\n' | LC_ALL=C sort |
        xargs sha256sum)
}

if [ "$how" = dpi144 ]; then
    E2E_DPI=144
    e2e_start_display
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t144\n')"
    # A new note's size, 3700 twips, is 246.67 logical pixels; a place stored on
    # the right, one between two pixels, and three on a monitor that is gone.
    "$E2E_STORE" write "$E2E_APP_DIR" "Home:Right*,Between*,Gone1*,Gone2*,Gone3*"
    places=("8550 4200" "1003 1507" "-30000 900" "-30000 900" "-30000 900")
    for n in 0 1 2 3 4; do
        read -r left top <<<"${places[$n]}"
        for record in "PadLeft $left" "PadTop $top" "PadWidth 3700" "PadHeight 3700"; do
            # shellcheck disable=SC2086
            "$E2E_STORE" note "$E2E_APP_DIR" 1 "$n" $record
        done
    done
    before=$(store_sums)
    for round in 1 2; do
        e2e_start_program
        cc=$(e2e_wait_window "Dederuv" 20) || fail "round $round: the Control Center did not show"
        corners=()
        for title in Right Between Gone1 Gone2 Gone3; do
            pad=$(e2e_wait_window "$title" 10) || fail "round $round: note $title did not open"
            corners+=("$(e2e_window_frame "$pad" | cut -d' ' -f1,2)")
        done
        sleep 1
        # The three notes brought back from the gone monitor lie apart, each
        # caption in sight.
        [ "$(printf '%s\n' "${corners[@]:2}" | sort -u | wc -l)" = 3 ] ||
            fail "round $round: notes brought onto the screen share a corner: ${corners[*]}"
        wmctrl -i -c "$cc"
        e2e_wait_program_end 10
        after=$(store_sums)
        [ "$after" = "$before" ] ||
            fail "round $round: a start and an exit changed the store:
$(diff <(echo "$before") <(echo "$after") || true)
notes (left top width height): $(for n in 0 1 2 3 4; do
                printf '%s,%s,%s,%s ' "$(e2e_int16 "1.$n" 10)" "$(e2e_int16 "1.$n" 0)" \
                    "$(e2e_int16 "1.$n" 20)" "$(e2e_int16 "1.$n" 30)"
            done)
CC.pos: $(e2e_int16 CC.pos 10),$(e2e_int16 CC.pos 0),$(e2e_int16 CC.pos 110),$(e2e_int16 CC.pos 120)"
    done
    echo "PASS"
    exit 0
fi

E2E_SCREEN=2560x2048x24
E2E_DPI=192
e2e_start_display
case "$how" in
scale) export QT_SCALE_FACTOR=2 ;;
dpi) xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192\n')" ;;
*) fail "unknown scale: $how" ;;
esac

e2e_start_program
cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show on the first start"
sleep 1
# The first start's 6345 x 4000 twips are 423 x 267 logical pixels, which the
# window manager sees as twice as many device pixels. A frame whose two sides
# together are an odd number of device pixels high leaves the height half a
# logical pixel to round: the frame then comes within one device pixel of it.
read -r x y width height < <(e2e_window_frame "$cc")
expect_eq "$width" "846" "first start's Control Center width in device pixels"
[ "$height" -ge 533 ] && [ "$height" -le 535 ] ||
    fail "first start's Control Center height in device pixels: expected 534, got $height"
expect_eq "$(e2e_int16 CC.pos 110),$(e2e_int16 CC.pos 120)" "6345,4000" "stored CCWidth,CCHeight"
first_size="$width $height"

wmctrl -i -r "$cc" -e 0,600,400,-1,-1
sleep 1
read -r x y width height < <(e2e_window_frame "$cc")
[ "$x" -gt 400 ] && [ "$y" -gt 200 ] || fail "the window manager did not move the window"
wmctrl -i -c "$cc"
e2e_wait_program_end 10
# A logical pixel is 15 twips and two device pixels.
left=$(e2e_int16 CC.pos 10)
top=$(e2e_int16 CC.pos 0)
expect_eq "$left,$top" "$((x / 2 * 15)),$((y / 2 * 15))" "stored CCLeft,CCTop"
expect_eq "$(e2e_int16 CC.pos 110),$(e2e_int16 CC.pos 120)" "6345,4000" "stored size after the move"

# The next start, at the same scale, puts it back where it was, the same size, and
# closing it again stores the same place: nothing creeps from start to start.
e2e_start_program
cc=$(e2e_wait_window "Dederuv" 15) || fail "the Control Center did not show on the second start"
sleep 1
expect_eq "$(e2e_window_frame "$cc")" "$x $y $first_size" "Control Center's frame at the second start"
wmctrl -i -c "$cc"
e2e_wait_program_end 10
stored="$(e2e_int16 CC.pos 10),$(e2e_int16 CC.pos 0),$(e2e_int16 CC.pos 110),$(e2e_int16 CC.pos 120)"
expect_eq "$stored" "$left,$top,6345,4000" "place stored by the second start"
echo "PASS"

#!/usr/bin/env bash
# A person opens the preferences from the Setup menu, drags the red swatch with
# the mouse onto the note list's background, applies, and sees the list turn
# red; then switches "Display Menu System" off and applies, and the menu bar
# goes: the list moves up into its room and grows by as much.
source "$(dirname "$0")/e2e_lib.sh"
# The image tools of ImageMagick by their own path: another convert may come first.
convert_tool=/usr/bin/convert
e2e_start_display
e2e_start_program
cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show"

# Prints the bounding box "x y width height" of the pure red pixels of the
# Control Center's window, or nothing when it shows none.
red_box() {
    local shot="$E2E_ROOT/cc.png" box
    import -window "$cc" "$shot"
    box=$("$convert_tool" "$shot" -fill black +opaque "#FF0000" -fill white -opaque "#FF0000" \
        -format "%@" info:)
    # A picture without the colour trims to nothing: 0x0 or 1x1 at -1.
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 0
    [ "${BASH_REMATCH[1]}" -gt 1 ] || return 0
    echo "${BASH_REMATCH[3]} ${BASH_REMATCH[4]} ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# Waits up to 5 seconds until red_box prints a box for which "$1" holds (with
# x y w h set), and prints it.
wait_red_box() {
    local box x y w h
    for _ in $(seq 25); do
        box=$(red_box)
        if [ -n "$box" ]; then
            read -r x y w h <<<"$box"
            if eval "$1"; then
                echo "$box"
                return 0
            fi
        fi
        sleep 0.2
    done
    return 1
}

# Clicks the point x,y (pixels) of the preferences dialog's client area.
click_at() {
    xdotool mousemove "$((setup_x + $1))" "$((setup_y + $2))" click 1
    sleep 0.4
}

expect_eq "$(red_box)" "" "red in the Control Center before any change"

# The Setup menu by its letter, then its second item. A menu that was not open
# yet when the keys came is asked for again.
setup=""
for attempt in 1 2 3; do
    wmctrl -i -a "$cc"
    sleep 0.5
    xdotool key alt+s
    sleep 0.6
    xdotool key Down Return
    setup=$(e2e_wait_window "Dederuv Preferences" 5) && break
    xdotool key Escape
done
[ -n "$setup" ] || fail "Setup > Preferences did not open the preferences"
sleep 0.5
setup_x=$(xwininfo -id "$setup" | sed -n 's/.*Absolute upper-left X: *//p')
setup_y=$(xwininfo -id "$setup" | sed -n 's/.*Absolute upper-left Y: *//p')

# The tab strip has the focus: Right shows the Fonts and Styles page.
xdotool key Right
sleep 0.5
# At 15 twips a pixel: the red swatch (index 13) lies at 6000,1680 twips in the
# dialog, the list's background target at 360,960, both given with their page.
xdotool mousemove "$((setup_x + 410))" "$((setup_y + 122))"
sleep 0.2
xdotool mousedown 1
sleep 0.5
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove "$((setup_x + 410 - step * 36))" "$((setup_y + 122 - step * 4))"
    sleep 0.05
done
xdotool mousemove "$((setup_x + 44))" "$((setup_y + 76))"
sleep 0.3
xdotool mouseup 1
sleep 0.4
expect_eq "$(e2e_bytes CC.pos 40 4)" "05 00 00 80" "ListBackColor before Apply"

# Apply, at 1500,3780 twips.
click_at 144 268
sleep 0.5
expect_eq "$(e2e_bytes CC.pos 40 4)" "ff 00 00 00" "ListBackColor after Apply (red)"
read -r red_x red_y red_w red_h < <(wait_red_box '[ "$w" -gt 300 ] && [ "$h" -gt 100 ]') ||
    fail "the note list does not show red after Apply: $(red_box)"

# Back to General Options (its tab), "Display Menu System" (at 360,840 twips)
# off, Apply.
click_at 40 10
click_at 31 62
click_at 144 268
sleep 0.5
expect_eq "$(e2e_int16 CC.pos 100)" "0" "ShowMenus after Apply"
read -r bare_x bare_y bare_w bare_h < <(wait_red_box "[ \$y -lt $red_y ]") ||
    fail "the list did not move up into the menu bar's room: $red_x $red_y $red_w $red_h -> $(red_box)"
expect_eq "$((bare_y + bare_h))" "$((red_y + red_h))" "bottom of the list"
expect_eq "$bare_w" "$red_w" "width of the list"
echo "PASS"

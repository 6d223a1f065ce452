#!/usr/bin/env bash
# A person opens Help > About twice: the box has its size and place each time.
# Then Help > Contents: the help page beside the program opens through the
# desktop's URL handler (here a stand-in for xdg-open that notes what it was
# given). With the page gone, a message says where it should be.
source "$(dirname "$0")/e2e_lib.sh"
# The page goes beside the program as an install puts it there.
cp "$(dirname "$E2E_PROGRAM")/Dederuv.html" "$E2E_APP_DIR/" || fail "the build left no help page beside dederuv"
e2e_start_display

handler_dir="$E2E_ROOT/bin"
mkdir -p "$handler_dir"
cat >"$handler_dir/xdg-open" <<HANDLER
#!/bin/sh
printf '%s\n' "\$@" >>"$E2E_ROOT/opened"
HANDLER
chmod +x "$handler_dir/xdg-open"
export PATH="$handler_dir:$PATH"

e2e_start_program
cc=$(e2e_wait_window "Dederuv" 20) || fail "the Control Center did not show"
wmctrl -i -a "$cc"
sleep 0.5

# Help > About, first after the start and again: 3180 x 2400 twips, 212 x 160
# pixels at 96 dpi with its frame, centred on the 1280 x 1024 screen each time.
# It comes before any other dialog, whose frame the program would learn.
for time in first second; do
    xdotool key alt+h
    sleep 0.5
    xdotool key Down Return
    about=$(e2e_wait_window "About Dederuv..." 10) || fail "the $time About box did not show"
    frame="" last=""
    for _ in $(seq 30); do
        frame=$(e2e_window_frame "$about")
        [ "$frame" = "$last" ] && break
        last=$frame
        sleep 0.2
    done
    expect_eq "$frame" "534 432 212 160" "the $time About box's frame"
    wmctrl -i -c "$about"
    e2e_wait_listed "$((about))" 5 no || fail "the $time About box did not close"
    wmctrl -i -a "$cc"
    sleep 0.3
done

open_contents() {
    xdotool key alt+h
    sleep 0.5
    xdotool key Return
}

open_contents
for _ in $(seq 50); do [ -s "$E2E_ROOT/opened" ] && break; sleep 0.1; done
[ -s "$E2E_ROOT/opened" ] || fail "Contents handed nothing to the desktop's URL handler"
expect_eq "$(cat "$E2E_ROOT/opened")" "file://$E2E_APP_DIR/Dederuv.html" "what the URL handler was given"
grep -q "<title>Dederuv Help</title>" "$E2E_APP_DIR/Dederuv.html" || fail "the page beside the program is not the help"

# Without the page, a message box in front of the Control Center says where it belongs.
rm "$E2E_APP_DIR/Dederuv.html"
open_contents
for _ in $(seq 50); do
    [ "$(wmctrl -l | grep -c ' Dederuv$')" = 2 ] && break
    sleep 0.1
done
expect_eq "$(wmctrl -l | grep -c ' Dederuv$')" "2" "windows titled Dederuv (the Control Center and the message)"
expect_eq "$(wc -l <"$E2E_ROOT/opened")" "1" "lines handed to the URL handler"
xdotool key Return
sleep 0.5
expect_eq "$(wmctrl -l | grep -c ' Dederuv$')" "1" "windows titled Dederuv after OK"
echo "PASS"

#!/usr/bin/env bash
# A person who works with a screen reader finds every window of the program by its
# title and every control by its name on the accessibility bus, picks a category's
# tab, a note of its list and the toolbar's View there, and the note opens.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
store_tool=${2:?usage: $0 dederuv store_tool}
e2e_start_display
a11y_bus_start || fail "the accessibility bus did not start"

"$store_tool" write "$E2E_APP_DIR" "Category 1:Groceries" "Home:Plants,Bills"
e2e_start_program
e2e_wait_window "Dederuv" 20 >/dev/null || fail "the Control Center did not show"
sleep 0.5

a11y windows >"$E2E_ROOT/windows" || fail "the program's windows are not on the bus"
grep -qx "Dederuv" "$E2E_ROOT/windows" || fail "no window named Dederuv: $(cat "$E2E_ROOT/windows")"
grep -qx "" "$E2E_ROOT/windows" && fail "a window without a title: $(cat "$E2E_ROOT/windows")"
expect_eq "$(a11y_unnamed Dederuv)" "" "controls of the Control Center without a name"
expect_eq "$(a11y_names Dederuv "list item")" "Groceries" "the list of the first tab"

a11y_press Dederuv "page tab" "Home" || fail "the tab Home could not be pressed"
for _ in $(seq 50); do
    [ "$(a11y_names Dederuv "list item")" = "Plants|Bills" ] && break
    sleep 0.1
done
expect_eq "$(a11y_names Dederuv "list item")" "Plants|Bills" "the list after pressing Home"
a11y_press Dederuv "list item" "Bills" || fail "the list item Bills could not be pressed"
sleep 0.3
a11y_press Dederuv "push button" "View" || fail "the toolbar's View could not be pressed"
e2e_wait_window "Bills" 10 >/dev/null || fail "pressing View did not open the pressed note"
sleep 0.5
expect_eq "$(a11y_unnamed Bills)" "" "controls of the note window without a name"
expect_eq "$(a11y_names Bills text)" "Bills" "the note's text box"
echo "PASS"

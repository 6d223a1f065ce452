#!/usr/bin/env bash
# Two computers keep one program folder alike through Syncthing. While they are
# apart, a person removes the empty middle category on one computer (the later
# category moves down), while on the other a person writes a new note into it.
# Once they are together again both computers list every note of both sides
# under its own title with its own text, in its own category, no category is
# left untitled ("Category 2"), no note is pushed out of its place, both
# folders hold the same bytes, and a computer says what it did with the
# removal.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
source "$(dirname "$0")/sync_lib.sh"

"$SYNC_STORE_TOOL" write "$(sync_dir 1)" "Work:Plans" "Spare:" "Home:Plants,Bills"
sync_rig_start
sync_start_programs

sync_apart

# Computer 2: Spare made the current tab, then the category dialog (Ctrl+C in
# the list), which opens on it; Remove, the question answered, Done.
on 2 a11y_press Dederuv "page tab" Spare || fail "computer 2: the tab Spare could not be pressed"
sleep 0.5
on 2 wmctrl -i -a "$(on 2 e2e_wait_window Dederuv 5)"
sleep 0.5
on 2 xdotool key ctrl+c
setup=$(on 2 e2e_wait_window "Cateory Setup" 10) || fail "computer 2: Ctrl+C did not open the category dialog"
sleep 0.5
on 2 xdotool key alt+r
on 2 e2e_wait_window "Are you sure?" 5 >/dev/null || fail "computer 2: Remove did not ask first"
sleep 0.3
on 2 xdotool key Return
sleep 1
on 2 wmctrl -i -a "$setup"
sleep 0.3
on 2 xdotool key alt+d
on 2 e2e_wait_listed "$((setup))" 5 no || fail "computer 2: the category dialog did not close"
expect_eq "$("$SYNC_STORE_TOOL" show "$(sync_dir 2)")" "Work{Plans} Home{Plants,Bills} count 2" \
    "computer 2: the store after the removal"

# Computer 1: a new note written into Spare.
on 1 a11y_press Dederuv "page tab" Spare || fail "computer 1: the tab Spare could not be pressed"
sleep 0.5
sync_new_note 1 Fresh "Fresh text"
expect_eq "$("$SYNC_STORE_TOOL" show "$(sync_dir 1)")" "Work{Plans} Spare{Fresh} Home{Plants,Bills} count 3" \
    "computer 1: the store after the new note"

sync_scan_apart
sync_together

# Plans first in Work, Plants and Bills in that order in Home, Fresh listed once
# in a category that has a title, with its text.
all_in_place() {
    local n categories home
    for n in 1 2; do
        categories=$(sync_stored_categories "$n")
        [[ $categories == "Work|Spare|Home" || $categories == "Work|Home" ]] || return 1
        [ "$(sync_stored_titles "$n" 1 | cut -d'|' -f1)" = Plans ] || return 1
        home=$(tr '|' '\n' <<<"$categories" | grep -nx Home | cut -d: -f1)
        [[ "$(sync_stored_titles "$n" "$home")" == "Plants|Bills"* ]] || return 1
        [ "$(sync_count_notes "$n" "^[0-9]+\.[0-9]+ Fresh( \([^)]*\))?: Fresh text$")" = 1 ] || return 1
        [ "$(sync_count_notes "$n" .)" = 4 ] || return 1
        sync_store_whole "$n" && sync_notes_own "$n" || return 1
        sync_all_listed "$n" || return 1
    done
    sync_same_bytes
}
sync_wait_for 90 "every note in its place on both computers" all_in_place
for n in 1 2; do
    echo "computer $n: $("$SYNC_STORE_TOOL" show "$(sync_dir "$n")")"
done
sync_told_anywhere || fail "no computer said what became of the removal"
echo "PASS"

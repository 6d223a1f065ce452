#!/usr/bin/env bash
# Two computers keep one program folder alike through Syncthing. One computer
# deletes a note, which moves the later notes down, while the other has one of
# those later notes open. Once it has arrived the open window follows its note:
# a focus change and typing there save it under its new number, and afterwards
# both computers hold exactly the notes left, each note's files its own, and no
# files beyond the count.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
source "$(dirname "$0")/sync_lib.sh"

"$SYNC_STORE_TOOL" write "$(sync_dir 1)" "Work:Bills,Garden,Plants*,Books"
sync_rig_start
sync_start_programs
plants=$(on 1 e2e_wait_window Plants 10) || fail "computer 1: the open note did not show"

# Garden goes on computer 2, through its list and the Delete key.
on 2 a11y_press Dederuv "list item" Garden || fail "computer 2: Garden could not be selected"
sleep 0.3
on 2 wmctrl -i -a "$(on 2 e2e_wait_window Dederuv 5)"
sleep 0.5
on 2 xdotool key Delete
on 2 e2e_wait_window Dederuv 5 _DIALOG >/dev/null || fail "computer 2: Delete did not ask first"
sleep 0.3
on 2 xdotool key Return
after="Work{Bills,Plants,Books} count 1"
for _ in $(seq 50); do
    [ "$("$SYNC_STORE_TOOL" show "$(sync_dir 2)")" = "$after" ] && break
    sleep 0.1
done
expect_eq "$("$SYNC_STORE_TOOL" show "$(sync_dir 2)")" "$after" "computer 2: the store after the delete"
sync_settle
expect_eq "$("$SYNC_STORE_TOOL" show "$(sync_dir 1)")" "$after" "computer 1: the store as it arrived"
sync_wait_listed_as_stored 1 5 ||
    fail "computer 1: a few seconds after the delete arrived, the Control Center lists '$(sync_listed 1)'"

# The focus into the moved note's window and out again, then typing into it.
on 1 wmctrl -i -a "$plants"
sleep 0.5
on 1 wmctrl -i -a "$(on 1 e2e_wait_window Dederuv 5)"
sleep 1
sync_type_into 1 Plants " watered"
sleep 0.5
sync_settle

# Every note whole on both computers, and the typing in the moved note's file.
all_in_place() {
    local n
    for n in 1 2; do
        [ "$("$SYNC_STORE_TOOL" show "$(sync_dir "$n")")" = "$after" ] || return 1
        [ "$("$SYNC_STORE_TOOL" texts "$(sync_dir "$n")" | paste -sd '|')" = \
            "1.0 Bills: Bills text|1.1 Plants: Plants text watered|1.2 Books: Books text" ] || return 1
    done
}
if ! all_in_place; then
    for n in 1 2; do
        echo "computer $n: $("$SYNC_STORE_TOOL" show "$(sync_dir "$n")")" >&2
        echo "computer $n: $("$SYNC_STORE_TOOL" texts "$(sync_dir "$n")" | paste -sd '|')" >&2
    done
    fail "the notes after the moved note was saved on the other computer"
fi
echo "PASS"

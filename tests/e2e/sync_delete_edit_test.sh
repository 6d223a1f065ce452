#!/usr/bin/env bash
# Two computers keep one program folder alike through Syncthing. One computer
# deletes a note, which moves the later notes down, while the other types into
# one of those later notes: while they are apart ("apart"), or at the same
# moment while they are together ("together"). Afterwards both computers list
# every note either side kept, each under its own title with its own text, the
# typing in Plants (whose window still shows it), and both folders hold the
# same bytes. Where the engine set
# a version aside, the computer that kept it says so.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
source "$(dirname "$0")/sync_lib.sh"
how=${4:?usage: $0 dederuv store_tool port_base apart|together}

"$SYNC_STORE_TOOL" write "$(sync_dir 1)" "Work:Bills,Garden,Plants*,Books"
sync_rig_start
sync_start_programs
on 1 e2e_wait_window Plants 10 >/dev/null || fail "computer 1: the open note did not show"

if [ "$how" = apart ]; then
    sync_apart
    sync_delete_note 2 Garden
    sync_type_into 1 Plants " watered"
    sync_wait_file_holds 1 10 Pad1.2 "Plants text watered" ||
        fail "computer 1: the focus change did not save the typing"
    sync_scan_apart
    sync_together
else
    # The typing waits in the window while the delete is made there; the focus
    # change that saves it comes as the delete goes out.
    plants=$(on 1 e2e_wait_window Plants 10)
    on 1 wmctrl -i -a "$plants"
    sleep 0.5
    on 1 xdotool key ctrl+End
    on 1 xdotool type --delay 20 " watered"
    sync_delete_note 2 Garden
    on 1 wmctrl -i -a "$(on 1 e2e_wait_window Dederuv 5)"
    sleep 1
fi

# Bills, Plants with the typing and Books, each once, under their own titles;
# Garden, if a side kept it, with its own text; nothing else.
all_kept() {
    local n
    for n in 1 2; do
        [ "$(sync_count_notes "$n" "^1\.[0-9]+ Bills: Bills text$")" = 1 ] || return 1
        [ "$(sync_count_notes "$n" "^1\.[0-9]+ Books: Books text$")" = 1 ] || return 1
        [ "$(sync_count_notes "$n" ": Plants text watered$")" = 1 ] || return 1
        [ "$(sync_count_notes "$n" "^1\.[0-9]+ Plants( \([^)]*\))?: Plants text watered$")" = 1 ] ||
            return 1
        [ "$(sync_count_notes "$n" "Garden")" -le 1 ] || return 1
        [ "$(sync_count_notes "$n" ": Plants text$")" -le 1 ] || return 1
        sync_store_whole "$n" && sync_notes_own "$n" || return 1
        [ "$(sync_listed "$n")" = "$(sync_stored_titles "$n" 1)" ] || return 1
    done
    # The window typed into still shows its note, under its title.
    [ "$(on 1 a11y_text Plants text Plants)" = "Plants text watered" ] || return 1
    sync_same_bytes
}
sync_wait_for 90 "every note kept, listed and the same on both computers" all_kept
for n in 1 2; do
    echo "computer $n: $("$SYNC_STORE_TOOL" texts "$(sync_dir "$n")" | paste -sd '|')"
done
# The engine set a version of Pad1.2 aside only when the two met apart.
if [ "$how" = apart ]; then
    sync_told_anywhere || fail "no computer said what it kept of the other's version"
fi
echo "PASS"

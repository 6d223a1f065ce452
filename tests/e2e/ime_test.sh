#!/usr/bin/env bash
# A person types through an input method (IBus): an accented letter composed on
# the US keyboard, Korean through Hangul, Chinese through Pinyin and Japanese
# through Anthy into a note, then a Ctrl key while Hangul still composes a
# syllable; then a new note whose title is composed in Korean and Japanese. What the engines composed shows in the windows,
# once each, and after an exit and a start it is in the files and the windows
# again.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
source "$(dirname "$0")/ime_lib.sh"
STORE_TOOL=${2:?usage: $0 dederuv store_tool}

"$STORE_TOOL" write "$E2E_APP_DIR" "Work:Plans*"
a11y_bus_start || fail "the accessibility bus did not start"
e2e_start_display
ime_start
e2e_start_program
pad=$(e2e_wait_window Plans 20) || fail "the open note did not show"
cc=$(e2e_wait_window Dederuv 10) || fail "the Control Center did not show"

e2e_activate "$pad"
xdotool key ctrl+End
ime_engine xkb:us::eng
# The compose key, an apostrophe and e make é, in the engine that types plain keys.
xdotool key --delay 100 space Multi_key apostrophe e
# Hangul composes a syllable from each two or three keys (gks, rnr) and gives it
# up at the next key that makes none (the space).
ime_engine hangul
xdotool type --delay 60 " gksrnr "
# Pinyin keeps the letters while it composes and gives the first choice at the space.
ime_engine pinyin
xdotool type --delay 60 "nihao"
xdotool key space
# Anthy makes kana of the letters as they come, kanji of them at the space, and
# gives them at Enter. A space between them, typed plainly: Anthy's is a wide one.
ime_engine xkb:us::eng
xdotool key space
ime_engine anthy
xdotool type --delay 60 "nihon"
xdotool key --delay 200 space Return
typed="Plans text é 한국 你好 日本"
a11y_note_shows Plans "$typed"

# Ctrl+D while Hangul composes "ha" (gk): the engine gives the syllable up before
# the key, and the key scheme stamps the date after it; neither is lost or doubled.
ime_engine hangul
xdotool type --delay 60 " gk"
sleep 0.3
day_before=$(LC_ALL=C date +"%A, %b %-d %Y")
xdotool key ctrl+d
day_after=$(LC_ALL=C date +"%A, %b %-d %Y")
shown=""
for _ in $(seq 25); do
    shown=$(a11y_text Plans text Plans)
    [ "$shown" = "$typed 하$day_before" ] || [ "$shown" = "$typed 하$day_after" ] && break
    sleep 0.2
done
case "$shown" in
"$typed 하$day_before" | "$typed 하$day_after") ;;
*) fail "Ctrl+D while Hangul composed showed '$shown'" ;;
esac
typed=$shown

# A new note's title composed in Korean and Japanese (hanguk, then nihon, whose
# Enter gives the kanji to the title and presses no button of the dialog), its
# text in Chinese (zhongwen).
e2e_activate "$cc"
xdotool key ctrl+n
dialog=$(e2e_wait_window "Writing Jotlet..." 10) || fail "Ctrl+N did not open the new-note dialog"
e2e_activate "$dialog"
ime_engine hangul
xdotool type --delay 60 "gksrnr "
ime_engine anthy
xdotool type --delay 60 "nihon"
xdotool key --delay 200 space Return
title="한국 日本"
e2e_wait_window "$title" 2 >/dev/null &&
    fail "the Enter that ended the composition in the title box pressed Apply"
xdotool key Tab
ime_engine pinyin
xdotool type --delay 60 "zhongwen"
xdotool key space
ime_engine xkb:us::eng
xdotool key alt+a
e2e_wait_window "$title" 10 >/dev/null || fail "Apply did not open the new note's window titled $title"
e2e_activate "$dialog"
xdotool key alt+d
a11y_note_shows "$title" "中文"

# After an exit and a start, the files and the windows hold what was composed.
wmctrl -i -a "$cc"
sleep 0.5
wmctrl -i -c "$cc"
e2e_wait_program_end 10
expect_eq "$("$STORE_TOOL" texts "$E2E_APP_DIR")" "1.0 Plans: $typed
1.1 $title: 中文" "the notes in the files"
e2e_start_program
e2e_wait_window Plans 20 >/dev/null || fail "the note did not reopen at the next start"
e2e_wait_window "$title" 10 >/dev/null || fail "the new note did not reopen at the next start"
a11y_note_shows Plans "$typed"
a11y_note_shows "$title" "中文"
echo "PASS"

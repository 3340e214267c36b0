#!/bin/bash
# Tavlora.exe under Wine, driven by the keyboard alone through X, as a person
# without a mouse would use it: the tab cycle both ways, arrow keys on the
# buttons, Enter and Space on a focused button, Enter in a field and Escape
# doing nothing, calculations read back through the clipboard and by the
# driver, error boxes read and dismissed, and Kapat to end (exit code 0).
# The texts use the point, the decimal symbol of Wine's C locale.
. "$(dirname "$0")/wine_env.sh" "$1"
export LC_ALL=C

start_app || exit 1
scores() { echo "$(driver text Edit4) $(driver text Edit5) $(driver text Edit6)"; }

# --- Tab and Shift+Tab walk the same cycle, wrapping around.
cycle="Edit2 Edit3 Button1 Edit4 Edit5 Edit6 Button2 Edit1"
# The focus after a key, asked again for up to two seconds until it has left
# `$1`: a loaded machine may still be delivering the key.
moved_from() {
    local now=""
    for _ in $(seq 20); do
        now=$(driver focus)
        [ "$now" != "$1" ] && break
        sleep 0.1
    done
    echo "$now"
}
seen=""
at=Edit1
for _ in $cycle; do key Tab; at=$(moved_from "$at"); seen="$seen $at"; done
check "Tab cycle from Edit1" " $cycle" "$seen"
seen=""
for _ in $cycle; do key shift+Tab; at=$(moved_from "$at"); seen="$seen $at"; done
check "Shift+Tab cycle from Edit1" " Button2 Edit6 Edit5 Edit4 Button1 Edit3 Edit2 Edit1" "$seen"
key ctrl+Tab
sleep 0.3
check "Ctrl+Tab does not move the focus" "Edit1" "$(driver focus)"

# --- Arrow keys: in an edit they move the caret; on a button they move to
# the neighbours in the container's tab order, tab stop or not.
key Right
sleep 0.3
check "Right in an edit keeps the focus" "Edit1" "$(driver focus)"
arrows=""
for arrow in Left Up Right Down; do
    focus_to Button1 >/dev/null
    key "$arrow"
    arrows="$arrows $arrow:$(driver focus)"
done
check "arrow keys on Hesapla" " Left:Edit3 Up:Edit3 Right:Edit4 Down:Edit4" "$arrows"
check "an edit reached by an arrow key has its text selected" "0 1" "$(driver selection Edit4)"
focus_to Button2 >/dev/null
key Right
check_settled "Right on Kapat goes to the panel" "Panel1" driver focus
key Tab
check_settled "Tab from the panel enters it at Edit1" "Edit1" driver focus
focus_to Button2 >/dev/null
key Left
check_settled "Left on Kapat goes to the panel" "Panel1" driver focus
key shift+Tab
check_settled "Shift+Tab from the panel goes back to Kapat" "Button2" driver focus

# --- A focused button is drawn as the default button, and only then.
check "Kapat focused: default look" "default normal" \
    "$(driver default Button2 | cut -d' ' -f1) $(driver default Button1 | cut -d' ' -f1)"
focus_to Button1 >/dev/null
check "Hesapla focused: default look" "normal default" \
    "$(driver default Button2 | cut -d' ' -f1) $(driver default Button1 | cut -d' ' -f1)"
focus_to Edit1 >/dev/null
check "an edit focused: no default button" "normal normal" \
    "$(driver default Button2 | cut -d' ' -f1) $(driver default Button1 | cut -d' ' -f1)"

# --- Enter in an edit presses no button; Escape closes nothing.
set_field Edit1 40
set_field Edit2 30
set_field Edit3 60
key Return
key Escape
sleep 0.3
check "Enter in an edit and Escape change nothing" "60|0|0|0" \
    "$(driver text Edit3)|$(driver text Edit4)|$(driver text Edit5)|$(driver text Edit6)"
check "Escape leaves the window open" "Edit3" "$(driver focus)"

# --- Calculations: nets typed, Hesapla pressed by Enter or Space.
calculations=$(cat <<'ROWS'
0 0 0 Return 15.520 -0.960 7.813
40 30 60 space 88.010 78.900 83.990
12.75 8.5 41 Return 46.800 45.260 46.560
-10 -10 -10 space -2.460 -16.610 -9.001
21.99 15.82 53.26 Return 63.180 62.250 63.250
ROWS
)
while read -r n1 n2 n3 press s1 s2 s3; do
    set_field Edit1 "$n1"
    set_field Edit2 "$n2"
    set_field Edit3 "$n3"
    focus_to Button1 >/dev/null
    key "$press"
    sleep 0.2
    check_settled "scores for $n1 $n2 $n3 ($press on Hesapla)" "$s1 $s2 $s3" scores
done <<<"$calculations"
check "the equal-weight score read through the clipboard" "63.250" "$(read_by_clipboard Edit6)"
check "a field entered by Tab has its whole text selected" "0 6" "$(driver selection Edit6)"

# Typing into an output field, then calculating, overwrites it.
set_field Edit4 "typed over"
focus_to Button1 >/dev/null
key Return
sleep 0.2
check "Hesapla overwrites a typed score" "63.180" "$(read_by_clipboard Edit4)"

# --- Error boxes: caption, icon, exact text, one OK button, modal; OK
# dismisses, the focus is back on Hesapla, and the fields are as they were.
set_field Edit1 abc
focus_to Button1 >/dev/null
key Return
box=$(driver msgbox)
check "error box caption" 'caption "Tavlora v2.1"' "$(grep '^caption' <<<"$box")"
check "error box text" "text \"'abc' is not a valid floating point value.\"" "$(grep '^text' <<<"$box")"
check "error box has one button, OK" 'button "OK"' "$(grep '^button' <<<"$box")"
check "error box is owned by the main window, which is disabled" "owner Form1|main-enabled no" \
    "$(grep '^owner' <<<"$box")|$(grep '^main-enabled' <<<"$box")"
read -r _ shown _ ix iy iw ih <<<"$(grep '^icon' <<<"$box")"
check "error box shows an icon" shown "$shown"
[ "$(red_percent "$ix" "$iy" "$iw" "$ih")" -ge 20 ] && icon=red || icon="not red"
check "the icon is the red error icon" red "$icon"
key Escape  # the window is disabled: this reaches the box, not the program
driver nomsgbox && check "the box closes with its own keys" closed closed ||
    check "the box closes with its own keys" closed open
check_settled "after the box the focus is back on Hesapla" "Button1" driver focus
check "after the box the scores are unchanged" "63.180 62.250 63.250" \
    "$(driver text Edit4) $(driver text Edit5) $(driver text Edit6)"

# An error in the second net: no output field changes either.
set_field Edit1 1
set_field Edit2 "1,5"
focus_to Button1 >/dev/null
key space
check "error box for 1,5 in Edit2" "text \"'1,5' is not a valid floating point value.\"" \
    "$(driver msgbox | grep '^text')"
key Return
driver nomsgbox >/dev/null
check "no score written after an error in Edit2" "63.180 62.250 63.250" \
    "$(driver text Edit4) $(driver text Edit5) $(driver text Edit6)"

# Overflow after the first score: Edit4 is written, Edit5 and Edit6 keep theirs.
set_field Edit1 0
set_field Edit2 0
set_field Edit3 2e308
focus_to Button1 >/dev/null
key Return
check "overflow box text" "text \"Floating point overflow.\"" "$(driver msgbox | grep '^text')"
key Return
driver nomsgbox >/dev/null
check_settled "overflow leaves the fields written before it" "8.215E307 62.250 63.250" scores
check_settled "the window works on after the box" "Button1" driver focus

# --- Kapat by keyboard ends the program with exit code 0.
focus_to Button2 >/dev/null
key Return
wait_app_exit
check "Enter on Kapat ends with exit code 0" 0 "$EXIT_CODE"

finish

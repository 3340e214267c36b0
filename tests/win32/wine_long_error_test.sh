#!/usr/bin/env bash
# A whole column pasted into "Sayısal 1 Net" by mistake: 5,000 and 100,000
# digits, pasted through the clipboard as a person would, then Hesapla. The
# error box must lie within the screen's work area with its OK button shown
# and focused (geometry read from the real box), show the start and the end
# of the quoted text around "…" with the message's own words and full stop,
# and copy the whole message with Ctrl+C, in the form Windows' boxes copy
# theirs, at 96 dpi and (5,000 digits) at 192 dpi. A short text is shown
# exactly. With TAVLORA_SCREENSHOT_DIR set, the screen with each box is
# saved there.
. "$(dirname "$0")/wine_env.sh" "$1"
start_app || exit 1

# Puts `$1` on the X clipboard, which Wine's clipboard follows.
set_clipboard() {
    kill_child "$CLIP_PID"
    printf '%s' "$1" | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
    CLIP_PID=$!
    sleep 0.3
}

# focus_to for a window that is slow to answer: Wine's edit control takes
# seconds to select (and let go of) 100,000 characters, so each Tab waits
# for the focus to move before the next.
tab_to() {
    local now
    for _ in $(seq 10); do
        now=$(driver focus)
        [ "$now" = "$1" ] && return 0
        key Tab
        for _ in $(seq 60); do
            [ "$(driver focus)" != "$now" ] && break
            sleep 0.5
        done
    done
    echo "FAIL: could not Tab to $1"
    return 1
}

# The length of Edit1's text once it reaches $1 (or after a minute): Wine's
# edit control takes seconds over a long paste, and does not answer meanwhile.
field_length() {
    local held=0
    for _ in $(seq 60); do
        held=$(driver text Edit1 | tr -d '\n' | wc -c)
        [ "$held" -ge "$1" ] && break
        sleep 1
    done
    echo "$held"
}

# Checks the box now open against the full message `$1`.
check_box() {
    local what=$1 message=$2
    local geometry box
    geometry=$(driver msgboxgeometry)
    read -r _ wx wy ww wh <<<"$(grep '^workarea' <<<"$geometry")"
    read -r _ bx by bw bh <<<"$(grep '^box' <<<"$geometry")"
    read -r _ shown kx ky kw kh <<<"$(grep '^button' <<<"$geometry")"
    local inside=yes
    [ "$bx" -ge "$wx" ] && [ "$by" -ge "$wy" ] && [ $((bx + bw)) -le $((wx + ww)) ] &&
        [ $((by + bh)) -le $((wy + wh)) ] || inside="no: box $bx $by $bw $bh in $wx $wy $ww $wh"
    check "$what: the box lies within the work area" yes "$inside"
    local reachable=yes
    [ "$kx" -ge "$bx" ] && [ "$ky" -ge "$by" ] && [ $((kx + kw)) -le $((bx + bw)) ] &&
        [ $((ky + kh)) -le $((by + bh)) ] || reachable="no: button $kx $ky $kw $kh"
    check "$what: its button is shown, inside the box" "visible yes" "$shown $reachable"
    check "$what: the OK button has the focus in the active box" $'focus Button "OK"\nactive box' \
        "$(grep -E '^(focus|active)' <<<"$geometry")"
    [ -n "${TAVLORA_SCREENSHOT_DIR:-}" ] && import -window root "$TAVLORA_SCREENSHOT_DIR/long-error-$what.png"

    box=$(driver msgbox)
    check "$what: caption, owner and one OK button as always" \
        $'caption "Tavlora v2.1"\nowner Form1\nbutton "OK"' "$(grep -E '^(caption|owner|button)' <<<"$box")"
    # The text without the line breaks the box was given: the message's start,
    # "…", its end, as much of both as fits.
    local text
    text=$(grep '^text' <<<"$box" | sed 's/^text "//; s/"$//; s/\\n//g')
    local head=${text%%…*} tail=${text#*…}
    check "$what: the box shows the start and the end around …" "yes yes yes" \
        "$([ "$head" != "$text" ] && echo yes || echo no) $([ "${message:0:${#head}}" = "$head" ] && echo yes || echo no) $([ "${message: -${#tail}}" = "$tail" ] && echo yes || echo no)"
    check "$what: the end keeps the message's words and full stop" yes \
        "$([[ $tail == *"' is not a valid floating point value." ]] && echo yes || echo no)"
    [ "${#head}" -ge 100 ] && [ "${#tail}" -ge 100 ] && PASSES=$((PASSES + 1)) ||
        check "$what: a good part of the text is shown" "100 and 100 characters" "${#head} and ${#tail}"

    # Ctrl+C in the box: the whole message. A marker first, so that a copy
    # that did not happen cannot pass.
    set_clipboard no-copy-happened
    key ctrl+c
    sleep 0.3
    local rule=---------------------------
    check "$what: Ctrl+C copies the whole message" \
        "$(printf '%s\n%s\n%s\n%s\n%s\n%s\n%s' $rule 'Tavlora v2.1' $rule "$message" $rule 'OK   ' $rule)" \
        "$(timeout 5 xclip -selection clipboard -o 2>/dev/null | tr -d '\r')"
    key Return
    driver nomsgbox && PASSES=$((PASSES + 1)) || check "$what: Enter closes the box" closed open
}

for length in 5000 100000; do
    digits=$(python3 -c "import sys; print(''.join(str(k % 10) for k in range($length)), end='')")
    set_clipboard "$digits"
    tab_to Edit1 || continue
    key ctrl+v
    check "$length digits: the field holds them all" "$length" "$(field_length "$length")"
    check_settled "$length digits: the window answers again" Edit1 driver focus
    tab_to Button1 || continue
    key Return
    check_box "$length digits" "'$digits' is not a valid floating point value."
    check_settled "$length digits: the focus is back on Hesapla" Button1 driver focus
done

# A text that fits is shown exactly as it always was.
tab_to Edit1 && type_text "12,5 abc"
tab_to Button1
key Return
check "a short text: exactly the message" "text \"'12,5 abc' is not a valid floating point value.\"" \
    "$(driver msgbox | grep '^text')"
key Return
driver nomsgbox >/dev/null
driver close
wait_app_exit

# At 192 dpi the box's font is twice as large and the screen no larger.
timeout 30 "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
start_app || exit 1
digits=$(python3 -c "print(''.join(str(k % 10) for k in range(5000)), end='')")
set_clipboard "$digits"
key ctrl+v
check "192 dpi: the field holds the digits" 5000 "$(field_length 5000)"
tab_to Button1 && key Return && check_box "5000 digits at 192 dpi" "'$digits' is not a valid floating point value."

finish

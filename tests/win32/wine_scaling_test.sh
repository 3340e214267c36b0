#!/bin/bash
# Tavlora.exe under Wine on 120- and 144-dpi screens (Wine's LogPixels setting):
# the font grows with the resolution, and then every designed length, the
# client size included, is scaled by the new height of "0" over 13, rounded
# to nearest. The height of "0" is not visible from outside, so it is taken
# from the client width and every other length must agree with it.
. "$(dirname "$0")/wine_env.sh" "$1"
scale() { echo $(((($1) * $2 + 6) / 13)); }  # lengths here are positive: half rounds up

# name left top width height, at 96 dpi (the controls of fixed size)
design=$(cat <<'ROWS'
Panel1 8 8 217 329
Edit1 104 8 97 21
Edit2 104 35 97 21
Edit3 104 62 97 21
Button1 126 104 75 25
Edit4 104 152 97 21
Edit5 104 179 97 21
Edit6 104 206 97 21
Button2 342 312 75 25
Label7 244 11 173 89
Label8 244 106 173 151
Label9 244 289 157 17
ROWS
)

for dpi in 120 144; do
    timeout 30 "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1
    start_app || exit 1

    client=$(driver state | head -n1 | grep -o 'client [0-9x]*' | cut -d' ' -f2)
    text_height=""
    for candidate in $(seq 13 40); do
        [ "$(scale 436 "$candidate")x$(scale 352 "$candidate")" = "$client" ] && text_height=$candidate
    done
    check "$dpi dpi: the client size is the design's, scaled by one text height" yes \
        "$([ -n "$text_height" ] && [ "$text_height" -gt 13 ] && echo yes || echo "no ($client)")"
    text_height=${text_height:-13}
    # The font follows the resolution (11 * dpi / 96, to nearest): "0" grows with it.
    [ "$dpi" = 120 ] && height_at_120=$text_height
    [ "$dpi" = 144 ] && check "the text at 144 dpi is higher than at 120 dpi" yes \
        "$([ "$text_height" -gt "${height_at_120:-0}" ] && echo yes || echo "no ($text_height)")"

    tree=$(driver tree)
    while read -r name left top width height; do
        expected="$(scale "$left" "$text_height") $(scale "$top" "$text_height") $(scale "$width" "$text_height") $(scale "$height" "$text_height")"
        check "$dpi dpi: $name scaled" "$expected" "$(awk -v n="$name" '$2 == n { print $4, $5, $6, $7 }' <<<"$tree")"
    done <<<"$design"

    driver close
    wait_app_exit
    check "$dpi dpi: closed with exit code 0" 0 "$EXIT_CODE"
done
finish

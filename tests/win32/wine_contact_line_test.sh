#!/bin/bash
# The contact lines of Tavlora.exe under Wine at 96, 120, 144 and 192 dpi
# (Wine's LogPixels): the e-mail address in Label9, a fixed box that cuts
# what does not fit, and the web address in Label10, sized to its text, must
# show whole in their bold font, measured as the front-end measures text
# (GetTextExtentPoint32W in the font it makes for the label, made again by
# the driver), and end inside the window.
# Twice, as Verdana, the design's face, is not on this machine: replaced by
# DejaVu Sans, as wide as Verdana and the widest face here (wine_env.sh sets
# that, and it is also what Wine picks for a Verdana it lacks), and by Nimbus
# Sans, a narrower face of another shape. With
# TAVLORA_SCREENSHOT_DIR set, the window at each resolution is saved there.
. "$(dirname "$0")/wine_env.sh" "$1"

for font in "DejaVu Sans" "Nimbus Sans"; do
    timeout 30 "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Verdana /d "$font" /f >/dev/null 2>&1
    for dpi in 96 120 144 192; do
        timeout 30 "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
            >/dev/null 2>&1
        start_app || exit 1
        for label in Label9 Label10; do
            fit=$(driver textfit "$label")
            face=$(sed -n 's/^face "\(.*\)"$/\1/p' <<<"$fit")
            read -r _ text _ box _ right _ parent _ bold _ measured <<<"$(grep '^text' <<<"$fit")"
            check "$font, $dpi dpi: $label measured at the screen's resolution" "$dpi" "$measured"
            [ -n "${TAVLORA_VERBOSE:-}" ] && echo "$font $dpi $label: $(tr '\n' ' ' <<<"$fit")"
            check "$font, $dpi dpi: $label is bold" yes "$bold"
            check "$font, $dpi dpi: $label's text ($text px in $face) fits its box ($box px)" yes \
                "$([ "${text:-999}" -le "${box:-0}" ] && echo yes || echo no)"
            check "$font, $dpi dpi: $label ends inside the window ($right of $parent)" yes \
                "$([ "${right:-999}" -le "${parent:-0}" ] && echo yes || echo no)"
        done
        if [ -n "${TAVLORA_SCREENSHOT_DIR:-}" ]; then
            import -window root "$TAVLORA_SCREENSHOT_DIR/contact-line-${font%% *}-$dpi.png"
        fi
        driver close
        wait_app_exit
        check "$font, $dpi dpi: closed with exit code 0" 0 "$EXIT_CODE"
    done
done
finish

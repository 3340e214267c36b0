#!/bin/bash
# Tavlora.exe under Wine: every way the program ends returns exit code 0
# with its window gone, and the ways that must not end it do not.
. "$(dirname "$0")/wine_env.sh" "$1"

# Each row: how the person or the system ends the program.
endings=$(cat <<'ROWS'
kapat-space
kapat-click
alt-f4
wm-close
log-off
ROWS
)

while read -r ending; do
    start_app || { check "$ending: start" started failed; continue; }
    case "$ending" in
        kapat-space)
            focus_to Button2 >/dev/null
            key space ;;
        kapat-click)
            XWIN=$(xdotool search --name "^Tavlora v2.1" | head -n1)
            xdotool mousemove --window "$XWIN" 379 324 click 1 ;;
        alt-f4)
            key Escape  # Escape first: it must not close anything
            sleep 0.3
            kill -0 "$APP_PID" 2>/dev/null && alive=yes || alive=no
            check "Escape does not end the program" yes "$alive"
            key alt+F4 ;;
        wm-close)
            driver close ;;
        log-off)
            check "log-off: asked whether it may end, the program agrees" \
                "queryendsession agreed" "$(driver endsession)" ;;
    esac
    wait_app_exit
    check "$ending: exit code" 0 "$EXIT_CODE"
    check "$ending: no window left" absent "$(driver exists)"
done <<<"$endings"

finish

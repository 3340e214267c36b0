#!/bin/bash
# Tavlora.exe under Wine: every way the program ends returns exit code 0
# with its window gone, and the ways that must not end it do not.
. "$(dirname "$0")/wine_env.sh" "$1"

# Our own calls that end the program, in Wine's relay trace: the main
# window is destroyed before the process exits.
timeout 30 "$WINE" reg add 'HKCU\Software\Wine\Debug' /v RelayInclude \
    /d 'user32.DestroyWindow;kernel32.ExitProcess' /f >/dev/null 2>&1
timeout 30 "$WINE" reg add 'HKCU\Software\Wine\Debug' /v RelayFromInclude /d 'tavlora' /f \
    >/dev/null 2>&1
# The main window's destruction and the process exit, in the order traced.
ending_calls() {
    # -a: a relay trace can carry a raw byte from a traced string, which would
    # make grep answer "binary file matches" instead of the lines.
    grep -ao "Call [A-Za-z0-9]*\.\(DestroyWindow($1\|ExitProcess([0-9a-f]*\)" "$APP_LOG" |
        sed 's/Call [A-Za-z0-9]*\.//; s/(.*//' | tr '\n' ' ' | sed 's/ $//'
}

# --- While an error box is open, the main window takes no click and no
# close request from the desktop.
start_app || exit 1
set_field Edit1 abc
focus_to Button1 >/dev/null
key Return
driver msgbox >/dev/null
XWIN=$(xdotool search --name "^Tavlora v2.1" | head -n1)
X=$(xwininfo -id "$XWIN" | awk '/Absolute upper-left X/ { print $NF }')
Y=$(xwininfo -id "$XWIN" | awk '/Absolute upper-left Y/ { print $NF }')
xdotool mousemove "$((X + 379))" "$((Y + 324))" click 1    # Kapat
sleep 0.3
xdotool mousemove "$((X + 426))" "$((Y - 10))" click 1     # the frame's close box
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null && alive=yes || alive=no
check "clicks on Kapat and the close box during an error box do nothing" "yes open" \
    "$alive $(timeout 5 "$WINE" "$DRIVER_EXE" nomsgbox >/dev/null 2>&1 && echo closed || echo open)"
key Return
driver nomsgbox >/dev/null
driver close
wait_app_exit
check "closed after the box" 0 "$EXIT_CODE"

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
    # A trace file of its own for each ending: on a loaded machine the Wine
    # processes of the ending before may still write into a shared one after
    # it was truncated (its lines, and a hole of NUL bytes).
    APP_LOG="$WORK/app-$ending.log"
    APP_WINEDEBUG=+relay start_app || { check "$ending: start" started failed; continue; }
    main_handle=$(driver handle)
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
    # Kapat and log-off: EndProgram's clean-up destroys the main window
    # before the exit. Closing routes: the system's default close handling
    # destroyed it inside user32 (not traced among our calls), which is what
    # ended the event loop; our code then only exits.
    case "$ending" in
        kapat-*|log-off) expected_calls="DestroyWindow ExitProcess" ;;
        *) expected_calls="ExitProcess" ;;
    esac
    check "$ending: main window destroyed, then exit" "$expected_calls" \
        "$(ending_calls "$main_handle")"
    check "$ending: the exit code passed to ExitProcess" 1 \
        "$(grep -ac 'Call KERNEL32.ExitProcess(00000000)' "$APP_LOG")"
done <<<"$endings"

finish

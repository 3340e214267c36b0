#!/bin/bash
# Tavlora.exe under Wine, started by a launcher that asks for a show state
# (STARTUPINFO.wShowWindow, as a shortcut's "Run: maximised/minimised" does):
# maximised opens maximised although there is no maximise box, minimised
# without activation opens as an icon only, anything else opens normal; and
# Restore brings each back to the designed size with the focus in Edit1.
# Minimising and restoring a running window keeps its fields and focus.
. "$(dirname "$0")/wine_env.sh" "$1"

# show command (number, name) | state right after the start
requests=$(cat <<'ROWS'
1 SW_SHOWNORMAL|visible 1 iconic 0 zoomed 0 client 436x352
3 SW_SHOWMAXIMIZED|visible 1 iconic 0 zoomed 1
7 SW_SHOWMINNOACTIVE|visible 1 iconic 1 zoomed 0
0 SW_HIDE|visible 1 iconic 0 zoomed 0 client 436x352
2 SW_SHOWMINIMIZED|visible 1 iconic 0 zoomed 0 client 436x352
ROWS
)

WIN_APP=$(windows_path "$APP")
while IFS='|' read -r request expected; do
    read -r number name <<<"$request"
    # To a file, not a pipe: the started program inherits the driver's output.
    timeout 30 "$WINE" "$DRIVER_EXE" launch "$number" "$WIN_APP" >"$WORK/launch.out" 2>/dev/null
    state=$(tr -d '\r' <"$WORK/launch.out" | head -n1)
    # Without a started window every later step would only wait for one.
    case $state in
        "" | error*) echo "FAIL: $name: the launcher did not start $WIN_APP: ${state:-no output}"; exit 1 ;;
    esac
    check "$name: state at start" "$expected" "$(cut -c1-${#expected} <<<"$state")"
    driver restore
    sleep 0.5
    check "$name: after Restore" "visible 1 iconic 0 zoomed 0 client 436x352" \
        "$(driver state | head -n1 | cut -d' ' -f1-8)"
    check_settled "$name: focus after Restore" Edit1 driver focus
    driver close
    for _ in $(seq 150); do [ "$(driver exists)" = absent ] && break; sleep 0.1; done
    check_settled "$name: closed" absent driver exists
done <<<"$requests"

# Minimising and restoring keep the fields and the focused control.
start_app || exit 1
set_field Edit2 "7,5 kept"
focus_to Button1 >/dev/null
driver minimize
sleep 0.5
check "minimised" "iconic 1" "$(driver state | head -n1 | cut -d' ' -f3-4)"
driver restore
sleep 0.5
check "restored: focus and texts as before" "Button1|7,5 kept|0" \
    "$(driver focus)|$(driver text Edit2)|$(driver text Edit4)"
driver close
wait_app_exit

finish

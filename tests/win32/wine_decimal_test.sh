#!/bin/bash
# Tavlora.exe under Wine: the decimal mark comes from the user's regional
# settings at start (locale, or the user's own decimal symbol), and the
# program reads it again when the system announces a settings change or a
# re-created taskbar.
#
# Wine 8 reads the regional overrides once per process and caches them, so
# a change of the decimal symbol while the program runs cannot be seen end
# to end under Wine. What this test shows instead, from outside the
# program: each announcement makes the program reset its thread locale to
# the user's default and ask Windows for LOCALE_SDECIMAL again (Wine's relay
# trace of Tavlora.exe's own calls into kernel32), no other message does,
# and the start-up read gives the right mark for each setting.
. "$(dirname "$0")/wine_env.sh" "$1"

# locale | user's decimal symbol ("-": not set) | nets 12.75 and 8.5 typed as | expected Edit4
settings=$(cat <<'ROWS'
C|-|12.75 8.5|46.800
C|,|12,75 8,5|46,800
C|<>|12.75 8.5|46.800
tr_TR.UTF-8|-|12,75 8,5|46,800
ROWS
)

international='HKCU\Control Panel\International'
while IFS='|' read -r locale symbol nets expected; do
    read -r net1 net2 <<<"$nets"
    if [ "$locale" != C ] && ! locale -a 2>/dev/null | grep -qix "${locale/UTF-8/utf8}"; then
        echo "note: locale $locale is not generated here; its row is left out"
        continue
    fi
    timeout 30 "$WINE" reg delete "$international" /v sDecimal /f >/dev/null 2>&1
    [ "$symbol" = - ] ||
        timeout 30 "$WINE" reg add "$international" /v sDecimal /d "$symbol" /f >/dev/null 2>&1
    LC_ALL=$locale start_app || { check "$locale/$symbol: start" started failed; continue; }
    set_field Edit1 "$net1"
    set_field Edit2 "$net2"
    set_field Edit3 41
    focus_to Button1 >/dev/null
    key Return
    sleep 0.2
    box=$(timeout 3 "$WINE" "$DRIVER_EXE" nomsgbox >/dev/null 2>&1 || driver msgbox | grep '^text')
    check "$locale, decimal symbol '$symbol': score of $net1 $net2 41" "$expected" \
        "$(driver text Edit4)$box"
    driver close
    wait_app_exit
done <<<"$settings"
timeout 30 "$WINE" reg delete "$international" /v sDecimal /f >/dev/null 2>&1

# --- Re-reading on announcements, seen in the relay trace of our own calls.
timeout 30 "$WINE" reg add 'HKCU\Software\Wine\Debug' /v RelayInclude \
    /d 'kernel32.GetLocaleInfoW;kernel32.SetThreadLocale' /f >/dev/null 2>&1
timeout 30 "$WINE" reg add 'HKCU\Software\Wine\Debug' /v RelayFromInclude /d 'tavlora' /f \
    >/dev/null 2>&1
export LC_ALL=C
WINEDEBUG=+relay "$WINE" "$APP" 2>"$WORK/relay.log" &
APP_PID=$!
driver wait >/dev/null
sleep 0.5
reads() { grep -ac 'Call KERNEL32.GetLocaleInfoW([0-9a-f]*,0000000e,' "$WORK/relay.log"; }
resets() { grep -ac 'Call KERNEL32.SetThreadLocale(00000400)' "$WORK/relay.log"; }
check "one read of the decimal symbol at start, no locale reset" "1 0" "$(reads) $(resets)"

# Messages that are no announcement read nothing.
key Tab
key Tab
check "keys read no regional setting" "1 0" "$(reads) $(resets)"

driver settingchange
sleep 0.3
check "WM_SETTINGCHANGE: locale reset to the user's default and a new read" "2 1" "$(reads) $(resets)"
driver taskbarcreated
sleep 0.3
check "TaskbarCreated: locale reset and a new read" "3 2" "$(reads) $(resets)"
check "the reset comes before the read" "SetThreadLocale GetLocaleInfoW" \
    "$(grep -ao 'Call KERNEL32.[A-Za-z]*' "$WORK/relay.log" | tail -n2 | sed 's/Call KERNEL32.//' | tr '\n' ' ' | sed 's/ $//')"

# After the re-read the program calculates with the mark as before.
set_field Edit1 0
set_field Edit2 0
set_field Edit3 0
focus_to Button1 >/dev/null
key Return
sleep 0.2
check_settled "a calculation after the re-read" "15.520" driver text Edit4
driver close
wait_app_exit
check "exit code after the re-reads" 0 "$EXIT_CODE"

finish

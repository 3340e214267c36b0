#!/bin/bash
# Tavlora.exe under Wine with a start that fails: a CBT hook of the test
# driver refuses the creation of the panel, so building the window fails
# half-way. While the start-up failure box shows, no window of the program
# may be left (the half-built main window would go on running on a freed
# object); the box is the usual one, and OK ends the program with code 1.
. "$(dirname "$0")/wine_env.sh" "$1"

report=$(driver failstart "$(windows_path "$APP")")
echo "$report"
# Windows that the system itself makes for every thread with windows (the
# input method's default window) are not the program's.
left=$(grep '^window ' <<<"$report" | grep -v '^window IME ' | tr '\n' '|')
check "no window of the program is left while the box shows" "" "$left"
check "the box's caption" 'caption "Application Error"' "$(grep '^caption ' <<<"$report")"
check "the box names the error, the module and an address" yes \
    "$(grep -q '^text "Exception EOSError in module Tavlora.exe at [0-9A-F]\{16\}\.\\r\\nCreateWindowExW failed: ' <<<"$report" && echo yes || grep '^text ' <<<"$report")"
check "the box has one OK button" 'button "OK"' "$(grep '^button ' <<<"$report")"
check "OK ends the program with exit code 1" "exit 1" "$(grep '^exit ' <<<"$report")"
finish

#!/usr/bin/env bash
# tavlora-cli.exe's text read through a pipe or a file in a Windows console,
# as a user types it at cmd: `--help | more`, `| find`, `> file` then
# `type file`. The console shows those bytes in its output code page, so the
# program writes them in that page: the lines the console shows (read back as
# characters with ReadConsoleOutputCharacterW by the driver) must be the
# program's text, Turkish letters and all, in 857 (Turkish DOS) and 1254. A
# roster through a pipe takes the console's page too, unless --encoding says
# otherwise; a roster into a file keeps its input's encoding. Started without
# a console (here: from the shell), the program writes UTF-8, as the other
# Wine tests check byte for byte.
#
# Wine 8 has no more.exe: a stand-in (driver/more_stand_in.cpp) that copies
# its input to the console byte for byte, as more does, takes its name.
# Wine's own find.exe and cmd's type are the real ones.
. "$(dirname "$0")/wine_env.sh" "$1"
CLI="$EXE_DIR/tavlora-cli.exe"
[ -f "$CLI" ] || { echo "FAIL: $CLI was not built"; exit 1; }
[ -f "$EXE_DIR/tavlora-more-stand-in.exe" ] || { echo "FAIL: the more stand-in was not built"; exit 1; }
hex() { od -An -tx1 -v | tr -d ' \n'; }
mkdir -p "$WORK/bin"
cp "$EXE_DIR/tavlora-more-stand-in.exe" "$WORK/bin/more.exe"
WIN_CLI=$(windows_path "$CLI")
WIN_WORK=$(windows_path "$WORK")

# The lines the console showed, from the driver's report. A report without
# the programs' exit codes means the driver could not run them (it says why
# on an "error" line); that report is printed instead, marked "driver:", so
# a check shows the reason rather than an empty text.
console_lines() {
    local report
    report=$(cat)
    if grep -q '^exit ' <<<"$report"; then
        grep '^line ' <<<"$report" | sed 's/^line //'
    else
        echo "driver: ${report:-no report}"
    fi
}
# A control: the console showed the programs' text, and it is not $2.
shows_other_than() { [ -n "$1" ] && [ "${1#driver: }" = "$1" ] && [ "$1" != "$2" ]; }
# Runs a cmd command line in a console of code page $1, in the folder that
# holds more.exe; prints what the console shows.
shown() {
    LC_ALL=tr_TR.UTF-8 driver console "$1" "cmd /c \"cd /d $WIN_WORK\\bin && $2\"" | console_lines
}
# Runs "$2 | more" in a console of code page $1 through a real pipe, as
# Windows' cmd joins them: Wine's cmd gives the first program a temporary
# file instead, which a roster takes for a file.
piped() {
    LC_ALL=tr_TR.UTF-8 driver consolepipe "$1" "$2" "$WIN_WORK\\bin\\more.exe" | console_lines
}
# The text as it should read, from the program without a console (UTF-8),
# without its CRs and with the console's trailing blanks.
expected() { LC_ALL=tr_TR.UTF-8 timeout 60 "$WINE" "$CLI" "$@" 2>&1 | tr -d '\r' | sed 's/ *$//'; }

# --- --help | more, in Turkish, under code page 857 -------------------------------------
help=$(expected --help)
check "no console: --help is Turkish UTF-8" "Kullanım: tavlora-cli [--decimal-mark İŞARET] [--] NET1 NET2 NET3" \
    "$(echo "$help" | head -n1)"
check "857: --help | more shows the whole help as the program wrote it" "$help" \
    "$(shown 857 "\"$WIN_CLI\" --help | more")"
check "857: --help through a pipe into more" "$help" "$(piped 857 "\"$WIN_CLI\" --help")"
# The control: the same UTF-8 bytes through more do not read as the help, so
# the check above could fail.
expected --help >"$WORK/help-utf8.txt"
piped=$(shown 857 "type $WIN_WORK\\help-utf8.txt | more")
shows_other_than "$piped" "$help" && PASSES=$((PASSES + 1)) ||
    check "857: UTF-8 bytes through more read as something else" "not the help" "$piped"

# --- The labelled results and the messages --------------------------------------------------
check "857: the scores through Wine's own find" \
    $'Sayısal Puan:    88,010\nSözel Puan:      78,900\nEşit Ağırlık P.: 83,990' \
    "$(shown 857 "\"$WIN_CLI\" --decimal-mark , 40 30 60 | find \"P\"")"
check "857: a message on standard error through a pipe" \
    "tavlora-cli: bilinmeyen seçenek '--söz'" \
    "$(shown 857 "\"$WIN_CLI\" --söz 2>&1 | more" | head -n1)"
# A character that code page 857 lacks becomes '?', the rest stays as it was.
shown 857 "\"$WIN_CLI\" 1€ 0 0 2>$WIN_WORK\\err.txt" >/dev/null
check "857: a character the page lacks is '?'" \
    "$(printf "tavlora-cli: '1?' is not a valid floating point value\r\n" | hex)" "$(hex <"$WORK/err.txt")"

# --- A roster through | more, and into a file ----------------------------------------------------
printf 'Ad;S1;S2;S3\r\nYılmaz Ağa;40;30;60\r\nŞule Öz;0;0;0\r\n' >"$WORK/roster-utf8.csv"
printf 'Ad;S1;S2;S3\r\nY\xfdlmaz A\xf0a;40;30;60\r\n\xdeule \xd6z;0;0;0\r\n' >"$WORK/roster-1254.csv"
roster=$'Ad;S1;S2;S3;Sayısal Puan;Sözel Puan;Eşit Ağırlık P.;Hata\nYılmaz Ağa;40;30;60;88,010;78,900;83,990;\nŞule Öz;0;0;0;15,520;-0,960;7,813;'
for file in roster-utf8.csv roster-1254.csv; do
    check "857: a roster ($file) through | more, names and labels" "$roster" \
        "$(piped 857 "\"$WIN_CLI\" --header --decimal-mark , --batch $WIN_WORK\\$file")"
done
through=$(piped 857 "\"$WIN_CLI\" --header --decimal-mark , --encoding utf-8 --batch $WIN_WORK\\roster-utf8.csv")
shows_other_than "$through" "$roster" && PASSES=$((PASSES + 1)) ||
    check "857: --encoding utf-8 governs a roster through a pipe (UTF-8 bytes, not the page)" "not the roster" "$through"
# A roster typed at the console (ended by Ctrl+Z) and answered through a
# pipe: the console echoes each typed line, and the answers follow in its page.
printf 'Ad;S1;S2;S3\nYılmaz Ağa;40;30;60\n\x1a\n' >"$WORK/typed.txt"
answered=$(LC_ALL=tr_TR.UTF-8 driver consolepipe 857 "\"$WIN_CLI\" --decimal-mark , --batch" \
    "$WIN_WORK\\bin\\more.exe" "$WIN_WORK\\typed.txt" | console_lines)
check "857: a roster typed at the console, through a pipe" \
    $'Ad;S1;S2;S3;Sayısal Puan;Sözel Puan;Eşit Ağırlık P.;Hata\nYılmaz Ağa;40;30;60;88,010;78,900;83,990;' \
    "$(grep ';Hata$\|;83,990;$' <<<"$answered" || echo "$answered")"
shown 857 "\"$WIN_CLI\" --decimal-mark , --batch $WIN_WORK\\roster-1254.csv >$WIN_WORK\\out.csv" >/dev/null
check "857: a roster into a file keeps its input's encoding (Windows-1254)" \
    "$(printf 'Ad;S1;S2;S3;Say\xfdsal Puan;S\xf6zel Puan;E\xfeit A\xf0\xfdrl\xfdk P.;Hata\r\nY\xfdlmaz A\xf0a;40;30;60;88,010;78,900;83,990;\r\n\xdeule \xd6z;0;0;0;15,520;-0,960;7,813;\r\n' | hex)" \
    "$(hex <"$WORK/out.csv")"

# --- > file then type file, in code page 1254 ---------------------------------------------------
shown 1254 "\"$WIN_CLI\" --decimal-mark , 40 30 60 >$WIN_WORK\\scores.txt" >/dev/null
check "1254: > file holds the labels in Windows-1254 with CR-LF" \
    "$(printf 'Say\xfdsal Puan:    88,010\r\nS\xf6zel Puan:      78,900\r\nE\xfeit A\xf0\xfdrl\xfdk P.: 83,990\r\n' | hex)" \
    "$(hex <"$WORK/scores.txt")"
check "1254: type file reads the labels back" $'Sayısal Puan:    88,010\nSözel Puan:      78,900\nEşit Ağırlık P.: 83,990' \
    "$(shown 1254 "type $WIN_WORK\\scores.txt")"
check "1254: --help | more" "$help" "$(shown 1254 "\"$WIN_CLI\" --help | more")"

# --- A UTF-8 console: UTF-8 bytes -----------------------------------------------------------------------
shown 65001 "\"$WIN_CLI\" --decimal-mark , 40 30 60 >$WIN_WORK\\scores.txt" >/dev/null
check "65001: > file holds UTF-8" \
    "$(printf 'Say\xc4\xb1sal Puan:    88,010\r\nS\xc3\xb6zel Puan:      78,900\r\nE\xc5\x9fit A\xc4\x9f\xc4\xb1rl\xc4\xb1k P.: 83,990\r\n' | hex)" \
    "$(hex <"$WORK/scores.txt")"

finish

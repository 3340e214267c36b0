#!/usr/bin/env bash
# tavlora-cli.exe under Wine, as a Windows user meets it: in a console whose
# code page is not UTF-8 (857, Turkish DOS; also 1254 and 65001) the console
# itself must show the Turkish labels right, read back as characters with
# ReadConsoleOutputCharacterW by the test driver; redirected, it writes UTF-8
# bytes with CR-LF; a batch keeps its input's line ends and encoding; a net
# text with a character outside the ANSI code page reaches the engine
# unchanged; a roster typed at the console is read as characters; the
# spreadsheet forms (a quoted ',' export, TAB text with a multi-line name)
# come back whole; an ASCII roster is answered in the ANSI code page (1254
# under a Turkish locale); --output replaces the file in place; output onto
# the input is refused; --help is Turkish under a Turkish locale; --target's
# '?' reaches the program as it is.
. "$(dirname "$0")/wine_env.sh" "$1"
CLI="$EXE_DIR/tavlora-cli.exe"
[ -f "$CLI" ] || { echo "FAIL: $CLI was not built"; exit 1; }
WIN_CLI=$(windows_path "$CLI")
cli() { timeout 60 "$WINE" "$CLI" "$@"; }
hex() { od -An -tx1 -v | tr -d ' \n'; }

# --- The console shows characters, whatever its code page -----------------------
scores=$'line Sayısal Puan:    15.520\nline Sözel Puan:      -0.960\nline Eşit Ağırlık P.: 7.813'
for page in 857 1254 65001; do
    shown=$(driver console "$page" "\"$WIN_CLI\" --decimal-mark . 0 0 0")
    check "console $page: exit code and code page left as it was" "exit 0 codepage $page" \
        "$(echo "$shown" | sed -n '1p;2p' | tr '\n' ' ' | sed 's/ $//')"
    check "console $page: the labels as the console shows them" "$scores" "$(echo "$shown" | grep '^line ')"
done
shown=$(driver console 857 "\"$WIN_CLI\" --decimal-mark , Sözel 0 0")
check "console 857: a message on standard error" \
    $'exit 1\ncodepage 857\nline tavlora-cli: \'Sözel\' is not a valid floating point value' "$shown"
answers=$(driver console 857 "\"$WIN_CLI\" --decimal-mark , --answers 3 1 0 0 60 20" | grep '^line ')
typed=$(driver console 857 "\"$WIN_CLI\" --decimal-mark , 2,75 0 55" | grep '^line ')
check "console 857: answer counts show their nets, then the scores of those nets" \
    $'line Sayısal 1 Net:   2,75\nline Sayısal 2 Net:   0\nline Sözel Net:       55\n'"$typed" "$answers"
# The control: the same UTF-8 bytes written as bytes into that console do not
# show as the labels, so the checks above could fail.
printf 'Say\xc4\xb1sal Puan\r\n' >"$WORK/utf8.txt"
shown=$(driver console 857 "cmd /c type $(windows_path "$WORK/utf8.txt")")
[ "$(echo "$shown" | grep '^line ')" != "line Sayısal Puan" ] && PASSES=$((PASSES + 1)) ||
    check "console 857 shows UTF-8 bytes as something else" "not the labels" "$shown"

# --- Typed at a console: characters, whatever its code page ----------------------
# The console echoes each line as it is typed; the roster's line follows it.
printf 'Ad;S1;S2;S3\nYılmaz Ağa;40;30;60\n\x1a\n' >"$WORK/typed.txt"
shown=$(driver console 857 "\"$WIN_CLI\" --decimal-mark , --batch" "$(windows_path "$WORK/typed.txt")")
check "console 857: a roster typed at the console, names and all, ends at Ctrl+Z" \
    $'exit 0\ncodepage 857\nline Ad;S1;S2;S3\nline Ad;S1;S2;S3;Sayısal Puan;Sözel Puan;Eşit Ağırlık P.;Hata\nline Yılmaz Ağa;40;30;60\nline Yılmaz Ağa;40;30;60;88,010;78,900;83,990;\nline ^Z' \
    "$shown"

# --- --target: a '?' is the net sought, never a file name to expand -----------------
mkdir -p "$WORK/glob" && touch "$WORK/glob/a" "$WORK/glob/b"
(cd "$WORK/glob" && cli --decimal-mark , --target EA=70 30 '?' 45) >"$WORK/out" 2>"$WORK/err"
net=$(tr -d '\r' <"$WORK/out" | sed -n '1s/^Sayısal 2 Net: *//p')
check "--target in a folder of one-letter files: a net found" "yes" "$([ -n "$net" ] && echo yes)"
check "--target: the scores after it are those that typing that net gives" \
    "$(cli --decimal-mark , 30 "$net" 45 | tr -d '\r')" "$(tr -d '\r' <"$WORK/out" | sed -n '2,4p')"

# --- Redirected: UTF-8 bytes, CR-LF -------------------------------------------------
cli --decimal-mark . 0 0 0 >"$WORK/out" 2>"$WORK/err"
check "redirected standard output: UTF-8 with CR-LF" \
    "$(printf 'Say\xc4\xb1sal Puan:    15.520\r\nS\xc3\xb6zel Puan:      -0.960\r\nE\xc5\x9fit A\xc4\x9f\xc4\xb1rl\xc4\xb1k P.: 7.813\r\n' | hex)" \
    "$(hex <"$WORK/out")"
cli 1e309 0 0 >"$WORK/out" 2>"$WORK/err"
check "redirected standard error: prefixed, CR-LF" \
    "$(printf 'tavlora-cli: Floating point overflow\r\n' | hex)" "$(hex <"$WORK/err")"
cli -x >"$WORK/out" 2>"$WORK/err"
check "a usage error: every line prefixed" "0" "$(tr -d '\r' <"$WORK/err" | grep -vc '^tavlora-cli: ')"

# --- A net text with a character outside every ANSI code page ---------------------
out=$(LC_ALL=C.UTF-8 cli --decimal-mark ٫ 12٫75 8٫5 41 | tr -d '\r')
check "wide arguments reach the engine" $'Sayısal Puan:    46٫800\nSözel Puan:      45٫260\nEşit Ağırlık P.: 46٫560' "$out"

# --- Batches keep their line ends and encoding -------------------------------------
printf '0\t0\t0\n40\t30\t60\r\n' >"$WORK/nets.tsv"
cli --decimal-mark . --scores-only --batch "$(windows_path "$WORK/nets.tsv")" >"$WORK/out"
check "--scores-only: LF per line, as on Linux" \
    "$(printf '15.520\t-0.960\t7.813\t\n88.010\t78.900\t83.990\t\n' | hex)" "$(hex <"$WORK/out")"
printf 'Ad;S1;S2;S3\r\n\xdd;40;30;60\r\n' >"$WORK/roster.csv"
cat "$WORK/roster.csv" | cli --decimal-mark , --batch >"$WORK/out"
check "a Windows-1254 roster from a pipe comes back in Windows-1254 with CR-LF" \
    "$(printf 'Ad;S1;S2;S3;Say\xfdsal Puan;S\xf6zel Puan;E\xfeit A\xf0\xfdrl\xfdk P.;Hata\r\n\xdd;40;30;60;88,010;78,900;83,990;\r\n' | hex)" \
    "$(hex <"$WORK/out")"
printf 'a;0;0;0\nb;40;30;60\n' >"$WORK/lf.csv"
cli --decimal-mark , --batch <"$WORK/lf.csv" >"$WORK/out"
check "a roster from a redirected file with LF keeps LF" \
    "$(printf 'a;0;0;0;15,520;-0,960;7,813;\nb;40;30;60;88,010;78,900;83,990;\n' | hex)" "$(hex <"$WORK/out")"

# --- Spreadsheet exports, an ASCII roster, --output ------------------------------------
printf 'No,Ad,S1,S2,S3\r\n1,"Y\xc4\xb1lmaz, Ay\xc5\x9fe","12,5","32,75",60\r\n' >"$WORK/comma.csv"
cli --decimal-mark , --batch "$(windows_path "$WORK/comma.csv")" >"$WORK/out" 2>/dev/null
check "a ',' export with quoted decimal commas: the scores quoted too" \
    "$(printf 'No,Ad,S1,S2,S3,Say\xc4\xb1sal Puan,S\xc3\xb6zel Puan,E\xc5\x9fit A\xc4\x9f\xc4\xb1rl\xc4\xb1k P.,Hata\r\n1,"Y\xc4\xb1lmaz, Ay\xc5\x9fe","12,5","32,75",60,"72,960","67,990","71,010",\r\n' | hex)" \
    "$(hex <"$WORK/out")"
printf 'Ad\tS1\tS2\tS3\n"Kaya\nMehmet"\t40\t30\t60\n' >"$WORK/tab.txt"
cli --decimal-mark , --batch "$(windows_path "$WORK/tab.txt")" >"$WORK/out" 2>/dev/null
check "TAB text with a name typed over two lines: one candidate" \
    "$(printf 'Ad\tS1\tS2\tS3\tSay\xc4\xb1sal Puan\tS\xc3\xb6zel Puan\tE\xc5\x9fit A\xc4\x9f\xc4\xb1rl\xc4\xb1k P.\tHata\n"Kaya\nMehmet"\t40\t30\t60\t88,010\t78,900\t83,990\t\n' | hex)" \
    "$(hex <"$WORK/out")"
printf 'Ad;S1;S2;S3\r\nAli;40;30;60\r\n' >"$WORK/ascii.csv"
LC_ALL=tr_TR.UTF-8 cli --decimal-mark , --batch "$(windows_path "$WORK/ascii.csv")" >"$WORK/out" 2>/dev/null
check "an ASCII roster under code page 1254: the labels in Windows-1254" \
    "$(printf 'Ad;S1;S2;S3;Say\xfdsal Puan;S\xf6zel Puan;E\xfeit A\xf0\xfdrl\xfdk P.;Hata\r\nAli;40;30;60;88,010;78,900;83,990;\r\n' | hex)" \
    "$(hex <"$WORK/out")"
LC_ALL=tr_TR.UTF-8 cli --decimal-mark , --batch --encoding utf-8 "$(windows_path "$WORK/ascii.csv")" >"$WORK/out" 2>/dev/null
labels=$(printf 'Ad;S1;S2;S3;Say\xc4\xb1sal Puan' | hex)
check "--encoding overrides the code page" "$labels" "$(head -c $((${#labels} / 2)) "$WORK/out" | hex)"
cp "$WORK/ascii.csv" "$WORK/inplace.csv"
LC_ALL=tr_TR.UTF-8 cli --decimal-mark , --batch -o "$(windows_path "$WORK/inplace.csv")" "$(windows_path "$WORK/inplace.csv")" \
    >"$WORK/out" 2>/dev/null
check "--output onto the input (MoveFileExW over the file): updated in place, nothing beside it" \
    "$(printf 'Ad;S1;S2;S3;Say\xfdsal Puan;S\xf6zel Puan;E\xfeit A\xf0\xfdrl\xfdk P.;Hata\r\nAli;40;30;60;88,010;78,900;83,990;\r\n' | hex) 0" \
    "$(hex <"$WORK/inplace.csv") $(find "$WORK" -maxdepth 1 -name '*.tmp' | wc -l)"
# Appended by cmd, whose handle Windows can say the file of (a handle that
# Wine makes of a Unix descriptor cannot); cmd /c does not pass the exit
# status on, the message says it.
(cd "$WORK" && timeout 60 "$WINE" cmd /c "$WIN_CLI --decimal-mark , --batch ascii.csv >> ascii.csv" 2>"$WORK/err" </dev/null)
check "output appended to its own input: refused with a message, the input as it was" \
    "1 $(printf 'Ad;S1;S2;S3\r\nAli;40;30;60\r\n' | hex)" \
    "$(grep -c 'tavlora-cli: the output goes into the input file' "$WORK/err") $(hex <"$WORK/ascii.csv")"

# --- Help in the user's language -------------------------------------------------------
check "--help under a Turkish locale" "Kullanım: tavlora-cli [--decimal-mark İŞARET] [--] NET1 NET2 NET3" \
    "$(LC_ALL=tr_TR.UTF-8 cli --help | head -n1 | tr -d '\r')"
check "--help otherwise" "Usage: tavlora-cli [--decimal-mark CHAR] [--] NET1 NET2 NET3" \
    "$(LC_ALL=C cli --help | head -n1 | tr -d '\r')"

finish

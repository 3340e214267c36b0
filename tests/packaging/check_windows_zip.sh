#!/usr/bin/env bash
# Checks the portable Windows zip the build made: exactly the two programs,
# the license and the Turkish read-me in one folder, the programs being the
# 64-bit Windows builds of this tree, the texts in Windows line ends.
# Registered only for a build with the Win32 cross-build; exit code 77 (a
# skip) when a tool it needs is missing.
#   check_windows_zip.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail

build=$1 source=$2 version=$3
name=Tavlora-$version-win64
zip=$build/packaging/$name.zip

for tool in file objdump wine wineserver; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -f "$build/packaging/win64-zip.inputs" ] || { echo "FAIL: the build wrote no win64-zip.inputs"; exit 1; }
[ -f "$zip" ] || { echo "FAIL: $zip was not built"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -E tar tf "$zip" | sort >"$work/list"
printf '%s\n' "$name/BENIOKU.txt" "$name/LICENSE.txt" "$name/Tavlora.exe" "$name/tavlora-cli.exe" | sort >"$work/expected"
diff -u "$work/expected" "$work/list" || fail "the zip does not hold exactly the four files"

(cd "$work" && cmake -E tar xf "$zip") || { echo "FAIL: the zip does not unpack"; exit 1; }
dir=$work/$name

# The zipped programs are the ones this build made (paths written by the build).
# shellcheck disable=SC1091
source "$build/packaging/win64-zip.inputs"
cmp -s "$dir/Tavlora.exe" "$TAVLORA_EXE" || fail "Tavlora.exe is not $TAVLORA_EXE"
cmp -s "$dir/tavlora-cli.exe" "$CLI_EXE" || fail "tavlora-cli.exe is not $CLI_EXE"
file -b "$dir/Tavlora.exe" | grep -q 'PE32+ executable (GUI) x86-64' || fail "Tavlora.exe is $(file -b "$dir/Tavlora.exe")"
file -b "$dir/tavlora-cli.exe" | grep -q 'PE32+ executable (console) x86-64' ||
  fail "tavlora-cli.exe is $(file -b "$dir/tavlora-cli.exe")"

# Portable means no DLL beside the programs: each imports Windows' own
# libraries only (no libstdc++, libgcc or winpthread from the compiler).
system_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|advapi32|ole32|msvcrt|ucrtbase|api-ms-win-.*)\.dll$'
for program in Tavlora.exe tavlora-cli.exe; do
  imports=$(objdump -p "$dir/$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
  [ -n "$imports" ] || fail "$program lists no imported DLLs"
  for dll in $imports; do
    [[ $dll =~ $system_dlls ]] || fail "$program needs $dll, which Windows does not have"
  done
done

# Run from the unpacked folder, as a user would, in a Wine prefix of its own.
# Without address-space randomisation where it may be turned off: Debian's
# Wine then never places the C library's heap over the page Windows programs
# expect at 0x7ffe0000, which ends a new process before it runs about once in
# a thousand starts (tests/win32/wine_env.sh says more).
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
wine() {
  if setarch -R true 2>/dev/null; then setarch -R wine "$@"; else command wine "$@"; fi
}
cli_version=$(cd "$dir" && wine tavlora-cli.exe --version 2>/dev/null | tr -d '\r')
[ "$cli_version" = "tavlora-cli $version" ] || fail "tavlora-cli.exe --version says '$cli_version'"
scores=$(cd "$dir" && wine tavlora-cli.exe --decimal-mark . 40 30 60 2>/dev/null | tr -d '\r' | awk '{print $NF}' | tr '\n' ' ')
linux_scores=$("$build/cli/tavlora-cli" --decimal-mark . 40 30 60 | awk '{print $NF}' | tr '\n' ' ')
[ "$scores" = "$linux_scores" ] || fail "tavlora-cli.exe gives '$scores', the Linux build '$linux_scores'"
wineserver -k 2>/dev/null

# Texts: CR-LF throughout, the license word for word, the read-me in UTF-8
# with a byte order mark, naming this version and every file beside it.
for text in LICENSE.txt BENIOKU.txt; do
  lines=$(wc -l <"$dir/$text")
  crlf=$(grep -c $'\r$' "$dir/$text")
  [ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] || fail "$text has $crlf CR-LF ends in $lines lines"
done
tr -d '\r' <"$dir/LICENSE.txt" | cmp -s - "$source/LICENSE" || fail "LICENSE.txt is not the project's LICENSE"
[ "$(head -c 3 "$dir/BENIOKU.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "BENIOKU.txt has no UTF-8 byte order mark"
iconv -f UTF-8 -t UTF-8 "$dir/BENIOKU.txt" >/dev/null || fail "BENIOKU.txt is not UTF-8"
grep -q "Tavlora $version " "$dir/BENIOKU.txt" || fail "BENIOKU.txt does not name version $version"
grep -q '@' "$dir/BENIOKU.txt" && grep '@[A-Za-z_]*@' "$dir/BENIOKU.txt" && fail "BENIOKU.txt has an unfilled @VARIABLE@"
for program in Tavlora.exe tavlora-cli.exe LICENSE.txt; do
  grep -q "$program" "$dir/BENIOKU.txt" || fail "BENIOKU.txt does not mention $program"
done

[ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "OK: $name.zip ($(stat -c %s "$zip") bytes)"

# Sourced by the Wine tests: a private X display with a window manager and a
# fresh Wine prefix in a temporary folder, all torn down on exit. Sets
# WINE, DRIVER, APP and the helper functions the tests use.
# Usage: . wine_env.sh <dir with Tavlora.exe and tavlora-wine-driver.exe>
set -u

EXE_DIR=$1
APP="$EXE_DIR/Tavlora.exe"
DRIVER_EXE="$EXE_DIR/tavlora-wine-driver.exe"

skip() { echo "SKIP: $*"; exit 77; }
for tool in Xvfb openbox xdotool xclip timeout; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
WINE=$(command -v wine64 || true)
[ -n "$WINE" ] || [ ! -x /usr/lib/wine/wine64 ] || WINE=/usr/lib/wine/wine64
[ -n "$WINE" ] || WINE=$(command -v wine || true)
[ -n "$WINE" ] || skip "wine is not installed"
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)
[ -f "$APP" ] || { echo "FAIL: $APP was not built"; exit 1; }

# Wine reads the command line's bytes, and the file names, in the character
# set of the locale; the tests' arguments are UTF-8. A command's own
# LC_ALL=... still chooses another locale for that command.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    if [ -n "${LC_ALL:-}" ]; then export LC_ALL=C.UTF-8; else unset LC_CTYPE; export LANG=C.UTF-8; fi
fi

WORK=$(mktemp -d /tmp/tavlora-wine.XXXXXX)
export WINEPREFIX="$WORK/prefix"

# Every Wine program here starts with the address space laid out without
# randomisation (setarch -R, inherited by the programs Wine starts, the
# wineserver and the console host among them). Debian's Wine has no
# preloader to reserve, before anything else is mapped, the page that
# Windows programs expect at 0x7ffe0000 (the shared user data); Wine's own
# loader, linked at 0x7d000000, reserves it only after the C library's heap
# is placed, and this machine's kernel puts that heap anywhere in the 1 GB
# above the loader. About once in a thousand starts the heap covers the
# page: the new process ends at once ("failed to map the shared user data:
# c0000018", silent under WINEDEBUG=-all), and the program that started it
# sees CreateProcessW fail with ERROR_INTERNAL_ERROR, AllocConsole fail, or
# no output at all. Without randomisation the heap starts right after the
# loader, 47 MB below that page. Where the personality cannot be set (a
# container that forbids it), Wine runs as it is.
WINE_PROGRAM=$WINE
if setarch -R true 2>/dev/null; then
    printf '#!/bin/sh\nexec setarch -R "%s" "$@"\n' "$WINE_PROGRAM" >"$WORK/wine"
    chmod +x "$WORK/wine"
    WINE="$WORK/wine"
else
    echo "note: setarch -R is refused here; Wine starts with a randomised address space"
fi
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
export WINEARCH=win64
XVFB_PID=""
WM_PID=""
APP_PID=""
CLIP_PID=""

# Ends a background process of this script's, if it still runs. A process
# that ended on its own (xclip exits once another program takes the
# clipboard) has freed its number, which a busy machine soon gives to some
# other program, such as another test's X server: only a live child of this
# shell is signalled.
kill_child() {
    # The parent's number follows the state, after the name's closing bracket.
    [ -n "$1" ] && [ "$(sed 's/.*) [A-Za-z] //; s/ .*//' "/proc/$1/stat" 2>/dev/null)" = "$$" ] &&
        kill "$1" 2>/dev/null
    return 0
}

cleanup() {
    kill_child "$APP_PID"
    kill_child "$CLIP_PID"
    WINEPREFIX="$WINEPREFIX" timeout 20 "$WINESERVER" -k 2>/dev/null
    kill_child "$WM_PID"
    kill_child "$XVFB_PID"
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# A free display number, chosen by Xvfb itself.
exec 5>"$WORK/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
exec 5>&-
DISPLAY=":$(head -n1 "$WORK/display")"
export DISPLAY
[ "$DISPLAY" != ":" ] || { echo "FAIL: Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1; }
openbox >"$WORK/openbox.log" 2>&1 &
WM_PID=$!

# Creating a prefix now and then fails on a loaded machine; a second try from
# scratch settles it, and a second failure is reported with its log.
boot_prefix() {
    timeout 120 "$WINE" wineboot -i >"$WORK/wineboot.log" 2>&1 && timeout 60 "$WINESERVER" -w
}
if ! boot_prefix; then
    WINEPREFIX="$WINEPREFIX" timeout 20 "$WINESERVER" -k 2>/dev/null
    rm -rf "$WINEPREFIX"
    boot_prefix || { echo "FAIL: wineboot"; tail -n 20 "$WORK/wineboot.log"; exit 1; }
fi
# Drive Z: of a new prefix is the root of this machine's file system, which
# windows_path relies on.
[ "$(readlink "$WINEPREFIX/dosdevices/z:")" = / ] ||
    { echo "FAIL: drive Z: of the prefix is not /"; ls -l "$WINEPREFIX/dosdevices"; exit 1; }
# Verdana is not on a Debian machine; DejaVu Sans is its nearest relative.
timeout 30 "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Verdana /d 'DejaVu Sans' /f \
    >/dev/null 2>&1

# The Windows name of a file of this machine, for a program run under Wine:
# drive Z: followed by the absolute path. It follows from the path alone, so
# it cannot fail. `winepath` is one more Wine program to start (Debian's
# wineserver keeps no server waiting between programs, so a start may have
# to bring one up again), and whether that start or the conversion fails, it
# leaves nothing on standard output: a test got an empty file name.
windows_path() {
    local path=$1
    [ "${path#/}" != "$path" ] || path="$PWD/$path"
    printf 'Z:%s\n' "${path//\//\\}"
}

driver() { timeout 30 "$WINE" "$DRIVER_EXE" "$@" 2>/dev/null | tr -d '\r'; }

# Starts Tavlora.exe in the background and waits until its window is shown.
# APP_WINEDEBUG, when set, is the program's WINEDEBUG; its trace goes to
# APP_LOG (app.log by default).
start_app() {
    WINEDEBUG=${APP_WINEDEBUG:-$WINEDEBUG} "$WINE" "$APP" >"${APP_LOG:-$WORK/app.log}" 2>&1 &
    APP_PID=$!
    driver wait >/dev/null || { echo "FAIL: the window did not appear"; return 1; }
    # The window manager must have given it the X focus before keys are typed.
    # Wine names a focused control as soon as the window is activated, which
    # may be before the X focus reaches the window: on a loaded machine the
    # first Tab then went to no window. So both are waited for.
    for _ in $(seq 50); do
        [ "$(driver focus)" != "none" ] && break
        sleep 0.1
    done
    for _ in $(seq 100); do
        case "$(xdotool getwindowfocus getwindowname 2>/dev/null)" in "Tavlora v"*) return 0 ;; esac
        sleep 0.1
    done
    echo "FAIL: the window did not get the keyboard focus"
    return 1
}

# Waits for the program to end and sets EXIT_CODE to its exit code
# ("timeout" when it is still running after 15 s).
wait_app_exit() {
    local waited=0
    EXIT_CODE=timeout
    while kill -0 "$APP_PID" 2>/dev/null; do
        sleep 0.1
        waited=$((waited + 1))
        [ "$waited" -gt 150 ] && return
    done
    wait "$APP_PID"
    EXIT_CODE=$?
    APP_PID=""
}

key() { xdotool key --delay 30 "$@"; sleep 0.15; }
type_text() { xdotool type --delay 30 -- "$1"; sleep 0.15; }

# Presses Tab until NAME has the focus (at most one cycle).
focus_to() {
    for _ in $(seq 10); do
        [ "$(driver focus)" = "$1" ] && return 0
        key Tab
    done
    echo "FAIL: could not Tab to $1"
    return 1
}

# Tabs into the field, which selects its text, and types over it.
set_field() { focus_to "$1" && type_text "$2"; }

# Reads a field as a person would: Tab into it, Ctrl+C, then the X
# clipboard. A marker goes onto the clipboard first, so that a copy that did
# not happen cannot pass.
read_by_clipboard() {
    kill_child "$CLIP_PID"
    printf 'no-copy-happened' | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
    CLIP_PID=$!
    sleep 0.2
    focus_to "$1" >/dev/null || return 1
    key ctrl+c
    sleep 0.2
    timeout 5 xclip -selection clipboard -o 2>/dev/null | tr -d '\r'
}

# The share of clearly red pixels in a screen rectangle, in percent.
red_percent() {
    import -window root -crop "$3x$4+$1+$2" "$WORK/crop.png"
    convert "$WORK/crop.png" -depth 8 -format %c histogram:info:- |
        sed -n 's/^ *\([0-9]*\): *( *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p' |
        awk '{ total += $1; if ($2 > 180 && $3 < 90 && $4 < 90) red += $1 }
             END { printf "%d\n", total ? 100 * red / total : 0 }'
}

FAILURES=0
PASSES=0
# check NAME EXPECTED ACTUAL
check() {
    if [ "$2" = "$3" ]; then
        PASSES=$((PASSES + 1))
    else
        FAILURES=$((FAILURES + 1))
        echo "FAIL: $1"
        echo "  expected: $2"
        echo "  actual:   $3"
    fi
}

# check, but the actual value comes from a command that is asked again for
# up to two seconds until it gives the expected value: a slow machine may
# still be delivering the keys typed just before.
check_settled() {
    local name=$1 expected=$2 actual=""
    shift 2
    for _ in $(seq 20); do
        actual=$("$@")
        [ "$actual" = "$expected" ] && break
        # The driver has given up (no window, no such control): asking
        # again only waits its ten seconds once more.
        [ "${actual#error }" = "$actual" ] || break
        sleep 0.1
    done
    check "$name" "$expected" "$actual"
}

finish() {
    echo "$PASSES passed, $FAILURES failed"
    [ "$FAILURES" -eq 0 ]
    exit $?
}

#!/bin/bash
# Takes docs/screenshot-win32.png: Tavlora.exe under Wine after a calculation
# (nets 40, 30, 60), cropped to the window with its frame.
# Usage: tests/win32/screenshot.sh <dir with Tavlora.exe and the driver> [output.png]
. "$(dirname "$0")/wine_env.sh" "$1"
OUT=${2:-$(dirname "$0")/../../docs/screenshot-win32.png}
export LC_ALL=C
start_app || exit 1
set_field Edit1 40
set_field Edit2 30
set_field Edit3 60
focus_to Button1 >/dev/null
key Return
focus_to Edit1 >/dev/null
sleep 0.5
XWIN=$(xdotool search --name "^Tavlora v2.1" | head -n1)
X=$(xwininfo -id "$XWIN" | awk '/Absolute upper-left X/ { print $NF }')
Y=$(xwininfo -id "$XWIN" | awk '/Absolute upper-left Y/ { print $NF }')
W=$(xwininfo -id "$XWIN" | awk '/Width:/ { print $NF }')
H=$(xwininfo -id "$XWIN" | awk '/Height:/ { print $NF }')
read -r left right top bottom < <(xprop -id "$XWIN" -notype _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
import -window root -crop "$((W + left + right))x$((H + top + bottom))+$((X - left))+$((Y - top))" \
    +repage "$OUT"
echo "wrote $OUT"

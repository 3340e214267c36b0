#!/bin/bash
# Tavlora.exe under Wine: the window as it comes up. Every control is read
# back from the running program by the driver: class, parent, place, size,
# text and window order. The order is what Windows derives an edit's
# accessible name from (the static text directly before it) and what the
# dialog manager walks for Tab, so both are checked here from the real
# windows. Also the frame (no maximise box, no sizing frame), the client
# size, the start texts, the first focus with its selection, and the icon.
. "$(dirname "$0")/wine_env.sh" "$1"

start_app || exit 1

# depth name class left top width height tabstop text ('*': set by the font)
expected_tree=$(cat <<'TREE'
0 Panel1 TPanel 8 8 217 329 - ""
1 Label1 Static 8 11 * * - "Sayısal 1 Net"
1 Edit1 Edit 104 8 97 21 tabstop "0"
1 Label2 Static 8 38 * * - "Sayısal 2 Net"
1 Edit2 Edit 104 35 97 21 tabstop "0"
1 Label3 Static 8 65 * * - "Sözel Net"
1 Edit3 Edit 104 62 97 21 tabstop "0"
1 Button1 Button 126 104 75 25 tabstop "Hesapla"
1 Label4 Static 8 155 * * - "Sayısal Puan"
1 Edit4 Edit 104 152 97 21 tabstop "0"
1 Label5 Static 8 182 * * - "Sözel Puan"
1 Edit5 Edit 104 179 97 21 tabstop "0"
1 Label6 Static 8 209 * * - "Eşit Ağırlık P."
1 Edit6 Edit 104 206 97 21 tabstop "0"
0 Button2 Button 342 312 75 25 tabstop "Kapat"
0 Label7 Static 244 11 173 89 - "Tavlora 2.0 programı, Yüksek Lisan, Akademik Personel alımı vs. için kullanılan Ales sınavının netlere göre hesaplanmasını sağlamak amacıyla kodlanmıştır. "
0 Label8 Static 244 106 173 151 - "Program Ales 2008 verilerine göre güncellenmiştir. Sonuçlar doğruya yakındır. 1-2 puan gibi bir farklılık olmaktadır. Bunun nedeni de sizin gireceğiniz sınavın ortalama ve standart sapmasının farklı olacağıdır.Sorun ve önerileriniz için benimle iletişme geçebilirsiniz."
0 Label9 Static 244 289 157 17 - *
0 Label10 Static 244 270 * * - *
TREE
)

tree=$(driver tree)
check "window class and caption" 'window TForm1 "Tavlora v2.1 - Tavlora geliştiricileri"' \
    "$(head -n1 <<<"$tree")"
actual_controls=$(tail -n +2 <<<"$tree")
check "number of child windows" "$(wc -l <<<"$expected_tree")" "$(wc -l <<<"$actual_controls")"
# Field by field, so that a '*' in the expectation accepts any value there.
row=0
while IFS= read -r want; do
    row=$((row + 1))
    have=$(sed -n "${row}p" <<<"$actual_controls")
    read -r -a want_fields <<<"${want%% \"*}"
    read -r -a have_fields <<<"${have%% \"*}"
    mismatch=""
    for i in "${!want_fields[@]}"; do
        [ "${want_fields[$i]}" = "*" ] || [ "${want_fields[$i]}" = "${have_fields[$i]:-}" ] ||
            mismatch=yes
    done
    want_text=${want#* \"}
    [ "$want_text" = "$want" ] || [ "\"$want_text" = "${have#"${have%% \"*}" }" ] || mismatch=yes
    [ -n "$mismatch" ] && check "control $row in window order" "$want" "$have" || check "row $row" x x
done <<<"$expected_tree"

# Each edit directly follows the label that names it, without a tab stop between.
for pair in Label1:Edit1 Label2:Edit2 Label3:Edit3 Label4:Edit4 Label5:Edit5 Label6:Edit6; do
    label=${pair%%:*}
    edit=${pair##*:}
    before=$(awk -v e="$edit" '$2 == e { print prev } { prev = $2 }' <<<"$actual_controls")
    check "window before $edit (its accessible name)" "$label" "$before"
done

# Label10 is drawn in purple, and nothing else on the right side is.
import -window root "$WORK/shot.png"
XWIN=$(xdotool search --name "^Tavlora v2.1" | head -n1)
X=$(xwininfo -id "$XWIN" | awk '/Absolute upper-left X/ { print $NF }')
Y=$(xwininfo -id "$XWIN" | awk '/Absolute upper-left Y/ { print $NF }')
colours_of() {  # x y w h in client coordinates: the distinct colours drawn there
    convert "$WORK/shot.png" -crop "$3x$4+$((X + $1))+$((Y + $2))" +repage -unique-colors txt:- |
        grep -o '#[0-9A-F]\{6\}' | sort -u | tr '\n' ' '
}
check "Label10 is purple" yes "$(colours_of 244 270 120 13 | grep -q '#800080' && echo yes)"
check "Label9 has no purple" no "$(colours_of 244 289 157 13 | grep -q '#800080' && echo yes || echo no)"
check "Label7 has no purple" no "$(colours_of 244 11 173 89 | grep -q '#800080' && echo yes || echo no)"

state=$(driver state)
check "frame: fixed size, minimise box, no maximise box, client 436x352" \
    "visible 1 iconic 0 zoomed 0 client 436x352 maximizebox 0 sizebox 0 minimizebox 1 sysmenu 1" \
    "$(head -n1 <<<"$state")"
check_settled "focus at start" "Edit1" driver focus
check "Edit1's 0 is selected at start" "0 1" "$(driver selection Edit1)"
# What the desktop's task list gets: the window's icons and allowed actions.
check "icons handed to the desktop" "Icon (32 x 32) Icon (16 x 16)" \
    "$(xprop -id "$XWIN" -notype _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ' | sed 's/ $//')"
actions=$(xprop -id "$XWIN" -notype _NET_WM_ALLOWED_ACTIONS)
check "the desktop may minimise and close it" "yes yes" \
    "$(grep -q _NET_WM_ACTION_MINIMIZE <<<"$actions" && echo yes) $(grep -q _NET_WM_ACTION_CLOSE <<<"$actions" && echo yes)"
check "the desktop may not maximise or resize it" "" "$(grep -o '_NET_WM_ACTION_\(MAXIMIZE[A-Z_]*\|RESIZE\)' <<<"$actions")"

# A double click on the title bar does not maximise a window without the box.
xdotool mousemove "$((X + 200))" "$((Y - 8))" click --repeat 2 --delay 80 1
sleep 0.5
check "no maximising by double-clicking the title bar" "zoomed 0 client 436x352" \
    "$(driver state | head -n1 | awk '{ print $5, $6, $7, $8 }')"

finish

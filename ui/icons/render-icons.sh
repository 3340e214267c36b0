#!/bin/sh
# Renders tavlora.svg into the PNGs of every icon size and packs them into
# tavlora.ico as uncompressed 32-bit bitmaps with alpha (icotool converts a
# PNG input to a bitmap image unless asked for --raw). Run it after editing
# the SVG and commit the outputs; the build uses the committed files.
# Needs: rsvg-convert (librsvg2-bin), icotool (icoutils).
set -eu
cd "$(dirname "$0")"
pngs=""
for size in 16 32 48 64 128; do
    rsvg-convert -w "$size" -h "$size" -o "tavlora-$size.png" tavlora.svg
    pngs="$pngs tavlora-$size.png"
done
# shellcheck disable=SC2086
icotool -c -b 32 -o tavlora.ico $pngs
icotool -l tavlora.ico

#!/usr/bin/env bash
# The x87 baseline's batch output against tavlora-cli --scores-only --batch,
# byte for byte, on generated lines (ordinary, exponents over the whole range,
# hostile texts, wrong field counts) with either decimal mark and a two-byte
# one, with LF and CR-LF endings.
#   bench/x87/check_x87_batch.sh X87_BATCH TAVLORA_CLI BATCH_LINES_PY [LINES]
set -euo pipefail
x87=$1 cli=$2 generator=$3 lines=${4:-300000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for mark in . , ·; do
  generated=$mark
  [ "$mark" = "·" ] && generated=,
  "$generator" "$generated" "$lines" >"$work/lines.txt"
  [ "$mark" = "·" ] && sed -i 's/,/·/g' "$work/lines.txt"
  for ending in lf crlf; do
    [ "$ending" = crlf ] && sed -i 's/$/\r/' "$work/lines.txt"
    "$cli" --scores-only --decimal-mark "$mark" --batch "$work/lines.txt" >"$work/cli.txt" || [ $? -eq 1 ]
    "$x87" --decimal-mark "$mark" "$work/lines.txt" >"$work/x87.txt" || [ $? -eq 1 ]
    if cmp "$work/cli.txt" "$work/x87.txt"; then
      echo "mark '$mark', $ending: $(wc -l <"$work/cli.txt") lines identical"
    else
      diff <(paste "$work/lines.txt" "$work/cli.txt") <(paste "$work/lines.txt" "$work/x87.txt") | head -n 20
      status=1
    fi
  done
done
exit $status

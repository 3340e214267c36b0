#!/usr/bin/env bash
# The long differential run, outside CI: the software Extended type's four
# operations, its rounding to double and its conversion from double, and the
# whole calculation of three random net texts, each compared with the
# processor's x87 long double (tests/support/x87_reference.h) on CASES random
# cases (default 10^8), on every core. Prints the counts and the mismatches
# (expected 0); exits 1 if there is any.
#   scripts/compare-at-scale.sh                  10^8 cases, seed 20240601
#   CASES=1000000000 SEED=7 scripts/compare-at-scale.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
build="$here/build-scale"

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAVLORA_BUILD_QT=OFF -DTAVLORA_BUILD_WIN32=OFF \
  -DTAVLORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target compare_at_scale >/dev/null
exec "$build/tests/hardening/compare_at_scale" --cases "${CASES:-100000000}" --threads "$jobs" \
  --seed "${SEED:-20240601}"

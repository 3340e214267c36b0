#!/usr/bin/env bash
# The engine's 18-digit conversion against std::to_chars on COUNT seeded
# doubles (default 10^8): every exponent, subnormals, exact ties, scores.
# Builds tools/check_digits.cpp in the default build (build/) and prints the
# mismatch count and the time per conversion of both.
#   scripts/check-digits.sh [COUNT] [SEED]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
[ -f build/CMakeCache.txt ] || cmake --preset default >/dev/null
cmake --build build -j "${JOBS:-4}" --target check_digits >/dev/null
time build/tests/check_digits "${1:-100000000}" "${2:-20261225}"

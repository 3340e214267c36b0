#!/usr/bin/env bash
# The engine on other processors: for each target (aarch64 and s390x, a
# big-endian one, by default) a static cross build of the engine, the CLI and
# the engine's tests with Debian's cross compilers (build-cross-<processor>/,
# GoogleTest built from /usr/src/googletest), its tests run under qemu-user
# through CTest, then tavlora-cli's batch mode on LINES generated lines per
# decimal mark (default 100000, both '.' and ',') under qemu, in both batch
# forms (--scores-only, every line through the engine, and the roster form,
# with its encoding and field rules), whose output must be byte-identical to
# the native build's. Prints the time of each part.
#   scripts/check-cross.sh                           both targets
#   scripts/check-cross.sh s390x-linux-gnu           one target
#   LINES=1000000 JOBS=2 scripts/check-cross.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
# shellcheck source=scripts/skips.sh
. "$here/scripts/skips.sh"
# The tests that cannot apply to another processor, by the reason they give:
# those that compare with the x87 format, and those that read a locale, which
# a static program of another C library does not load. Any other skip fails.
not_applicable='x87|this program cannot read it'

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
lines=${LINES:-100000}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(aarch64-linux-gnu s390x-linux-gnu)

say() { printf '\n== cross: %s\n' "$*"; }
seconds_since() { echo $(($(date +%s) - $1)); }
figures=()

# The native CLI is the reference; the default build makes it.
native_cli=build/cli/tavlora-cli
if [ ! -x "$native_cli" ]; then
  native_cli=build-cross-native/cli/tavlora-cli
  cmake -S . -B build-cross-native -DCMAKE_BUILD_TYPE=Release -DTAVLORA_BUILD_TESTS=OFF -DTAVLORA_BUILD_QT=OFF \
    -DTAVLORA_BUILD_WIN32=OFF -DTAVLORA_BUILD_WEB=OFF -DTAVLORA_BUILD_BENCH=OFF >/dev/null
  cmake --build build-cross-native -j "$jobs" --target tavlora-cli >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
forms=(scores-only roster)
form_options() { [ "$1" = roster ] || echo --scores-only; }
for mark in . ,; do
  tests/cross/batch_lines.py "$mark" "$lines" >"$work/lines$mark.txt"
  for form in "${forms[@]}"; do
    # shellcheck disable=SC2046  # one option or none
    "$native_cli" $(form_options "$form") --decimal-mark "$mark" --batch "$work/lines$mark.txt" \
      >"$work/native-$form$mark.txt" || [ $? -eq 1 ]
  done
done

for triple in "${targets[@]}"; do
  processor=${triple%%-*}
  build=build-cross-$processor
  say "$triple: build ($build)"
  start=$(date +%s)
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-linux-cross.cmake" \
    -DTAVLORA_CROSS_TRIPLE="$triple" -DCMAKE_BUILD_TYPE=Release -DTAVLORA_GTEST_SOURCE_DIR=/usr/src/googletest \
    -DTAVLORA_BUILD_QT=OFF -DTAVLORA_BUILD_WIN32=OFF -DTAVLORA_BUILD_BENCH=OFF >/dev/null
  # The log only on failure: static linking warns about gtest's unused
  # streaming listener on every test program.
  cmake --build "$build" -j "$jobs" >"$build/build.log" 2>&1 || { tail -n 60 "$build/build.log" >&2; exit 1; }
  build_seconds=$(seconds_since "$start")

  say "$triple: tests under qemu-$processor"
  start=$(date +%s)
  ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 1800 --no-tests=error \
    --output-junit "$here/$build/ctest-results.xml" >"$build/ctest.log" 2>&1 ||
    { cat "$build/ctest.log" >&2; exit 1; }
  test_seconds=$(seconds_since "$start")
  grep -E 'tests passed' "$build/ctest.log"
  /usr/bin/python3 scripts/skipped_tests.py "$build/ctest-results.xml" --not-applicable "$not_applicable"
  tests_run=$(ctest --test-dir "$build" -N | sed -n 's/^Total Tests: //p')

  say "$triple: tavlora-cli --batch under qemu-$processor, $lines lines per mark"
  start=$(date +%s)
  emulator=$(sed -n 's/^TAVLORA_QEMU:FILEPATH=//p' "$build/CMakeCache.txt")
  for mark in . ,; do
    for form in "${forms[@]}"; do
      # shellcheck disable=SC2046  # one option or none
      "$emulator" "$build/cli/tavlora-cli" $(form_options "$form") --decimal-mark "$mark" --batch "$work/lines$mark.txt" \
        >"$work/$processor-$form$mark.txt" || [ $? -eq 1 ]
      if ! cmp -s "$work/native-$form$mark.txt" "$work/$processor-$form$mark.txt"; then
        echo "$triple: the $form batch output with mark '$mark' differs from the native build's:" >&2
        diff <(paste "$work/lines$mark.txt" "$work/native-$form$mark.txt") \
          <(paste "$work/lines$mark.txt" "$work/$processor-$form$mark.txt") | head -n 20 >&2
        exit 1
      fi
    done
  done
  batch_seconds=$(seconds_since "$start")
  echo "identical: $((2 * lines)) lines in both forms, $(sha256sum <"$work/native-scores-only,.txt" | cut -c1-16)… (--scores-only, mark ',')"
  figures+=("$(printf '%-18s build %4d s, %s tests %4d s, batch of %d lines %4d s' "$triple" \
    "$build_seconds" "$tests_run" "$test_seconds" "$((2 * lines))" "$batch_seconds")")
done

say "all targets passed"
printf '%s\n' "${figures[@]}"

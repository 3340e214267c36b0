#!/usr/bin/env bash
# The hardening checks, run by `scripts/setup.sh test` after the ordinary tests:
#   asan      build engine, CLI and tests with AddressSanitizer and
#             UndefinedBehaviorSanitizer (preset "asan", build-asan/) and run
#             every test there; any sanitizer report fails the test it is in
#   fastmath  build engine, CLI and tests with -O2 -ffast-math (preset
#             "fastmath", build-fastmath/) and run those tests: the texts must
#             not depend on such flags
#   tidy      clang-tidy (.clang-tidy) over engine/, platform/, batch_line/,
#             cli/, ui/design/, ui/shell/ and web/src/, through
#             build-asan/compile_commands.json, and over ui/qt/ through the
#             default build's (build/, which has the Qt window); its naming
#             check alone over tests/, tools/, bench/, fuzz/ and the Windows
#             sources; clang-format's layout (.clang-format) over all C++;
#             any finding fails
#   cppcheck  cppcheck over the same sources (.cppcheck-suppressions)
#   fuzz      build the libFuzzer targets (preset "fuzz", build-fuzz/) and run
#             each, at most JOBS at a time, for FUZZ_SECONDS (default 60)
#             from the seeds in fuzz/corpus/<target>/, with inputs up to
#             FUZZ_MAX_LEN bytes (16384) and FUZZ_RSS_MB of memory each
#             (1536); a broken property, a crash or the memory limit fails
#
#   scripts/check-hardening.sh                      every step
#   scripts/check-hardening.sh fuzz                 the named steps only
#   FUZZ_SECONDS=3600 scripts/check-hardening.sh fuzz   a long fuzzing run
#
# Inputs that a fuzzer found new go to build-fuzz/corpus/<target>/ (kept
# between runs, not committed); a crashing input is written to
# build-fuzz/artifacts/<target>/ and its path printed.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
# shellcheck source=scripts/skips.sh
. "$here/scripts/skips.sh"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
fuzz_seconds=${FUZZ_SECONDS:-60}
# Inputs up to 16 KiB reach the long texts (thousands of digits around the
# parser's -5120 rule); libFuzzer's own default stops at 4 KiB.
fuzz_max_len=${FUZZ_MAX_LEN:-16384}
# Per fuzzer, ASan included: JOBS of them with the build beside them fit a
# 2-core, 24 GB machine many times over (they use a few hundred MB).
fuzz_rss_mb=${FUZZ_RSS_MB:-1536}
steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=(asan fastmath tidy cppcheck fuzz)

# The sanitizers' options, set once: the "asan" test preset's environment
# (one report anywhere, a child process included, fails the run). The tests
# get them through the preset, the fuzzers here; a variable already set wins.
preset_environment() {
  /usr/bin/python3 -c 'import json, sys
presets = json.load(open(sys.argv[1]))["testPresets"]
print(next(p for p in presets if p["name"] == sys.argv[2])["environment"][sys.argv[3]])' \
    "$here/CMakePresets.json" "$1" "$2"
}

say() { printf '\n== hardening: %s\n' "$*"; }

own_sources_regex="^$here/(engine|platform|batch_line|cli|ui/design|ui/shell|web/src)/"

step_fastmath() {
  say "-O2 -ffast-math build and tests (build-fastmath)"
  cmake --preset fastmath >/dev/null
  cmake --build build-fastmath -j "$jobs"
  ctest_without_skips build-fastmath -- --preset fastmath -j "$jobs" --timeout 900
}

configure_asan() {
  # Always: a tree whose directories changed since the last configure needs it
  # before its new targets can be built.
  cmake --preset asan >/dev/null
}

step_asan() {
  say "ASan + UBSan build and tests (build-asan)"
  cmake --preset asan >/dev/null
  cmake --build build-asan -j "$jobs"
  ctest_without_skips build-asan -- --preset asan -j "$jobs" --timeout 900
}

step_tidy() {
  say "clang-tidy over engine/, platform/, batch_line/, cli/, ui/design/, ui/shell/, web/src/ and ui/qt/"
  configure_asan
  # Generated headers (the version header and the like) must exist first.
  cmake --build build-asan -j "$jobs" --target tavlora_engine tavlora_platform tavlora_batch_line tavlora_cli_core tavlora_window_design tavlora_web_page >/dev/null
  run-clang-tidy -quiet -p build-asan -j "$jobs" "$own_sources_regex" >build-asan/clang-tidy.log 2>&1 ||
    tidy_failed build-asan/clang-tidy.log
  # The Qt window through the compile database of a build that has it (the
  # default one), its moc files generated first.
  if [ ! -f build/compile_commands.json ]; then cmake --preset default >/dev/null; fi
  cmake --build build -j "$jobs" --target tavlora_qt_ui >/dev/null
  run-clang-tidy -quiet -p build -j "$jobs" "^$here/ui/qt/" >build/clang-tidy-qt.log 2>&1 ||
    tidy_failed build/clang-tidy-qt.log
  naming_everywhere
  layout_check
  echo "clang-tidy: clean"
}

# The naming convention (.clang-tidy's readability-identifier-naming) over the
# code the full check leaves out: tests/, tools/ and bench/ through the
# default build's compile database (the Qt Test classes' generated moc files
# first; tests/qt/.clang-tidy keeps the names that Qt Test itself calls),
# fuzz/ through the fuzz build's, and the Windows sources through the Win32
# sub-build's database, parsed by clang for the mingw-w64 target with that
# compiler's C++ headers.
naming_everywhere() {
  local naming='-*,readability-identifier-naming' moc=() source
  for source in tests/qt/*_qt_test.cpp; do moc+=("$(basename "$source" .cpp)_autogen"); done
  cmake --build build -j "$jobs" --target "${moc[@]}" >/dev/null
  run-clang-tidy -quiet -p build -j "$jobs" -checks="$naming" -header-filter="^$here/(tests|tools|bench)/" \
    "^$here/(tests|tools|bench)/" >build/clang-tidy-naming.log 2>&1 || tidy_failed build/clang-tidy-naming.log
  cmake --preset fuzz >/dev/null
  run-clang-tidy -quiet -p build-fuzz -j "$jobs" -checks="$naming" -header-filter="^$here/fuzz/" "^$here/fuzz/" \
    >build-fuzz/clang-tidy-naming.log 2>&1 || tidy_failed build-fuzz/clang-tidy-naming.log
  cmake --build build -j "$jobs" --target tavlora_win32_cross >/dev/null
  local gxx=(x86_64-w64-mingw32-g++-posix) extra=(-extra-arg-before=--target=x86_64-w64-mingw32)
  command -v "${gxx[0]}" >/dev/null || gxx=(x86_64-w64-mingw32-g++)
  # The C++ library's and the C library's headers; not gcc's own intrinsics
  # (clang brings its own).
  while read -r dir; do
    case "$dir" in */include-fixed | */x86_64-w64-mingw32/1[0-9]*/include) ;; *) extra+=("-extra-arg=-isystem$dir") ;; esac
  done < <(echo | "${gxx[@]}" -x c++ -E -v - 2>&1 | sed -n '/#include <...> search starts here/,/End of search/p' |
    sed -n 's/^ //p')
  run-clang-tidy -quiet -p build/win32 -j "$jobs" -checks="$naming" "${extra[@]}" \
    -header-filter="^$here/(ui/win32|tests/win32|platform)/" "^$here/(ui/win32|tests/win32|cli|engine|platform)/" \
    >build/clang-tidy-naming-win32.log 2>&1 || tidy_failed build/clang-tidy-naming-win32.log
}

# The tree's C++ keeps the layout of .clang-format.
layout_check() {
  local files
  mapfile -t files < <(find engine platform batch_line cli ui web/src tests fuzz bench tools -name '*.cpp' -o -name '*.h')
  clang-format --dry-run --Werror "${files[@]}" 2>build/clang-format.log || {
    grep -E '(error|warning):' build/clang-format.log | head -n 20 >&2
    echo "clang-format: files above differ from .clang-format's layout (clang-format -i FILE)" >&2
    exit 1
  }
}

tidy_failed() {
  sed 's/\x1b\[[0-9;]*m//g' "$1" | grep -E '(error|warning):' | sort -u >&2 || true
  echo "clang-tidy found problems (whole log: $1)" >&2
  exit 1
}

step_cppcheck() {
  say "cppcheck over engine/, platform/, batch_line/, cli/, ui/design/, ui/shell/, web/src/"
  mkdir -p build-asan/cppcheck
  # The files and include paths are those of the build; only the Linux
  # configuration is checked (the Windows files are the cross build's).
  cppcheck --enable=warning,style,performance,portability --std=c++20 --language=c++ \
    --inline-suppr --quiet -j "$jobs" --cppcheck-build-dir=build-asan/cppcheck --error-exitcode=1 \
    --suppressions-list=.cppcheck-suppressions -I engine -I platform -I batch_line -I cli -I ui/design -I ui/shell -I web/src \
    -D__linux__ -D__x86_64__ '-DTAVLORA_VERSION="0"' '-DTAVLORA_VERSION_SHORT="0"' engine platform batch_line cli ui/design ui/shell web/src
  echo "cppcheck: clean"
}

# One fuzzer run; its exit status goes to build-fuzz/fuzz_<name>.status.
run_fuzzer() {
  local target=$1 name=$2 status=0 lengths=()
  # The roster readers' faults live in long inputs (a record across the read
  # buffer, a quoted field at its limit): those start at full length rather
  # than growing to it slowly, as libFuzzer's length control would have them.
  case $name in delimited_records | batch_lines) lengths=(-len_control=0) ;; esac
  mkdir -p "build-fuzz/corpus/$name" "build-fuzz/artifacts/$name"
  "$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 -timeout=30 \
    -max_len="$fuzz_max_len" -rss_limit_mb="$fuzz_rss_mb" "${lengths[@]}" \
    -artifact_prefix="build-fuzz/artifacts/$name/" "build-fuzz/corpus/$name" "fuzz/corpus/$name" \
    >"build-fuzz/fuzz_$name.log" 2>&1 || status=$?
  echo "$status" >"build-fuzz/fuzz_$name.status"
}

step_fuzz() {
  say "libFuzzer targets, ${fuzz_seconds} s each, at most ${jobs} at a time, ${fuzz_rss_mb} MB each (build-fuzz)"
  cmake --preset fuzz >/dev/null
  cmake --build build-fuzz -j "$jobs"
  ASAN_OPTIONS=${ASAN_OPTIONS:-$(preset_environment asan ASAN_OPTIONS)}
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-$(preset_environment asan UBSAN_OPTIONS)}
  export ASAN_OPTIONS UBSAN_OPTIONS
  local names=() running=0 failed=0
  for target in build-fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    local name=${target##*/fuzz_}
    if [ "$running" -ge "$jobs" ]; then
      wait -n || true
      running=$((running - 1))
    fi
    rm -f "build-fuzz/fuzz_$name.status"
    run_fuzzer "$target" "$name" &
    running=$((running + 1))
    names+=("$name")
  done
  wait || true
  [ ${#names[@]} -gt 0 ] || { echo "no fuzz targets were built" >&2; return 1; }
  for name in "${names[@]}"; do
    local log="build-fuzz/fuzz_$name.log"
    if [ "$(cat "build-fuzz/fuzz_$name.status" 2>/dev/null)" = 0 ]; then
      printf '%-18s %12s runs, corpus %s inputs\n' "$name" \
        "$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")" \
        "$(find "build-fuzz/corpus/$name" -type f | wc -l)"
    else
      failed=1
      echo "fuzz_$name FAILED; its log, $log, ends:" >&2
      tail -n 40 "$log" >&2
    fi
  done
  return "$failed"
}

for step in "${steps[@]}"; do
  case "$step" in
    asan|fastmath|tidy|cppcheck|fuzz) "step_$step" ;;
    *) echo "usage: scripts/check-hardening.sh [asan|fastmath|tidy|cppcheck|fuzz]..." >&2; exit 2 ;;
  esac
done
say "all steps passed: ${steps[*]}"

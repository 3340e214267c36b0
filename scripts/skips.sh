# What a skip means for the scripts (sourced by setup.sh, check-cross.sh,
# check-hardening.sh and release.sh): a test or check that could not run here
# fails the run, so that a set-up that forgot a package cannot end green. A
# developer on a machine that lacks some tools (Wine, say) allows skips on
# purpose with TAVLORA_ALLOW_SKIPS=1: they are then listed and pass.

skips_allowed() { [ "${TAVLORA_ALLOW_SKIPS:-0}" = 1 ]; }

# A script's own check that cannot run: `skip_or_fail "lintian is not
# installed"` fails, or with skips allowed prints the reason and returns 1 so
# that the caller leaves the check out (`skip_or_fail ... || return 0`).
skip_or_fail() {
  if skips_allowed; then
    echo "SKIP: $* (allowed by TAVLORA_ALLOW_SKIPS=1)" >&2
    return 1
  fi
  echo "error: $*; install it (scripts/debian-packages.txt), or set TAVLORA_ALLOW_SKIPS=1 to skip on purpose" >&2
  exit 1
}

# `needs_program lintian "the package is not checked"`: true when the
# program is there; otherwise skip_or_fail with the consequence.
needs_program() {
  command -v "$1" >/dev/null 2>&1 || skip_or_fail "$1 is not installed: $2"
}

# CTest with the skip rule: `ctest_without_skips BUILD_DIR [--not-applicable
# REGEX] -- CTEST_ARGUMENTS...` runs ctest, lists any test that did not run
# and any part that BUILD_DIR's configure step left out for a missing tool
# (scripts/skipped_tests.py), and fails when ctest failed or anything was
# skipped. A skip whose reason matches REGEX is expected on that build and
# listed only.
ctest_without_skips() {
  local build=$1 not_applicable=() junit status=0
  shift
  if [ "${1:-}" = --not-applicable ]; then not_applicable=(--not-applicable "$2"); shift 2; fi
  [ "${1:-}" = -- ] && shift
  junit=$(cd "$build" && pwd)/ctest-results.xml
  rm -f "$junit"
  ctest --no-tests=error --output-junit "$junit" "$@" || status=$?
  if [ -f "$junit" ]; then
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/skipped_tests.py" "$junit" \
      --parts "$build/skipped-parts.txt" "${not_applicable[@]}" || [ "$status" -ne 0 ] || status=1
  fi
  return "$status"
}

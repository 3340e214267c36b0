#!/usr/bin/env bash
# Installs the Debian packages a command needs (the groups of
# scripts/debian-packages.txt), builds, and then either starts the calculator
# (`run`) or runs every test (`test`).
#   scripts/setup.sh run     [run] only: build and start the calculator window
#   scripts/setup.sh test    every group: build and run all tests with CTest
#                            (the web page's included); a skipped test fails
#                            the run unless TAVLORA_ALLOW_SKIPS=1
#   scripts/setup.sh web [PORT]  [run] and [web]: build the web page and serve
#                            it on http://127.0.0.1:PORT (default 8080)
# JOBS=N sets the build's and the tests' parallelism (default: every core).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/skips.sh
. "$here/scripts/skips.sh"
mode=${1:-}
case "$mode" in
  run|test|web) ;;
  *) echo "usage: scripts/setup.sh run|test|web [PORT]" >&2; exit 2 ;;
esac

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "scripts/setup.sh: installing needs root: run it as root, or install sudo and give this user its rights" >&2
    exit 1
  fi
}

# The packages of the named groups of debian-packages.txt, one a line.
packages_of_groups() {
  awk -v wanted=" $* " '
    { sub(/#.*/, ""); gsub(/[ \t]+/, "") }
    /^\[.*\]$/ { group = substr($0, 2, length($0) - 2); next }
    $0 != "" && index(wanted, " " group " ") { print }
  ' "$here/scripts/debian-packages.txt"
}

# The groups each command needs.
package_groups() {
  case "$1" in
    run) echo run ;;
    web) echo run web ;;
    test) echo run web test ;;
  esac
}

# The names that installed packages provide, one a line: a nodejs that
# bundles its own npm provides npm, and Debian's npm would conflict with it.
provided_names() {
  dpkg-query -W -f='${db:Status-Abbrev}|${Provides}\n' 2>/dev/null |
    awk -F'|' '$1 ~ /^ii/ { n = split($2, names, ","); for (i = 1; i <= n; i++) {
      sub(/\(.*/, "", names[i]); gsub(/[ \t]/, "", names[i]); if (names[i] != "") print names[i] } }'
}

# Another apt run (an unattended upgrade, another set-up) may hold the
# package locks: the set-up waits for them, up to 20 minutes, rather than fail
# at once. apt-get install waits by itself; apt-get update (apt 2.6) does not,
# so it is tried again while its error is the lists' lock.
wait_for_lock=(-o DPkg::Lock::Timeout=1200)
update_package_lists() {
  local errors waited=0 status
  errors=$(mktemp)
  while :; do
    status=0
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" update -q 2>"$errors" || status=$?
    if [ "$status" -eq 0 ] || ! grep -q 'Could not get lock' "$errors" || [ "$waited" -ge 1200 ]; then
      cat "$errors" >&2
      rm -f "$errors"
      return "$status"
    fi
    [ "$waited" -gt 0 ] || echo "Another apt run holds the package lists' lock; waiting for it..." >&2
    sleep 5
    waited=$((waited + 5))
  done
}

install_missing_packages() {
  local wanted provided missing=()
  # shellcheck disable=SC2046  # the group names are single words
  mapfile -t wanted < <(packages_of_groups $(package_groups "$mode"))
  provided=" $(provided_names | tr '\n' ' ') "
  for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' &&
       [[ "$provided" != *" $package "* ]]; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    update_package_lists
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# The tests check the decimal comma of the Turkish and German locales.
ensure_test_locales() {
  local wanted=(tr_TR de_DE) missing=0
  for name in "${wanted[@]}"; do
    locale -a 2>/dev/null | grep -qi "^${name}\.utf-\?8$" && continue
    missing=1
    as_root sed -i "s/^# *\(${name}.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${name}.UTF-8 UTF-8" /etc/locale.gen || echo "${name}.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  done
  if [ "$missing" -eq 1 ]; then as_root locale-gen; fi
}

install_missing_packages

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cd "$here"

if [ "$mode" = web ]; then
  "$here/scripts/web.sh" build
  exec "$here/scripts/web.sh" serve "${2:-8080}"
fi

if [ "$mode" = test ]; then
  ensure_test_locales
  cmake --preset default >/dev/null
  cmake --build "$here/build" -j "$jobs"
  ctest_without_skips "$here/build" -- --test-dir "$here/build" --output-on-failure -j "$jobs" --timeout 900
  "$here/scripts/check-cross.sh"         # aarch64 and s390x under qemu-user
  "$here/scripts/check-reproducible.sh"  # two release builds, bit for bit
  "$here/scripts/check-hardening.sh"     # sanitizers, -ffast-math, clang-tidy, cppcheck, fuzzing
else
  # Only the programs: no tests, benchmarks or Win32 cross-build, whose
  # packages `run` does not install.
  cmake --preset run >/dev/null
  cmake --build "$here/build-run" -j "$jobs"
  if [ -x "$here/build-run/ui/qt/tavlora" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$here/build-run/ui/qt/tavlora"
  fi
  echo "No display to open a window on; the calculator from the command line instead:" >&2
  exec "$here/build-run/cli/tavlora-cli" 40 30 60
fi

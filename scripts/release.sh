#!/usr/bin/env bash
# Builds every release artefact into one folder:
#   scripts/release.sh [DIR]     default DIR: out/release
# DIR then holds
#   tavlora_<version>_<arch>.deb     the Debian package (Qt window, tavlora-cli)
#   Tavlora-<version>-win64.zip      the portable Windows programs
#   Tavlora-<version>-web.zip        the web page, a folder for any static host,
#                                    whose download page (indir/) holds the two above
#   SHA256SUMS
# It builds in a Release tree of its own (build-release/, or $TAVLORA_RELEASE_BUILD),
# without tests and benchmarks, so it never disturbs a development build. The
# packages it needs are the ones scripts/setup.sh installs. The same commit
# gives byte-identical artefacts wherever and whenever it is built.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/skips.sh
. "$here/scripts/skips.sh"
out=${1:-$here/out/release}
build=${TAVLORA_RELEASE_BUILD:-$here/build-release}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# A reproducible build: the same commit gives the same bytes in any folder at
# any time. Every time stamp is the last commit's (SOURCE_DATE_EPOCH), the
# folders are mapped out of the programs (-ffile-prefix-map), the zip and the
# package get fixed times and orders, and mingw's linker writes no time stamp.
# scripts/check-reproducible.sh checks it.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct 2>/dev/null) ||
    { echo "release.sh: no git history to take the release time from; set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
export TZ=UTC LC_ALL=C.UTF-8
umask 022  # the artefacts' permissions do not follow the user's umask

# The compiler and linker flags are Debian's own (dpkg-buildflags, with every
# hardening feature). Debian 12's dpkg-buildflags has no stack-clash or
# control-flow protection yet; both are added where it leaves them out.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(cd "$here" && dpkg-buildflags --get CPPFLAGS)
cxxflags=$(cd "$here" && dpkg-buildflags --get CXXFLAGS)
ldflags=$(cd "$here" && dpkg-buildflags --get LDFLAGS)
for flag in -fstack-clash-protection -fcf-protection; do
  case " $cxxflags " in *" $flag "*) ;; *) cxxflags="$cxxflags $flag" ;; esac
done
# dpkg-buildflags maps the source folder (its working folder) to "."; a build
# folder outside it is mapped too.
case "$build/" in "$here"/*) ;; *) cxxflags="$cxxflags -ffile-prefix-map=$build=build" ;; esac

# The Windows sub-build has its own toolchain flags and does not see these.
cmake -S "$here" -B "$build" \
  -DCMAKE_BUILD_TYPE=Release \
  -DTAVLORA_BUILD_TESTS=OFF -DTAVLORA_BUILD_BENCH=OFF \
  -DTAVLORA_BUILD_QT=ON -DTAVLORA_BUILD_WIN32=ON -DTAVLORA_BUILD_WEB=OFF \
  "-DCMAKE_CXX_FLAGS=$cppflags $cxxflags" "-DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG" \
  "-DCMAKE_EXE_LINKER_FLAGS=$ldflags"
cmake --build "$build" -j "$jobs"

version=$(sed -n 's/^#define TAVLORA_VERSION "\(.*\)"$/\1/p' "$build/generated/tavlora_version.h")
[ -n "$version" ] || { echo "release.sh: no version in $build/generated/tavlora_version.h" >&2; exit 1; }
zip=$build/packaging/Tavlora-$version-win64.zip
[ -f "$zip" ] || { echo "release.sh: the build made no $zip (is mingw-w64 installed?)" >&2; exit 1; }

rm -rf "$build/cpack"
cpack --config "$build/CPackConfig.cmake" -B "$build/cpack"

mkdir -p "$out"
rm -f "$out"/tavlora_*.deb "$out"/Tavlora-*-win64.zip "$out"/Tavlora-*-web.zip "$out/SHA256SUMS"
cp "$build"/cpack/tavlora_"$version"_*.deb "$zip" "$out/"
# The web page in a build tree of its own, packed as it is served, with its
# download page holding the Debian package and the Windows zip just copied
# (and their SHA256SUMS). Not $build/web: the native tree keeps its web/src
# folder there.
web_build=$build/web-wasm
TAVLORA_WEB_BUILD=$web_build TAVLORA_WEB_DOWNLOADS=$out "$here/scripts/web.sh" build >/dev/null
TAVLORA_WEB_BUILD=$web_build "$here/scripts/web.sh" package "$out/Tavlora-$version-web.zip"
(cd "$out" && sha256sum tavlora_*.deb Tavlora-*-win64.zip Tavlora-*-web.zip >SHA256SUMS)

if needs_program lintian "the package is not linted"; then
  lintian --fail-on error "$out"/tavlora_*.deb
fi
# Debian's own check of the hardening of the packaged programs. Its control
# flow check wants the IBT/SHSTK note, which the linker keeps only when every
# object has it, and Debian 12's C library start files (Scrt1.o) have none;
# so that check is replaced by looking for the endbr64 markers that
# -fcf-protection puts at every indirect branch target of our code.
if needs_program hardening-check "the packaged programs' hardening is not checked"; then
  unpacked=$(mktemp -d)
  dpkg-deb -x "$out"/tavlora_*.deb "$unpacked"
  for program in "$unpacked"/usr/bin/*; do
    if ! hardening-check --nocfprotection "$program" ||
       ! objdump -d --no-show-raw-insn "$program" | grep -c endbr64 >/dev/null; then
      rm -rf "$unpacked"
      echo "release.sh: hardening-check failed on ${program##*/}" >&2
      exit 1
    fi
  done
  rm -rf "$unpacked"
fi
echo "Release $version in $out:"
ls -l "$out"

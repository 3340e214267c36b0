#!/usr/bin/env bash
# Builds every release artefact into one folder:
#   scripts/release.sh [DIR]     default DIR: out/release
# DIR then holds
#   tavlora_<version>_<arch>.deb     the Debian package (Qt window, tavlora-cli)
#   Tavlora-<version>-win64.zip      the portable Windows programs
#   Tavlora-<version>-web.zip        the web page, a folder for any static host
#   SHA256SUMS
# It builds in a Release tree of its own (build-release/, or $TAVLORA_RELEASE_BUILD),
# without tests and benchmarks, so it never disturbs a development build. The
# packages it needs are the ones scripts/setup.sh installs.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$here/out/release}
build=${TAVLORA_RELEASE_BUILD:-$here/build-release}
jobs=$(nproc 2>/dev/null || echo 2)

# Debian's hardening flags for the Linux programs (the Windows sub-build has
# its own toolchain flags and does not see these).
cmake -S "$here" -B "$build" \
  -DCMAKE_BUILD_TYPE=Release \
  -DTAVLORA_BUILD_TESTS=OFF -DTAVLORA_BUILD_BENCH=OFF \
  -DTAVLORA_BUILD_QT=ON -DTAVLORA_BUILD_WIN32=ON -DTAVLORA_BUILD_WEB=OFF \
  "-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
  "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now"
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
# The web page in a build tree of its own, packed as it is served.
TAVLORA_WEB_BUILD=$build/web "$here/scripts/web.sh" build >/dev/null
TAVLORA_WEB_BUILD=$build/web "$here/scripts/web.sh" package "$out/Tavlora-$version-web.zip"
(cd "$out" && sha256sum tavlora_*.deb Tavlora-*-win64.zip Tavlora-*-web.zip >SHA256SUMS)

if command -v lintian >/dev/null; then
  lintian --fail-on error "$out"/tavlora_*.deb
fi
echo "Release $version in $out:"
ls -l "$out"

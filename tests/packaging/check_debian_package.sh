#!/usr/bin/env bash
# Builds the Debian package from the build tree with cpack, then checks it the
# way a user and the archive tools see it: its metadata and file list, the
# dependencies dpkg-shlibdeps computed, lintian, the desktop entry and the
# AppStream metadata as installed, the manual page against --help, and the
# packaged tavlora-cli run from an unpacked copy.
#   check_debian_package.sh BUILD_DIR SOURCE_DIR VERSION BUILT_CLI WINDOW_BUILT
set -uo pipefail

build=$1 source=$2 version=$3 built_cli=$4 window_built=$5
app_id=org.tavlora.Tavlora

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
need() { command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed"; exit 77; }; }
need dpkg-deb
need dpkg-shlibdeps
need desktop-file-validate
need appstreamcli
need file
need man
need lintian

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- Build ------------------------------------------------------------------
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
shopt -s nullglob
debs=("$work"/out/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "FAIL: expected one .deb, cpack made ${#debs[@]}: ${debs[*]}"
  exit 1
fi
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "tavlora_${version}_${arch}.deb" ] ||
  fail "package file is named $(basename "$deb"), not tavlora_${version}_${arch}.deb"

# --- Metadata ---------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
while IFS='|' read -r name expected; do
  actual=$(field "$name")
  [ "$actual" = "$expected" ] || fail "control field $name is '$actual', expected '$expected'"
done <<EOF
Package|tavlora
Version|$version
Architecture|$arch
Section|education
Priority|optional
EOF
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
description=$(field Description)
[[ $description == *"puan hesaplayıcı"* ]] || fail "the description has no Turkish summary: $description"

# Depends must come from dpkg-shlibdeps: every library the binaries link is
# there with the lowest version its symbols need, "pkg (>= x)".
depends=$(field Depends)
echo "Depends: $depends"
required=(libc6 libstdc++6)
[ "$window_built" = 1 ] && required+=(libqt6core6 libqt6gui6 libqt6widgets6)
for package in "${required[@]}"; do
  [[ ", $depends," =~ ,\ "$package"\ \(\>=\ [^\)]+\), ]] ||
    fail "Depends lacks a computed '$package (>= ...)': $depends"
done
# Qt's translations, which the window loads for the user's locale.
if [ "$window_built" = 1 ]; then
  [[ ", $depends," == *", qt6-translations-l10n,"* ]] || fail "Depends lacks qt6-translations-l10n: $depends"
fi

# --- Files ------------------------------------------------------------------
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's#^\./#/#' | sort >"$work/list"
expected_files=(
  /usr/bin/tavlora-cli
  /usr/share/applications/$app_id.desktop
  /usr/share/metainfo/$app_id.metainfo.xml
  /usr/share/icons/hicolor/scalable/apps/$app_id.svg
  /usr/share/man/man1/tavlora-cli.1.gz
  /usr/share/man/tr/man1/tavlora-cli.1.gz
  /usr/share/man/man1/tavlora.1.gz
  /usr/share/doc/tavlora/copyright
  /usr/share/doc/tavlora/changelog.gz
)
for size in 16 32 48 64 128; do
  expected_files+=("/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
[ "$window_built" = 1 ] && expected_files+=(/usr/bin/tavlora)
for path in "${expected_files[@]}"; do
  grep -qxF "$path" "$work/list" || fail "the package lacks $path"
done
grep -v '^/usr/' "$work/list" | grep -v '^/$' | sed 's/^/outside \/usr: /' | grep . && fail "files outside /usr"

dpkg-deb -x "$deb" "$work/root"
root=$work/root

# Every PNG is as large as the theme directory it sits in says.
for size in 16 32 48 64 128; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -f "$png" ] || continue
  file -b "$png" | grep -q "PNG image data, $size x $size," || fail "$png is $(file -b "$png")"
done

# The programs: stripped, no run-time search path into the build tree, and
# every library they need present on this system.
programs=("$root/usr/bin/tavlora-cli")
[ "$window_built" = 1 ] && programs+=("$root/usr/bin/tavlora")
for program in "${programs[@]}"; do
  [ -f "$program" ] || continue
  file -b "$program" | grep -q 'ELF.*, stripped' || fail "$program is not stripped: $(file -b "$program")"
  if readelf -d "$program" | grep -E 'RPATH|RUNPATH'; then fail "$program has a run-time search path"; fi
  if ldd "$program" | grep 'not found'; then fail "$program needs a library that is not installed"; fi
done

# The changelog's newest entry is the package's version.
top_entry=$(gzip -dc "$root/usr/share/doc/tavlora/changelog.gz" | head -n 1)
[[ $top_entry == "tavlora ($version) "* ]] || fail "changelog starts with '$top_entry', not version $version"

# --- Desktop entry and AppStream metadata, as installed ------------------------
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the desktop entry's icon '$icon' is not in the package"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
if [ "$window_built" = 1 ]; then
  [ -x "$root/usr/bin/$exec_name" ] || fail "the desktop entry runs '$exec_name', which the package lacks"
fi
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
grep -q '<summary xml:lang="tr">' "$metainfo" || fail "the metainfo has no Turkish summary"
# AppStream needs a web URL; the picture behind it is the one in the tree.
screenshot=$(sed -n 's#.*<image[^>]*>[^<]*/\(docs/[^<]*\)</image>.*#\1#p' "$metainfo")
[ -n "$screenshot" ] || fail "the metainfo has no screenshot under docs/"

# --- Manual pages (English, and Turkish for a Turkish locale) ----------------------
cli=$root/usr/bin/tavlora-cli
for page in "$root/usr/share/man/man1/tavlora-cli.1.gz" "$root/usr/share/man/tr/man1/tavlora-cli.1.gz"; do
  [ -f "$page" ] || { fail "the package has no $page"; continue; }
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page renders with warnings: $warnings"
  # Every option --help names (in either language) is documented. The page
  # is read once: a grep -q that stops early would break a pipe under pipefail.
  page_text=$(gzip -dc "$page" | sed 's/\\-/-/g')
  for option in $({ "$cli" --help; LC_ALL=tr_TR.UTF-8 "$cli" --help; } | grep -oE -- '(^|[][ |,])--?[a-z][a-z-]*' | sed 's/^[][ |,]//' | sort -u); do
    grep -qF -- "$option" <<<"$page_text" || fail "$page does not document $option"
  done
done
grep -q '^\.SH SEÇENEKLER' <<<"$(gzip -dc "$root/usr/share/man/tr/man1/tavlora-cli.1.gz")" ||
  fail "the Turkish manual page is not in Turkish"

# --- The packaged tavlora-cli runs ------------------------------------------------
[ "$("$cli" --version)" = "tavlora-cli $version" ] || fail "--version says '$("$cli" --version)'"

# A known case: all nets zero (the same row as in the engine's calculation tests).
expected_zero=$'Sayısal Puan:    15.520\nSözel Puan:      -0.960\nEşit Ağırlık P.: 7.813'
actual_zero=$("$cli" --decimal-mark . 0 0 0)
[ "$actual_zero" = "$expected_zero" ] || fail "tavlora-cli 0 0 0 printed:"$'\n'"$actual_zero"

# A batch with good and bad lines: the packaged program answers exactly as
# the one in the build tree, with the same exit status.
printf '40\t30\t60\n12,5\t0\t45\n-10\t80\t0,25\nabc\t1\t2\n1\t2\n1e4000\t0\t0\n' >"$work/nets.tsv"
"$cli" --decimal-mark , --batch "$work/nets.tsv" >"$work/packaged.tsv"
packaged_status=$?
"$built_cli" --decimal-mark , --batch "$work/nets.tsv" >"$work/built.tsv"
built_status=$?
cmp -s "$work/packaged.tsv" "$work/built.tsv" || fail "packaged and built tavlora-cli differ on a batch"
[ "$packaged_status" = "$built_status" ] || fail "exit status $packaged_status, the built program gives $built_status"
[ "$(wc -l <"$work/packaged.tsv")" = 6 ] || fail "the batch of 6 lines gave $(wc -l <"$work/packaged.tsv") lines"

# --- lintian --------------------------------------------------------------------
# Running as root only earns a notice; errors are what fail the package.
lintian --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges' | tee "$work/lintian.log"
[ "${PIPESTATUS[0]}" = 0 ] || fail "lintian reports errors"

[ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "OK: $(basename "$deb") ($(stat -c %s "$deb") bytes)"

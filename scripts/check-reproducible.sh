#!/usr/bin/env bash
# Proves that a release rebuilds bit for bit: clones the current commit twice,
# into folders of different names and lengths, and runs scripts/release.sh in
# each, one after the other (so at different times) and with different umasks
# and time zones. Every artefact of the two output folders (the .deb, the
# Windows zip, the web zip where there is one, SHA256SUMS: whatever release.sh
# writes) must have the same SHA-256, and so must every file inside each zip
# and each .deb. On a difference, diffoscope shows where the two differ. Then
# the web zip's download page must hold the release's own Debian package and
# Windows zip, with their sums.
#   scripts/check-reproducible.sh              builds, compares, prints the sums
#   KEEP=1 scripts/check-reproducible.sh       keeps the two trees for a look
# Only committed work is built: it is what a release is made from.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
commit=$(git -C "$here" rev-parse HEAD)
[ -z "$(git -C "$here" status --porcelain --untracked-files=no)" ] ||
  echo "check-reproducible: uncommitted changes are not part of the check; it builds $commit" >&2

work=$(mktemp -d "${TMPDIR:-/tmp}/tavlora-reproducible.XXXXXX")
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

say() { printf '\n== reproducible: %s\n' "$*"; }

# release_in FOLDER UMASK TZ: a fresh clone of the commit, and its release.
release_in() {
  local tree=$work/$1 start
  start=$(date +%s)
  git clone -q --no-checkout "$here" "$tree"
  git -C "$tree" checkout -q --detach "$commit"
  if ! (cd "$tree" && umask "$2" && TZ=$3 JOBS=$jobs scripts/release.sh "$tree/out") >"$work/$1.log" 2>&1; then
    tail -n 40 "$work/$1.log" >&2
    echo "check-reproducible: release.sh failed in $tree (log: $work/$1.log)" >&2
    exit 1
  fi
  echo "$1: release built in $(($(date +%s) - start)) s"
}

# The files under DIR as "sha256  path" lines, sorted by path.
sums_of() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum); }

# Unpacks every zip and .deb of OUT into OUT.unpacked/<name>/.
unpack_all() {
  local out=$1 artefact name
  for artefact in "$out"/*; do
    name=${artefact##*/}
    case "$name" in
      *.zip) mkdir -p "$out.unpacked/$name" && (cd "$out.unpacked/$name" && cmake -E tar xf "$artefact") ;;
      *.deb) mkdir -p "$out.unpacked/$name" && dpkg-deb -x "$artefact" "$out.unpacked/$name" ;;
    esac
  done
}

say "building $commit twice"
release_in a 022 UTC
sleep 2  # a later second for anything that would take the clock
release_in second-tree-with-a-longer-name 002 Asia/Istanbul

first=$work/a/out
second=$work/second-tree-with-a-longer-name/out
say "comparing the artefacts"
unpack_all "$first"
unpack_all "$second"
status=0
for part in "" .unpacked; do
  if ! diff <(sums_of "$first$part") <(sums_of "$second$part") >"$work/differences$part.txt"; then
    status=1
    echo "differences in $first$part and $second$part:" >&2
    cat "$work/differences$part.txt" >&2
  fi
done
if [ "$status" -ne 0 ]; then
  if command -v diffoscope >/dev/null; then
    for artefact in "$first"/*; do
      other=$second/${artefact##*/}
      [ -f "$other" ] && ! cmp -s "$artefact" "$other" || continue
      diffoscope --text "$work/diffoscope-${artefact##*/}.txt" "$artefact" "$other" >/dev/null 2>&1 || true
      echo "diffoscope on ${artefact##*/} (whole report: $work/diffoscope-${artefact##*/}.txt):" >&2
      head -n 60 "$work/diffoscope-${artefact##*/}.txt" >&2
    done
  fi
  trap - EXIT
  echo "check-reproducible: the two builds differ; both trees are kept in $work" >&2
  exit 1
fi
echo "identical: $(find "$first" -type f | wc -l) artefacts and the $(find "$first.unpacked" -type f | wc -l) files inside the zips and packages"

# The web zip's download page offers the release's own programs: the same
# bytes as the artefacts beside the zip, listed by its SHA256SUMS as the
# release's SHA256SUMS lists them (less the web zip, which holds it).
say "checking the web zip's download page"
downloads=$(find "$first.unpacked" -path '*-web.zip/*/indir' -type d)
[ -n "$downloads" ] && [ -f "$downloads/index.html" ] ||
  { echo "check-reproducible: the web zip holds no download page (indir/index.html)" >&2; exit 1; }
for artefact in "$first"/tavlora_*.deb "$first"/Tavlora-*-win64.zip; do
  name=${artefact##*/}
  cmp -s "$artefact" "$downloads/$name" ||
    { echo "check-reproducible: the download page's $name is not the release's" >&2; exit 1; }
  grep -q "href=\"$name\"" "$downloads/index.html" ||
    { echo "check-reproducible: the download page does not link $name" >&2; exit 1; }
done
if ! diff <(grep -v -- '-web\.zip$' "$first/SHA256SUMS") "$downloads/SHA256SUMS" >&2; then
  echo "check-reproducible: the download page's SHA256SUMS is not the release's" >&2
  exit 1
fi
echo "the download page holds the release's $(wc -l <"$downloads/SHA256SUMS") programs and their sums"
(cd "$first" && sha256sum -- *)
(cd "$first" && find . -type f ! -name SHA256SUMS -printf '%f %s bytes\n')
for program in "$first".unpacked/*.deb/usr/bin/* "$first".unpacked/*.zip/*/*.exe; do
  [ -f "$program" ] && printf '%s: %s bytes\n' "${program##*/}" "$(stat -c %s "$program")"
done

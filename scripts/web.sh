#!/usr/bin/env bash
# The web page: the engine compiled to WebAssembly and the static site around it.
#   scripts/web.sh build             builds the site into build-web/site
#   scripts/web.sh serve [PORT]      serves build-web/site on http://127.0.0.1:PORT
#                                    (default 8080) until interrupted
#   scripts/web.sh package ZIP       packs build-web/site into ZIP (deterministic)
# The build tree is build-web/, or $TAVLORA_WEB_BUILD. With
# $TAVLORA_WEB_DOWNLOADS, a folder holding a release's Debian package and
# Windows zip, the site's download page offers them. It needs emscripten,
# node-acorn and rsvg-convert (scripts/setup.sh web installs them).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TAVLORA_WEB_BUILD:-$here/build-web}
site=$build/site
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# Emscripten's JavaScript tools need Debian's acorn module, which a node that
# is not Debian's own does not find by itself (cmake/NodeModules.cmake).
node_modules=$(cmake -P "$here/cmake/NodeModules.cmake")
[ -z "$node_modules" ] || export NODE_PATH=$node_modules${NODE_PATH:+:$NODE_PATH}

need_site() {
  [ -f "$site/index.html" ] || { echo "web.sh: no site in $site; run scripts/web.sh build first" >&2; exit 1; }
}

case ${1:-} in
  build)
    command -v emcmake >/dev/null || { echo "web.sh: emcmake not found (Debian package emscripten)" >&2; exit 1; }
    emcmake cmake -S "$here/web" -B "$build" -DCMAKE_BUILD_TYPE=Release \
      "-DTAVLORA_WEB_DOWNLOADS=${TAVLORA_WEB_DOWNLOADS:-}" >/dev/null
    cmake --build "$build" -j "$jobs"
    echo "Site built in $site"
    ;;
  serve)
    need_site
    exec python3 "$here/web/tools/serve.py" "$site" "${2:-8080}"
    ;;
  package)
    [ -n "${2:-}" ] || { echo "usage: scripts/web.sh package ZIP" >&2; exit 2; }
    need_site
    zip=$2
    exec python3 "$here/web/tools/pack-site.py" "$site" "$zip" "$(basename "$zip" .zip)"
    ;;
  *)
    echo "usage: scripts/web.sh build | serve [PORT] | package ZIP" >&2
    exit 2
    ;;
esac

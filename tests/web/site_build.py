"""Other builds of the site, made by the project's own site builder
(web/tools/build-site.mjs) from the pieces the web build leaves beside the
site it built (page-texts.js, the engine, the rendered icons): a version with
changed sources, to publish as an update, or the release's site with its
download page. And publishing: a build copied into the folder being served,
every file with one given time, as a zip unpacks them.
"""
import os
import re
import shutil
import subprocess
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]
BUILDER = REPOSITORY / "web" / "tools" / "build-site.mjs"


def node_environment():
    """The environment with Debian's node modules (acorn, which the builder
    uses) on NODE_PATH, as scripts/web.sh sets it: a node that is not
    Debian's own does not find them by itself."""
    found = subprocess.run(["cmake", "-P", str(REPOSITORY / "cmake" / "NodeModules.cmake")],
                           capture_output=True, text=True, check=True).stdout.strip()
    env = dict(os.environ)
    if found:
        env["NODE_PATH"] = os.pathsep.join(filter(None, [found, env.get("NODE_PATH")]))
    return env


def cache_name(site):
    """The name of the cache the site's service worker keeps its files in."""
    return re.search(r"'(tavlora-\d+\.\d+\.\d+-[0-9a-f]{16})'", (Path(site) / "sw.js").read_text()).group(1)


def version(site):
    """The version the site was built for, from its service worker's cache name."""
    return re.fullmatch(r"tavlora-(\d+\.\d+\.\d+)-[0-9a-f]{16}", cache_name(site)).group(1)


def build(site, out, sources=None, downloads=None):
    """Builds into `out` what built `site`, from `sources` (default web/site),
    with the download page listing the programs in `downloads` if given."""
    pieces = Path(site).resolve().parent
    node = shutil.which("node") or shutil.which("nodejs")
    if node is None:
        raise RuntimeError("node is not installed")
    command = [node, str(BUILDER), "--page-texts", str(pieces / "page-texts.js"),
               "--sources", str(sources or REPOSITORY / "web" / "site"), "--engine", str(pieces),
               "--icons", str(pieces / "icons"), "--svg", str(REPOSITORY / "ui" / "icons" / "tavlora.svg"),
               "--version", version(site), "--out", str(out)]
    if downloads is not None:
        command += ["--downloads", str(downloads)]
    subprocess.run(command, check=True, env=node_environment())
    return Path(out)


def sources_copy(into):
    """A copy of web/site to change, in the folder `into`."""
    return Path(shutil.copytree(REPOSITORY / "web" / "site", Path(into) / "sources"))


def publish(build_dir, live, mtime):
    """Replaces what `live` holds with `build_dir`, every file dated `mtime`."""
    shutil.rmtree(live, ignore_errors=True)
    shutil.copytree(build_dir, live)
    for path in Path(live).rglob("*"):
        os.utime(path, (mtime, mtime))

#!/usr/bin/env python3
"""Packs the built site into a zip whose bytes depend only on the files.

    python3 web/tools/pack-site.py SITE_DIR ZIP FOLDER

Every file of SITE_DIR goes under FOLDER/ in the zip, written as every
release zip is (packaging/deterministic_zip.py: sorted, fixed times and
permissions), so the same site always gives the same zip.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "packaging"))
from deterministic_zip import write_zip  # noqa: E402


def main(argv):
    if len(argv) != 4:
        print("usage: pack-site.py SITE_DIR ZIP FOLDER", file=sys.stderr)
        return 2
    site, output, folder = Path(argv[1]), Path(argv[2]), argv[3]
    files = sorted(path for path in site.rglob("*") if path.is_file())
    if not any(path.name == "index.html" for path in files):
        print(f"pack-site.py: {site} holds no built site (no index.html)", file=sys.stderr)
        return 1
    output.parent.mkdir(parents=True, exist_ok=True)
    write_zip(output, [(f"{folder}/{path.relative_to(site).as_posix()}", path) for path in files])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

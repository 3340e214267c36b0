#!/usr/bin/env python3
"""Packs the built site into a zip whose bytes depend only on the files.

    python3 web/tools/pack-site.py SITE_DIR ZIP FOLDER

Every file of SITE_DIR goes under FOLDER/ in the zip, in sorted order, with a
fixed time (SOURCE_DATE_EPOCH when set, else 1980-01-01) and fixed permissions,
so the same site always gives the same zip.
"""
import os
import sys
import time
import zipfile
from pathlib import Path


def fixed_time():
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch:
        return (1980, 1, 1, 0, 0, 0)
    return time.gmtime(max(int(epoch), 315532800))[:6]  # the zip format starts at 1980


def main(argv):
    if len(argv) != 4:
        print("usage: pack-site.py SITE_DIR ZIP FOLDER", file=sys.stderr)
        return 2
    site, output, folder = Path(argv[1]), Path(argv[2]), argv[3]
    files = sorted(path for path in site.rglob("*") if path.is_file())
    if not any(path.name == "index.html" for path in files):
        print(f"pack-site.py: {site} holds no built site (no index.html)", file=sys.stderr)
        return 1
    stamp = fixed_time()
    output.parent.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(output, "w") as archive:
        for path in files:
            entry = zipfile.ZipInfo(f"{folder}/{path.relative_to(site).as_posix()}", stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3  # Unix, so the permissions below are read
            entry.external_attr = 0o100644 << 16
            archive.writestr(entry, path.read_bytes(), compresslevel=9)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

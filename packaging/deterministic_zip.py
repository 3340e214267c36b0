#!/usr/bin/python3
"""Writes a zip whose bytes depend only on the files' names and contents:
entries sorted by name, every one with the same time (SOURCE_DATE_EPOCH, or
1980-01-01 without it), permissions 0644 or 0755 by the executable bit, and
no extra fields (no access or change times, no owner).

  deterministic_zip.py OUTPUT.zip BASE_DIR FILE...   (FILE relative to BASE_DIR)

Other tools import write_zip(output, entries) with (name in the zip, path)
pairs.
"""
import os
import sys
import time
import zipfile


def fixed_date_time():
    # A zip holds no time before 1980.
    epoch = max(int(os.environ.get("SOURCE_DATE_EPOCH", "315532800")), 315532800)
    return time.gmtime(epoch)[:6]


def write_zip(output, entries):
    date_time = fixed_date_time()
    with zipfile.ZipFile(output, "w") as archive:
        for name, path in sorted(entries):
            entry = zipfile.ZipInfo(name, date_time)
            entry.create_system = 3  # Unix, so the permissions below count
            mode = 0o755 if os.stat(path).st_mode & 0o100 else 0o644
            entry.external_attr = (0o100000 | mode) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    output, base = sys.argv[1], sys.argv[2]
    write_zip(output, [(name, os.path.join(base, name)) for name in sys.argv[3:]])


if __name__ == "__main__":
    main()

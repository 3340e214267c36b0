"""The web zip of a release: every file of the built site under one folder,
in sorted order with fixed times and permissions, and the same bytes each
time it is packed (web/tools/pack-site.py, as scripts/web.sh package runs it).
Run: python3 package_test.py SITE_DIR
"""
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
PACK = HERE.parent.parent / "web" / "tools" / "pack-site.py"
SITE = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("build-web/site")


def pack(output, env=None):
    subprocess.run([sys.executable, str(PACK), str(SITE), str(output), "Tavlora-web"],
                   check=True, env=env)
    return output.read_bytes()


class WebZip(unittest.TestCase):
    def test_the_zip_holds_the_site_and_is_the_same_each_time(self):
        with tempfile.TemporaryDirectory(prefix="tavlora-web-zip-") as work:
            first = pack(Path(work, "a.zip"))
            self.assertEqual(first, pack(Path(work, "b.zip")))
            with zipfile.ZipFile(Path(work, "a.zip")) as archive:
                names = archive.namelist()
                self.assertEqual(names, sorted(names))
                site_files = sorted(p.relative_to(SITE).as_posix() for p in SITE.rglob("*") if p.is_file())
                self.assertIn("indir/index.html", site_files)  # the download page, in its folder
                self.assertEqual(names, [f"Tavlora-web/{name}" for name in site_files])
                for entry in archive.infolist():
                    self.assertEqual(entry.date_time, (1980, 1, 1, 0, 0, 0))
                    self.assertEqual(entry.external_attr >> 16, 0o100644)
                    inside = Path(entry.filename).relative_to("Tavlora-web")
                    self.assertEqual(archive.read(entry), (SITE / inside).read_bytes())

    def test_source_date_epoch_sets_the_time(self):
        with tempfile.TemporaryDirectory(prefix="tavlora-web-zip-") as work:
            pack(Path(work, "a.zip"), env={"SOURCE_DATE_EPOCH": "1700000000"})
            with zipfile.ZipFile(Path(work, "a.zip")) as archive:
                self.assertEqual(archive.infolist()[0].date_time, (2023, 11, 14, 22, 13, 20))

    def test_a_folder_without_a_site_is_refused(self):
        with tempfile.TemporaryDirectory(prefix="tavlora-web-zip-") as work:
            done = subprocess.run([sys.executable, str(PACK), work, str(Path(work, "x.zip")), "x"],
                                  capture_output=True, text=True, check=False)
            self.assertEqual(done.returncode, 1)
            self.assertIn("no built site", done.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)

#!/usr/bin/python3
"""A roster's round trip through the real LibreOffice (headless, Debian's
libreoffice-calc-nogui), under a Turkish locale as its user has it:

  1. a small roster (Turkish names, a name with a comma, one with quotes,
     one typed over two lines in its cell, decimal-comma nets) becomes a
     spreadsheet: LibreOffice imports it and saves it as xlsx;
  2. LibreOffice exports that spreadsheet the three ways its users pick:
     ';' in Windows-1254, ',' in UTF-8 (its decimal commas then quoted) and
     TAB in UTF-16 ("Unicode");
  3. tavlora-cli --batch answers each export (every candidate computed);
  4. LibreOffice opens each answer again, with the import settings of the
     export, and saves it as xlsx, whose cells openpyxl reads: the header's
     cells and its four labels, every name as typed, every net as the number
     it was, the three scores as the numbers that `tavlora-cli NET1 NET2
     NET3` prints for those nets, and an empty message column.

Each LibreOffice run gets a profile of its own, so that two runs (or a
LibreOffice the user has open) never share one.

  libreoffice_round_trip_test.py TAVLORA_CLI
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

import openpyxl

from roster_checks import LABELS, reference_scores, report

CLI = os.path.abspath(sys.argv[1])
TURKISH = dict(os.environ, LC_ALL="tr_TR.UTF-8", LANG="tr_TR.UTF-8")
HEADER = ["No", "Ad Soyad", "S1", "S2", "Söz"]
CANDIDATES = [
    [1, "Ayşe Öztürk", "12,5", "32,75", "60"],
    [2, "Yılmaz, Ali", "40", "30", "60"],
    [3, 'Kaya "Koca" Ali', "0", "0", "0"],
    [4, "Kaya\nMehmet", "21,25", "15,5", "53,75"],
    [5, "Çağrı İnce", "-2,5", "0", "45"],
    [6, "Şule Ğündüz", "38,75", "11", "79,25"],
]
# LibreOffice's CSV filter settings: separator and quote as character codes,
# then the character set (76 UTF-8, 36 Windows-1254, 65535 UTF-16), then the
# first line to read.
EXPORTS = {
    "';', Windows-1254": "59,34,36,1",
    "',', UTF-8": "44,34,76,1",
    "TAB, UTF-16": "9,34,65535,1",
}


def soffice(scratch, arguments):
    profile = tempfile.mkdtemp(prefix="profile-", dir=scratch)
    run = subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--norestore",
                          *arguments], capture_output=True, env=TURKISH, timeout=180, check=False)
    if run.returncode != 0:
        raise AssertionError(f"soffice {arguments} failed: {run.stderr!r}")


def convert(scratch, source, target_format, folder, infilter=None):
    os.makedirs(folder, exist_ok=True)
    arguments = ["--convert-to", target_format, "--outdir", folder, source]
    if infilter:
        arguments = [f"--infilter=CSV:{infilter}"] + arguments
    soffice(scratch, arguments)
    made = glob.glob(os.path.join(folder, "*"))
    if len(made) != 1:
        raise AssertionError(f"LibreOffice made {made} from {source}")
    return made[0]


def cells(xlsx):
    sheet = openpyxl.load_workbook(xlsx).active
    return [list(row) for row in sheet.iter_rows(values_only=True)]


def number(text):
    return float(text.replace(",", "."))


def source_roster(scratch):
    """The roster as a user would type it, saved the way LibreOffice opens it."""
    def field(value):
        text = str(value)
        return '"' + text.replace('"', '""') + '"' if any(c in text for c in ';"\n') else text
    lines = [";".join(HEADER)] + [";".join(field(v) for v in row) for row in CANDIDATES]
    path = os.path.join(scratch, "roster.csv")
    with open(path, "w", encoding="utf-8", newline="") as file:
        file.write("\n".join(lines) + "\n")
    return convert(scratch, path, "xlsx", os.path.join(scratch, "spreadsheet"), "59,34,76,1")


def check_answer(rows, problems):
    if len(rows) != 1 + len(CANDIDATES):
        problems.append(f"{len(rows)} rows: {rows!r}")
        return
    if rows[0] != HEADER + LABELS:
        problems.append(f"header {rows[0]!r}")
    for row, candidate in zip(rows[1:], CANDIDATES):
        expected = [candidate[0], candidate[1]] + [number(net) for net in candidate[2:]]
        scores = reference_scores(CLI, candidate[2:])
        expected += [number(score) for score in scores] + [None]
        if [row[0], row[1]] + [float(v) for v in row[2:8]] + [row[8] or None] != expected:
            problems.append(f"row {row!r}, expected {expected!r}")


def main():
    if shutil.which("soffice") is None:
        print("FAIL: soffice is not installed (Debian's libreoffice-calc-nogui, in scripts/debian-packages.txt)")
        return 1
    failures = 0
    with tempfile.TemporaryDirectory(prefix="tavlora-libreoffice-") as scratch:
        spreadsheet = source_roster(scratch)
        source_cells = cells(spreadsheet)
        if source_cells[4][1] != "Kaya\nMehmet" or source_cells[1][2] != 12.5:
            print(f"FAIL: the spreadsheet LibreOffice made holds {source_cells!r}")
            return 1
        for number_, (what, settings) in enumerate(EXPORTS.items()):
            problems = []
            folder = os.path.join(scratch, f"export{number_}")
            exported = convert(scratch, spreadsheet, f"csv:Text - txt - csv (StarCalc):{settings}", folder)
            answer = os.path.join(scratch, f"answer{number_}.csv")
            with open(answer, "wb") as out:
                run = subprocess.run([CLI, "--decimal-mark", ",", "--batch", exported], stdout=out,
                                     stderr=subprocess.PIPE, env=dict(os.environ, LC_ALL="C.UTF-8"), check=False)
            if run.returncode != 0:
                problems.append(f"tavlora-cli: exit {run.returncode}, {run.stderr!r}")
            reopened = convert(scratch, answer, "xlsx", os.path.join(scratch, f"reopened{number_}"), settings)
            check_answer(cells(reopened), problems)
            failures += report(f"LibreOffice's {what} export, answered and reopened", problems)
    print(f"{len(EXPORTS)} LibreOffice exports, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""The roster form on every export form that LibreOffice and Gnumeric write.

Each form is a small roster (Turkish names, a name with a comma, one with
quotes, one typed over two lines in its cell, decimal-comma nets): the ','
export with quoted decimal commas, TAB text with a multi-line name, a header
cell with a line break, a ';' export whose first cell wraps, Gnumeric's TAB
text with quoted numbers, its UTF-16LE without a byte order mark, its CR-only
line ends, and a title row above the header passed through with --skip 1.
tavlora-cli --batch must compute every candidate (exit 0), from the file and
through a pipe alike, and write a file that Python's csv module reads back
into the input's cells, byte for byte, followed by the labels on the header
and by each candidate's three scores (the scores that `tavlora-cli NET1 NET2
NET3` prints for the same nets) and an empty message, in the input's
encoding and with its line ends.

  spreadsheet_forms_test.py TAVLORA_CLI FIXTURES_DIR
"""

import csv
import io
import os
import subprocess
import sys
import tempfile

from roster_checks import LABELS, reference_scores, report

ENVIRONMENT = dict(os.environ, LC_ALL="C.UTF-8")


def form(what, data, encoding, separator, ending, args=(), skip=0):
    return {"what": what, "data": data, "encoding": encoding, "separator": separator, "ending": ending,
            "args": list(args), "skip": skip}


def forms(fixtures):
    def fixture(name):
        with open(os.path.join(fixtures, name), "rb") as file:
            return file.read()

    libreoffice_comma = ('No,Ad Soyad,S1,S2,Söz\r\n1,Ayşe Öztürk,"12,5","32,75",60\r\n2,"Yılmaz, Ali",40,30,60\r\n'
                         '3,"Kaya ""Koca"" Ali",0,0,0\r\n4,"Kaya\nMehmet","21,25","15,5","53,75"\r\n')
    tab_multiline = 'No\tAd Soyad\tS1\tS2\tSöz\n1\t"Kaya\nMehmet"\t12,5\t0\t45\n2\tÇağrı\t"40"\t30\t60\n'
    tab_header_break = 'No\tAd\t"S1\nNet"\t"S2\nNet"\tSöz\n1\tAyşe\t12,5\t0\t45\n2\tCan\t40\t30\t60\n'
    semicolon_wrapped = '"Sıra\r\nNo";Ad;S1;S2;Söz\r\n1;İsmet;12,5;0;45\r\n2;"Öz; Şule";40;30;60\r\n'
    title_row = 'ALES Deneme Sınavı – Nisan;;;;\r\nNo;Ad;S1;S2;Söz\r\n1;Gülşen;12,5;0;45\r\n'
    return [
        form("',' with quoted decimal commas (LibreOffice, UTF-8)", libreoffice_comma.encode(), "utf-8", ",", "\r\n"),
        form("TAB text with a name typed over two lines", tab_multiline.encode(), "utf-8", "\t", "\n"),
        form("TAB text with a header cell over two lines", tab_header_break.encode(), "utf-8", "\t", "\n"),
        form("';' whose first cell wraps (Windows-1254)", semicolon_wrapped.encode("cp1254"), "cp1254", ";", "\r\n"),
        form("Gnumeric TAB text, numbers quoted", fixture("tab-quoted-numbers.txt"), "utf-8", "\t", "\n"),
        form("Gnumeric UTF-16LE without a byte order mark", fixture("tab-utf16le-no-bom.txt"), "utf-16-le", "\t",
             "\n"),
        form("Gnumeric ';', Windows-1254, CR-only line ends", fixture("semicolon-windows1254-cr.csv"), "cp1254", ";",
             "\r"),
        form("a title row above the header, --skip 1", title_row.encode("cp1254"), "cp1254", ";", "\r\n",
             ["--skip", "1"], skip=1),
    ]


def records(text, separator):
    return list(csv.reader(io.StringIO(text, newline=""), delimiter=separator, quotechar='"'))


def line_ends(text):
    """The record ends of a text, outside quotes."""
    ends, quoted, at = [], False, 0
    while at < len(text):
        c = text[at]
        if c == '"':
            quoted = not quoted
        elif not quoted and c in "\r\n":
            end = "\r\n" if text.startswith("\r\n", at) else c
            ends.append(end)
            at += len(end)
            continue
        at += 1
    return ends


def check(cli, scratch, case):
    path = os.path.join(scratch, "roster")
    with open(path, "wb") as file:
        file.write(case["data"])
    run = subprocess.run([cli, "--decimal-mark", ",", *case["args"], "--batch", path], capture_output=True,
                         env=ENVIRONMENT, check=False)
    problems = []
    if run.returncode != 0:
        problems.append(f"exit {run.returncode}, stderr {run.stderr!r}")
    # Through a pipe, which is copied aside as it is read and its encoding found on the way: the same answer.
    piped = subprocess.run([cli, "--decimal-mark", ",", *case["args"], "--batch"], input=case["data"],
                           capture_output=True, env=ENVIRONMENT, check=False)
    if piped.stdout != run.stdout or piped.returncode != run.returncode:
        problems.append(f"through a pipe: exit {piped.returncode}, {piped.stdout[:80]!r}")
    text_in = case["data"].decode(case["encoding"])
    text_out = run.stdout.decode(case["encoding"])
    if line_ends(text_out) != line_ends(text_in):
        problems.append(f"line ends {line_ends(text_out)} instead of {line_ends(text_in)}")
    rows_in, rows_out = records(text_in, case["separator"]), records(text_out, case["separator"])
    if len(rows_out) != len(rows_in):
        return problems + [f"{len(rows_out)} records instead of {len(rows_in)}: {rows_out!r}"]
    header = case["skip"]
    for number, (row_in, row_out) in enumerate(zip(rows_in, rows_out)):
        if number < header:
            if row_out != row_in:
                problems.append(f"skipped record {number + 1}: {row_out!r} instead of {row_in!r}")
            continue
        if row_out[:len(row_in)] != row_in:
            problems.append(f"record {number + 1}: its cells came back as {row_out[:len(row_in)]!r}, not {row_in!r}")
        added = row_out[len(row_in):]
        expected = LABELS if number == header else reference_scores(cli, row_in[-3:]) + [""]
        if added != expected:
            problems.append(f"record {number + 1}: {added!r} added instead of {expected!r}")
    return problems


def main():
    cli, fixtures = sys.argv[1], sys.argv[2]
    failures = 0
    with tempfile.TemporaryDirectory(prefix="tavlora-forms-") as scratch:
        for case in forms(fixtures):
            failures += report(case["what"], check(cli, scratch, case))
    print(f"{len(forms(fixtures))} export forms, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

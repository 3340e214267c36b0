#!/usr/bin/python3
"""tavlora-cli --batch when a stream or a file goes wrong: nothing computed is
lost, and nothing is reported as success that was not.

  - a closed standard output with a piped roster, and a closed standard
    input, in both batch forms: a message and exit 2 (the output does not go
    into a file that took descriptor 1);
  - output appended to or written over the input file: refused, exit 2, the
    input untouched;
  - --output onto the input: an in-place update, with nothing left beside it;
    --output into a folder that cannot be written: exit 2, nothing created;
  - a --output run killed while it reads: the named file untouched, and
    after SIGTERM its new file removed too;
  - a roster of a few hundred MB through a pipe, with one stray quote near
    its start, under a limit on the address space: every row before the
    quote computed and written, every row after it too, peak memory flat;
  - an allocation that fails (a line longer than the address space allows):
    every row computed before it written out, then the message, exit 2.

  stream_faults_test.py TAVLORA_CLI
"""

import os
import resource
import signal
import subprocess
import sys
import tempfile
import time

CLI = os.path.abspath(sys.argv[1])
ENVIRONMENT = dict(os.environ, LC_ALL="C.UTF-8")
ROSTER = b"No;Ad;S1;S2;S3\n1;Ali;40;30;60\n2;Can;0;0;0\n"
COMPUTED = (b"No;Ad;S1;S2;S3;Say\xc4\xb1sal Puan;S\xc3\xb6zel Puan;E\xc5\x9fit A\xc4\x9f\xc4\xb1rl\xc4\xb1k P.;Hata\n"
            b"1;Ali;40;30;60;88,010;78,900;83,990;\n2;Can;0;0;0;15,520;-0,960;7,813;\n")
FAILURES = []


def check(what, condition, detail=""):
    print(("ok:   " if condition else "FAIL: ") + what + ("" if condition else f"\n      {detail}"))
    if not condition:
        FAILURES.append(what)


def shell(command, stdin=b"", cwd=None, limit_kb=None):
    """Runs a bash command line with "$CLI" set; exit status, stdout, stderr."""
    def limit():
        if limit_kb is not None:
            resource.setrlimit(resource.RLIMIT_AS, (limit_kb * 1024, limit_kb * 1024))
    run = subprocess.run(["bash", "-c", command], input=stdin, capture_output=True, cwd=cwd,
                         env=dict(ENVIRONMENT, CLI=CLI), preexec_fn=limit, check=False)
    return run.returncode, run.stdout, run.stderr.decode("utf-8", "replace")


def sanitized():
    with open(CLI, "rb") as program:
        return b"__asan_init" in program.read()


def closed_streams():
    for form in ("", "--scores-only"):
        status, _, err = shell(f'printf "0\\t0\\t0\\n" | "$CLI" --decimal-mark , {form} --batch >&-')
        check(f"closed stdout, piped {form or 'roster'}: exit 2 and a message",
              status == 2 and "standard output is closed" in err, f"exit {status}, {err!r}")
        status, _, err = shell(f'"$CLI" --decimal-mark , {form} --batch <&-')
        check(f"closed stdin, {form or 'roster'}: exit 2 and a message",
              status == 2 and "standard input is closed" in err, f"exit {status}, {err!r}")
    status, _, err = shell('"$CLI" 0 0 0 >&-')
    check("closed stdout, three nets: exit 2", status == 2 and "standard output is closed" in err, err)


def output_onto_input(scratch):
    path = os.path.join(scratch, "sinif.csv")
    for redirect in (">>", "1<>"):
        with open(path, "wb") as file:
            file.write(ROSTER)
        status, _, err = shell(f'"$CLI" --decimal-mark , --batch sinif.csv {redirect} sinif.csv', cwd=scratch)
        with open(path, "rb") as file:
            kept = file.read()
        check(f"'{redirect}' onto the input: refused, exit 2, the input as it was",
              status == 2 and "--output" in err and kept == ROSTER, f"exit {status}, {err!r}, {kept!r}")
    status, _, err = shell('"$CLI" --decimal-mark , --batch < sinif.csv >> sinif.csv', cwd=scratch)
    check("standard input and output the same file: refused", status == 2, f"exit {status}, {err!r}")

    status, out, err = shell('"$CLI" --decimal-mark , --batch --output sinif.csv sinif.csv', cwd=scratch)
    with open(path, "rb") as file:
        updated = file.read()
    check("--output onto the input: updated in place, nothing on stdout, nothing left beside it",
          status == 0 and updated == COMPUTED and out == b"" and os.listdir(scratch) == ["sinif.csv"],
          f"exit {status}, {err!r}, {updated!r}, {os.listdir(scratch)}")
    status, _, err = shell('printf "40\\t30\\t60\\n" | "$CLI" --decimal-mark , --scores-only --batch -o nets.out',
                           cwd=scratch)
    with open(os.path.join(scratch, "nets.out"), "rb") as file:
        written = file.read()
    check("--output with --scores-only", status == 0 and written == b"88,010\t78,900\t83,990\t\n",
          f"exit {status}, {err!r}, {written!r}")
    os.remove(os.path.join(scratch, "nets.out"))
    os.chmod(path, 0o640)
    shell('"$CLI" --decimal-mark , --batch -o sinif.csv sinif.csv', cwd=scratch)
    check("-o keeps the file's permissions", os.stat(path).st_mode & 0o777 == 0o640, oct(os.stat(path).st_mode))

    # Root writes into any folder whatever its mode; /sys takes no new file from anyone.
    folder = os.path.join(scratch, "read-only")
    os.mkdir(folder)
    os.chmod(folder, 0o555)
    target = "/sys/tavlora-test.csv" if os.geteuid() == 0 else os.path.join(folder, "out.csv")
    status, out, err = shell(f'"$CLI" --decimal-mark , --batch -o {target} sinif.csv', cwd=scratch)
    check("--output into a folder that cannot be written: exit 2, nothing created",
          status == 2 and "cannot write" in err and not os.path.exists(target) and os.listdir(folder) == [],
          f"exit {status}, {err!r}")
    os.chmod(folder, 0o755)


def killed_output_run(scratch):
    path = os.path.join(scratch, "puanlar.csv")
    for kill in (signal.SIGTERM, signal.SIGKILL):
        with open(path, "wb") as file:
            file.write(b"the last complete result\n")
        child = subprocess.Popen([CLI, "--decimal-mark", ",", "--batch", "-o", path], stdin=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, env=ENVIRONMENT, cwd=scratch)
        child.stdin.write(ROSTER * 1000)
        child.stdin.flush()
        time.sleep(0.3)  # it waits for the rest of the roster
        child.send_signal(kill)
        child.wait()
        child.stdin.close()
        with open(path, "rb") as file:
            kept = file.read()
        others = [name for name in os.listdir(scratch) if name != "puanlar.csv"]
        check(f"a --output run killed by {kill.name}: the file untouched",
              kept == b"the last complete result\n", repr(kept[:80]))
        if kill == signal.SIGTERM:
            check("... and after SIGTERM its new file removed", others == [], str(others))
        for name in others:
            os.remove(os.path.join(scratch, name))


def roster_rows(count, name_length):
    name = ("Ayşe Yılmaz " * (name_length // 12 + 1))[:name_length].encode()
    row = b";" + name + b";40;30;60\n"
    return b"".join(str(i).encode() + row for i in range(count))


def stray_quote_under_a_limit(scratch):
    # About 270 MB: a header, 5 rows, one stray quote, then rows of long
    # names, made as they are written so that this process stays small.
    head = b"No;Ad;S1;S2;S3\n" + roster_rows(5, 20) + b'6;"Kaya;0;0;0\n'
    body_rows, name_length, batch = 1_200_000, 180, 10_000
    limit_kb = None if sanitized() else 96 * 1024
    out_path, time_path = os.path.join(scratch, "out.csv"), os.path.join(scratch, "time")
    command = 'exec /usr/bin/time -o "$TIMED" -f %M "$CLI" --decimal-mark , --batch > "$OUT"'
    if limit_kb:
        command = f"ulimit -v {limit_kb}; " + command
    started = time.monotonic()
    child = subprocess.Popen(["bash", "-c", command], stdin=subprocess.PIPE, stderr=subprocess.PIPE,
                             env=dict(ENVIRONMENT, CLI=CLI, OUT=out_path, TIMED=time_path))
    child.stdin.write(head)
    sent = len(head)
    for _ in range(body_rows // batch):
        chunk = roster_rows(batch, name_length)
        child.stdin.write(chunk)
        sent += len(chunk)
    child.stdin.close()
    err = child.stderr.read().decode("utf-8", "replace")
    child.wait()
    with open(time_path) as timed:
        peak_kb = int(timed.read().split()[-1])
    with open(out_path, "rb") as file:
        lines = file.read().split(b"\n")
    row_size = len(roster_rows(1, name_length))
    swallowed = 1 + (1 << 20) // row_size + 1  # the rows inside the quoted field, at most
    computed = [line for line in lines if line.endswith(b";88,010;78,900;83,990;")]
    print(f"      {sent} bytes through a pipe in {time.monotonic() - started:.1f} s, peak {peak_kb // 1024} MB" +
          (f" under a {limit_kb // 1024} MB address space (ulimit -v)" if limit_kb else ""))
    check("a stray quote in a few hundred MB: exit 1, the quote's record reported where it opened",
          child.returncode == 1 and any(b"a quoted field opened on line 7 is still open after 1 MiB" in line
                                        for line in lines), f"exit {child.returncode}, {err!r}")
    before = [row + b";88,010;78,900;83,990;" for row in roster_rows(5, 20).split(b"\n")[:5]]
    check("... every row before it computed and written",  lines[1:6] == before, f"{lines[1:6]!r}")
    check("... and every row after it", len(computed) >= 5 + body_rows - swallowed,
          f"{len(computed)} rows computed, {swallowed} at most inside the quote")
    # A sanitizer's allocator keeps freed memory in quarantine: its peak says nothing of the program's.
    if limit_kb:
        check("... with peak memory flat (under 32 MB)", peak_kb < 32 * 1024, f"{peak_kb} KB")


def allocation_failure(scratch):
    if sanitized():
        # The sanitizer's allocator ends the program on a failed allocation
        # instead of throwing; the plain build runs this case.
        print("      not run in a sanitizer build: its allocator does not throw std::bad_alloc")
        return
    rows = roster_rows(3000, 20)
    huge = b"x" * (200 << 20)  # one line longer than the address space lets a string grow
    out_path = os.path.join(scratch, "partial.csv")
    for form, data in (("roster", b"No;Ad;S1;S2;S3\n" + rows + huge),
                       ("--scores-only", b"40\t30\t60\n" * 3000 + huge)):
        options = "--encoding utf-8" if form == "roster" else "--scores-only"
        status, _, err = shell(f'"$CLI" --decimal-mark , {options} --batch > {out_path}', stdin=data,
                               limit_kb=96 * 1024)
        with open(out_path, "rb") as file:
            written = file.read().count(b"88,010")
        check(f"an allocation that fails, {form}: the 3000 rows before it written, then the message, exit 2",
              status == 2 and written == 3000 and "out of memory" in err, f"exit {status}, {written} rows, {err!r}")


def main():
    closed_streams()
    with tempfile.TemporaryDirectory(prefix="tavlora-streams-") as scratch:
        output_onto_input(scratch)
    with tempfile.TemporaryDirectory(prefix="tavlora-killed-") as scratch:
        killed_output_run(scratch)
    with tempfile.TemporaryDirectory(prefix="tavlora-large-") as scratch:
        stray_quote_under_a_limit(scratch)
        allocation_failure(scratch)
    print(f"{len(FAILURES)} failed")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())

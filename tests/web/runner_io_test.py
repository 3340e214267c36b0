"""The node runner's standard streams: what it reads and writes with plain
reads and writes on its descriptors, against tavlora-cli --scores-only
--batch on the same bytes.

- Non-blocking pipes at both ends, as a parent that shares them may leave
  them: the input comes in small pieces with pauses (reads refused with
  EAGAIN in between), and the output is not drained until the runner has
  filled the pipe (writes refused likewise). Every byte and the exit code
  must still be the CLI's.
- Input that cannot be read (a directory) and output that is closed before
  the end: exit 2 with the reason on standard error, never the "some line
  failed" 1 and no stack trace.

    runner_io_test.py --cli PATH --site DIR --runner PATH
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77


def nets(lines):
    rows = [f"{(k * 7) % 41}\t{(k * 13) % 161 / 4:g}\t{(k * 3) % 81}".replace(".", ",") for k in range(lines)]
    rows[lines // 2] = "1\tabc\t2"  # one line with a message, so the exit code is 1
    return ("\n".join(rows) + "\n").encode()


def through_non_blocking_pipes(command, data):
    """Runs `command` with both pipes non-blocking; the input is written in
    pieces with pauses, the output read only after a delay. Returns the exit
    code and everything written."""
    stdin_read, stdin_write = os.pipe()
    stdout_read, stdout_write = os.pipe()
    os.set_blocking(stdin_read, False)
    os.set_blocking(stdout_write, False)
    child = subprocess.Popen(command, stdin=stdin_read, stdout=stdout_write)
    os.close(stdin_read)
    os.close(stdout_write)
    pieces = []

    def drain():
        time.sleep(0.5)  # long enough for the runner to fill the pipe
        while True:
            piece = os.read(stdout_read, 1 << 16)
            if not piece:
                return
            pieces.append(piece)

    reader = threading.Thread(target=drain)
    reader.start()
    view = memoryview(data)
    while view:
        written = os.write(stdin_write, view[:50_000])
        view = view[written:]
        time.sleep(0.005)
    os.close(stdin_write)
    status = child.wait(timeout=120)
    reader.join()
    os.close(stdout_read)
    return status, b"".join(pieces)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--runner", required=True)
    args = parser.parse_args()
    node = shutil.which("node") or shutil.which("nodejs")
    if node is None:
        print("skipped: node not installed")
        return SKIP
    runner = [node, args.runner, "--decimal-mark", ",", "--site", args.site]
    failures = 0

    data = nets(150_000)
    expected = subprocess.run([args.cli, "--scores-only", "--batch", "--decimal-mark", ","], input=data,
                              capture_output=True, check=False)
    status, output = through_non_blocking_pipes(runner, data)
    if (status, output) != (expected.returncode, expected.stdout):
        failures += 1
        print(f"non-blocking pipes: exit {status} and {len(output)} bytes, "
              f"the CLI's exit {expected.returncode} and {len(expected.stdout)} bytes")
    else:
        print(f"non-blocking pipes: {len(output)} bytes and exit {status}, as the CLI")

    with tempfile.TemporaryDirectory(prefix="tavlora-runner-io-") as directory:
        unreadable = os.open(directory, os.O_RDONLY)
        try:
            done = subprocess.run(runner, stdin=unreadable, capture_output=True, check=False)
        finally:
            os.close(unreadable)
    if done.returncode != 2 or done.stdout or b"EISDIR" not in done.stderr or b"    at " in done.stderr:
        failures += 1
        print(f"a directory as input: exit {done.returncode}, stderr {done.stderr[:200]!r}")
    else:
        print(f"a directory as input: exit 2, {done.stderr.decode().strip()}")

    # The output's reader goes away after the first bytes.
    child = subprocess.Popen(runner, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def feed():
        try:
            child.stdin.write(data * 4)
            child.stdin.close()
        except BrokenPipeError:
            pass  # the runner stopped reading

    feeder = threading.Thread(target=feed)
    feeder.start()
    child.stdout.read(100)
    child.stdout.close()
    errors = child.stderr.read()
    child.wait(timeout=120)
    feeder.join()
    if child.returncode != 2 or b"EPIPE" not in errors or b"    at " in errors:
        failures += 1
        print(f"output closed early: exit {child.returncode}, stderr {errors[:200]!r}")
    else:
        print(f"output closed early: exit 2, {errors.decode().strip()}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Start-up benchmark of the Qt window (not a test).

Over repeated runs on a private Xvfb display, measures for the program and for
a bare Qt 6 Widgets window built the same way (tavlora-bench-minimal-qt-window):
  - the time from exec to the MapNotify of its top-level window, taken from a
    root-window SubstructureNotify selection (Xlib through ctypes, no polling);
  - its resident memory once mapped (VmHWM, the peak, and VmRSS, from /proc).
The programs alternate run by run so that drift hits them alike.

  bench/qt/startup_bench.py --program BUILD/ui/qt/tavlora \\
      --baseline BUILD/bench/qt/tavlora-bench-minimal-qt-window \\
      --baseline BUILD/bench/qt/tavlora-bench-minimal-qt-label-window [--runs 30]
"""

EXAMPLE = """example, after a build in build/:
  bench/qt/startup_bench.py --program build/ui/qt/tavlora \\
      --baseline build/bench/qt/tavlora-bench-minimal-qt-window \\
      --baseline build/bench/qt/tavlora-bench-minimal-qt-label-window --runs 30
"""

import argparse
import ctypes
import ctypes.util
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XPending.argtypes = [ctypes.c_void_p]
xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]


class XEvent(ctypes.Union):
    # XMapEvent on LP64: type, serial, send_event, display, event, window, override_redirect.
    _fields_ = [("type", ctypes.c_int), ("longs", ctypes.c_long * 24)]


def start_xvfb():
    read_end, write_end = os.pipe()
    # -noreset: without it the server resets whenever its last client leaves,
    # and a program started during that reset cannot open the display.
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp", "-dpi", "96", "-noreset"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              start_new_session=True)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.strip().decode()


def memory_kib(pid):
    values = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, rest = line.partition(":")
            if key in ("VmHWM", "VmRSS"):
                values[key] = int(rest.split()[0])
    return values


def one_run(display, executable, env, timeout=10.0):
    """Seconds from exec to the top-level window's MapNotify, and its memory."""
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise SystemExit("cannot open " + display)
    try:
        xlib.XSelectInput(connection, xlib.XDefaultRootWindow(connection), SUBSTRUCTURE_NOTIFY_MASK)
        xlib.XFlush(connection)
        fd = xlib.XConnectionNumber(connection)
        event = XEvent()
        started = time.perf_counter()
        process = subprocess.Popen([executable], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        mapped = None
        deadline = started + timeout
        while mapped is None:
            while xlib.XPending(connection):
                xlib.XNextEvent(connection, ctypes.byref(event))
                override_redirect = event.longs[6] & 0xFFFFFFFF
                if event.type == MAP_NOTIFY and not override_redirect:
                    mapped = time.perf_counter()
                    break
            if mapped is None:
                remaining = deadline - time.perf_counter()
                if remaining <= 0:
                    process.kill()
                    process.wait()
                    raise SystemExit(f"{executable}: no window within {timeout} s")
                select.select([fd], [], [], remaining)
        # Let the first paint and activation settle before reading the memory.
        time.sleep(0.3)
        memory = memory_kib(process.pid)
        process.terminate()
        process.wait(5)
        return mapped - started, memory
    finally:
        xlib.XCloseDisplay(connection)


def summary(name, runs):
    times = sorted(t * 1000 for t, _ in runs)
    hwm = statistics.median(m["VmHWM"] for _, m in runs) / 1024
    rss = statistics.median(m["VmRSS"] for _, m in runs) / 1024
    return {"name": name, "median_ms": statistics.median(times), "min_ms": times[0],
            "max_ms": times[-1], "hwm_mib": hwm, "rss_mib": rss}


def main():
    parser = argparse.ArgumentParser(description=__doc__, epilog=EXAMPLE,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--baseline", action="append", required=True,
                        help="a program to compare with; may be given more than once")
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--warmup", type=int, default=3)
    if len(sys.argv) == 1:
        parser.print_help()
        return 2
    args = parser.parse_args()

    server, display = start_xvfb()
    runtime = tempfile.mkdtemp(prefix="tavlora-bench-")
    os.chmod(runtime, 0o700)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": display,
           "XDG_RUNTIME_DIR": runtime, "HOME": runtime, "LC_ALL": "C.UTF-8"}
    programs = [args.program] + args.baseline
    runs = {executable: [] for executable in programs}
    try:
        for _ in range(args.warmup):  # page cache and font cache warm for all
            for executable in programs:
                one_run(display, executable, env)
        for _ in range(args.runs):
            for executable in programs:
                runs[executable].append(one_run(display, executable, env))
    finally:
        os.killpg(server.pid, signal.SIGTERM)
        server.wait(5)
        shutil.rmtree(runtime, ignore_errors=True)

    rows = [summary(os.path.basename(executable), runs[executable]) for executable in programs]
    print(f"{args.runs} runs each, Xvfb {display}, no window manager")
    print(f"{'':40} {'median ms':>10} {'min ms':>8} {'max ms':>8} {'VmHWM MiB':>10} {'VmRSS MiB':>10}")
    for row in rows:
        print(f"{row['name']:40} {row['median_ms']:10.1f} {row['min_ms']:8.1f} {row['max_ms']:8.1f} "
              f"{row['hwm_mib']:10.1f} {row['rss_mib']:10.1f}")
    program = rows[0]
    for baseline in rows[1:]:
        print(f"{program['name']} / {baseline['name']}: start "
              f"{program['median_ms'] / baseline['median_ms']:.2f}x, "
              f"VmHWM {program['hwm_mib'] / baseline['hwm_mib']:.2f}x, "
              f"VmRSS {program['rss_mib'] / baseline['rss_mib']:.2f}x (goal: within 1.30x)")


if __name__ == "__main__":
    sys.exit(main())

"""A private X desktop for driving the real program as a person would.

Starts Xvfb on a free display (Xvfb picks it: -displayfd), the openbox window
manager so that focus follows new windows, and optionally a session bus with
the accessibility bus. Every process started here, and everything they start,
carries a token in its environment; stop() ends exactly those processes.
Input goes in as real X events (xdotool); fields are read back through the
clipboard after a marker has been put there, so a copy that did not happen
cannot pass.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import uuid

TOKEN_NAME = "TAVLORA_E2E_SESSION"


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def arm_watchdog(seconds):
    """Turns a hang anywhere into a failure that still cleans up."""
    def expire(_signum, _frame):
        raise TestFailure(f"watchdog: the test took longer than {seconds} s")
    signal.signal(signal.SIGALRM, expire)
    signal.signal(signal.SIGTERM, lambda *_: expire(None, None))
    signal.alarm(seconds)


class XSession:
    def __init__(self, accessibility=False):
        self.token = uuid.uuid4().hex
        self.dir = tempfile.mkdtemp(prefix="tavlora-e2e-")
        runtime = os.path.join(self.dir, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.dir,
            "XDG_RUNTIME_DIR": runtime,
            "LC_ALL": "C.UTF-8",
            TOKEN_NAME: self.token,
        }
        self.accessibility = accessibility
        self.started = []
        # Daemons that detach (the bus activates the registry that way) are
        # handed to this process rather than to init, so that stop() reaps them.
        PR_SET_CHILD_SUBREAPER = 36
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

    # -- processes -------------------------------------------------------
    def spawn(self, argv, **kwargs):
        process = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL,
                                   start_new_session=True, **kwargs)
        self.started.append(process)
        return process

    def run(self, argv, timeout=10, input_text=None):
        return subprocess.run(argv, env=self.env, input=input_text, capture_output=True,
                              text=True, timeout=timeout)

    def start(self):
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.dir, "xvfb.log"), "w")
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                    "-nolisten", "tcp", "-dpi", "96"], pass_fds=(write_end,), stdout=log, stderr=log)
        os.close(write_end)
        display = b""
        deadline = time.monotonic() + 15
        while not display.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            display += chunk
        os.close(read_end)
        check(display.strip().isdigit(), "Xvfb reported no display number")
        self.env["DISPLAY"] = ":" + display.strip().decode()

        if self.accessibility:
            # In the foreground, so that it stays our child to end and reap.
            bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            address = bus.stdout.readline().decode().strip()
            check(address != "", "no session bus")
            self.env["DBUS_SESSION_BUS_ADDRESS"] = address
            self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            time.sleep(0.5)

        wm_log_path = os.path.join(self.dir, "openbox.log")
        with open(wm_log_path, "w") as wm_log:
            wm = self.spawn(["openbox", "--sm-disable"], stdout=wm_log, stderr=wm_log)

        # openbox announces its desktops on the root window once it manages it;
        # on a loaded 2-core machine that took more than 10 s. One that has
        # ended will not, and says why in its log.
        def managing():
            if wm.poll() is not None:
                with open(wm_log_path) as log:
                    raise TestFailure(f"openbox ended with status {wm.returncode}: {log.read().strip()}")
            return self.run(["xdotool", "get_num_desktops"]).stdout.strip() not in ("", "0")

        self.wait_for(managing, 60, "openbox did not start")
        time.sleep(0.3)

    def stop(self):
        # Leaves first, so that every process is reaped by a parent that is
        # still alive (the bus daemon reaps the registry it started, and so
        # on) and none is left to an init that may not reap. Everything these
        # processes started on their own carries the token.
        direct = {process.pid for process in self.started}
        for attempt in range(60):
            for process in self.started:
                process.poll()
            family = self.token_pids()
            if not family:
                break
            parents = {parent for _, parent in family}
            leaves = [pid for pid, _ in family if pid not in parents and pid not in direct]
            if not leaves:
                # Only our own children are left: end them, newest first.
                leaves = [p.pid for p in reversed(self.started) if p.poll() is None]
            for pid in leaves:
                try:
                    os.kill(pid, signal.SIGTERM if attempt < 30 else signal.SIGKILL)
                except ProcessLookupError:
                    pass
            time.sleep(0.05)
        for process in self.started:
            try:
                process.wait(1)
            except subprocess.TimeoutExpired:
                pass
        while True:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                break
            if pid == 0:
                break
        shutil.rmtree(self.dir, ignore_errors=True)

    def token_pids(self):
        """(pid, parent pid) of every live process that carries the token."""
        marker = f"{TOKEN_NAME}={self.token}".encode()
        pids = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as f:
                    if marker not in f.read().split(b"\0"):
                        continue
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                if fields[0] != "Z":
                    pids.append((int(entry), int(fields[1])))
            except OSError:
                pass
        return pids

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *_):
        self.stop()

    # -- waiting ---------------------------------------------------------
    @staticmethod
    def wait_for(predicate, timeout, message):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            result = predicate()
            if result:
                return result
            time.sleep(0.02)
        raise TestFailure(message)

    # -- windows and input -----------------------------------------------
    def windows(self, name_pattern):
        out = self.run(["xdotool", "search", "--onlyvisible", "--name", name_pattern])
        return [int(w) for w in out.stdout.split()]

    def wait_window(self, name_pattern, timeout=15):
        return self.wait_for(lambda: self.windows(name_pattern), timeout,
                             f"no window named {name_pattern!r}")[0]

    def wait_no_window(self, name_pattern, timeout=10):
        self.wait_for(lambda: not self.windows(name_pattern), timeout,
                      f"window {name_pattern!r} is still there")

    def active_window(self):
        out = self.run(["xdotool", "getactivewindow"])
        return int(out.stdout) if out.returncode == 0 and out.stdout.strip() else None

    def key(self, *keys):
        check(self.run(["xdotool", "key", "--delay", "30", *keys]).returncode == 0, f"xdotool key {keys}")

    def type(self, text):
        check(self.run(["xdotool", "type", "--delay", "30", text]).returncode == 0, f"xdotool type {text}")

    def click(self, window, x, y):
        check(self.run(["xdotool", "mousemove", "--window", str(window), str(x), str(y),
                        "click", "1"]).returncode == 0, "xdotool click")

    def _window_geometry(self, window, pattern):
        """Two numbers of xdotool's report on `window`, as `pattern` finds them."""
        out = self.run(["xdotool", "getwindowgeometry", str(window)])
        match = re.search(pattern, out.stdout)
        check(match is not None, "no window geometry: " + out.stdout)
        return int(match.group(1)), int(match.group(2))

    def window_origin(self, window):
        return self._window_geometry(window, r"Position: (-?\d+),(-?\d+)")

    def window_size(self, window):
        return self._window_geometry(window, r"Geometry: (\d+)x(\d+)")

    # -- clipboard ---------------------------------------------------------
    def set_clipboard(self, text):
        # xclip serves the text until another client takes the clipboard; it
        # stays in the foreground (-quiet) so that it is ours to end and reap.
        server = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"], env=self.env,
                                  stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, start_new_session=True)
        server.stdin.write(text.encode())
        server.stdin.close()
        self.started.append(server)
        self.started = [p for p in self.started if p is server or p.poll() is None]

    def clipboard(self):
        # As bytes, so that a CR reads back as it is (text mode would turn CR LF into LF).
        out = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=self.env,
                             capture_output=True, timeout=5)
        return out.stdout.decode() if out.returncode == 0 else None

    def copy_focused_field(self):
        """Ctrl+C in the focused field; its text, read back from the clipboard."""
        marker = "<no copy " + uuid.uuid4().hex + ">"
        self.set_clipboard(marker)
        self.wait_for(lambda: self.clipboard() == marker, 10, "the marker did not reach the clipboard")
        self.key("ctrl+c")
        try:
            return self.wait_for(lambda: (lambda t: t if t is not None and t != marker else None)(self.clipboard()),
                                 10, "Ctrl+C copied nothing")
        except TestFailure:
            return marker

    def screenshot(self, path):
        check(self.run(["import", "-window", "root", path], timeout=20).returncode == 0, "no screenshot")


def run_test(body, accessibility=False, timeout=150):
    """Runs body(session) in a fresh desktop; prints a closing line, returns the exit code."""
    arm_watchdog(timeout)
    try:
        with XSession(accessibility) as session:
            body(session)
    except (TestFailure, subprocess.SubprocessError) as failure:
        signal.alarm(0)
        print("FAIL:", failure)
        print("0 passed, 1 failed")
        return 1
    signal.alarm(0)
    print("1 passed, 0 failed")
    return 0

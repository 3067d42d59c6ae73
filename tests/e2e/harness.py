"""End-to-end driver: runs a game in its run folder under X, sends keys and
mouse clicks with xdotool, takes screenshots with ImageMagick and checks the
exit code.

Each test gets a private Xvfb (1280x1024x24) unless E2E_USE_DISPLAY=1, so
tests can run side by side. A test script looks like:

    from harness import Game
    with Game() as g:                    # E2E_PROGRAM / E2E_RUN_DIR from ctest
        g.wait_window()
        g.wait_output("Checking...", timeout=30)
        g.assert_not_blank(g.screenshot("flying"))
        g.key("q")
        g.expect_exit(0)

Failures raise AssertionError; the process is killed and the captured
output printed. Artefacts (screenshots, output) go to E2E_ARTIFACTS.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time


def _env(name, default=None):
    value = os.environ.get(name)
    return value if value else default


class Xvfb:
    """A private X server on a free display number."""

    def __init__(self, size="1280x1024x24"):
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", size, "-nolisten", "tcp", "-noreset"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        data = b""
        deadline = time.time() + 30
        while not data.endswith(b"\n") and time.time() < deadline:
            chunk = os.read(r, 64)
            if not chunk:
                break
            data += chunk
        os.close(r)
        if not data.strip():
            self.proc.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + data.decode().strip()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(5)


class Game:
    def __init__(self, program=None, run_dir=None, args=(), timeout=None, env=None, name=None):
        self.program = program or _env("E2E_PROGRAM")
        self.run_dir = run_dir or _env("E2E_RUN_DIR") or os.path.dirname(self.program)
        # A game that opens its files from a deeper folder names it in .workdir.
        workdir = os.path.join(self.run_dir, ".workdir")
        if run_dir is None and os.path.isfile(workdir):
            with open(workdir) as f:
                self.run_dir = os.path.normpath(os.path.join(self.run_dir, f.read().strip()))
        self.args = list(args)
        self.timeout = float(timeout or _env("E2E_TIMEOUT", "240"))
        self.name = name or _env("E2E_GAME") or os.path.basename(self.program)
        self.artifacts = _env("E2E_ARTIFACTS") or os.path.join(tempfile.gettempdir(), "e2e-" + self.name)
        if name:
            # A test of several runs keeps each run's pictures and output apart.
            self.artifacts = os.path.join(self.artifacts, name)
        os.makedirs(self.artifacts, exist_ok=True)
        self.extra_env = dict(env or {})
        self.xvfb = None
        self.proc = None
        self.window = None
        self.geometry = None
        self._out = []
        self._err = []
        self._lock = threading.Lock()
        self._shots = 0
        self._started = 0.0

    # ------------------------------------------------------------ life
    def __enter__(self):
        self.start()
        return self

    def __exit__(self, exc_type, exc, tb):
        failed = exc_type is not None
        self.stop()
        self._save_output()
        if failed:
            sys.stderr.write("---- stdout of %s ----\n%s\n---- stderr ----\n%s\n"
                             % (self.name, self.stdout, self.stderr[-20000:]))
        return False

    def start(self):
        env = dict(os.environ)
        if _env("E2E_USE_DISPLAY") != "1" or not env.get("DISPLAY"):
            self.xvfb = Xvfb()
            env["DISPLAY"] = self.xvfb.display
        self.display = env["DISPLAY"]
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        env.setdefault("LIBGL_ALWAYS_SOFTWARE", "1")
        env.update(self.extra_env)
        self.env = env
        self._before = set(self._windows())
        self._started = time.time()
        self.proc = subprocess.Popen([self.program] + self.args, cwd=self.run_dir, env=env,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, start_new_session=True)
        for stream, sink in ((self.proc.stdout, self._out), (self.proc.stderr, self._err)):
            threading.Thread(target=self._pump, args=(stream, sink), daemon=True).start()

    def _pump(self, stream, sink):
        for raw in iter(stream.readline, b""):
            with self._lock:
                sink.append(raw.decode("utf-8", "replace"))
        stream.close()

    def stop(self):
        try:
            if self.proc and self.proc.poll() is None:
                try:
                    os.killpg(self.proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                try:
                    self.proc.wait(10)
                except subprocess.TimeoutExpired:
                    sys.stderr.write("%s: still there 10 s after SIGKILL\n%s" % (self.name, self.threads()))
        finally:
            # The private X server goes whatever became of the game.
            if self.xvfb:
                self.xvfb.stop()
                self.xvfb = None

    def _save_output(self):
        with open(os.path.join(self.artifacts, "stdout.txt"), "w") as f:
            f.write(self.stdout)
        with open(os.path.join(self.artifacts, "stderr.txt"), "w") as f:
            f.write(self.stderr)

    def _check_time(self):
        if time.time() - self._started > self.timeout:
            raise AssertionError("%s: hard time limit of %.0f s reached" % (self.name, self.timeout))

    # ------------------------------------------------------------ output
    @property
    def stdout(self):
        with self._lock:
            return "".join(self._out)

    @property
    def stderr(self):
        with self._lock:
            return "".join(self._err)

    def wait_output(self, pattern, timeout=30, stream="stdout", regex=False, after=0):
        """Waits until `pattern` appears in the output (from offset `after`);
        returns the offset just past the match."""
        deadline = time.time() + timeout
        while True:
            text = self.stdout if stream == "stdout" else self.stderr
            text = text[after:]
            if regex:
                m = re.search(pattern, text)
                if m:
                    return after + m.end()
            else:
                i = text.find(pattern)
                if i >= 0:
                    return after + i + len(pattern)
            if self.proc.poll() is not None and time.time() > deadline - timeout + 0.5:
                # The program ended: one more look, then fail.
                time.sleep(0.2)
                text = (self.stdout if stream == "stdout" else self.stderr)[after:]
                if (re.search(pattern, text) if regex else pattern in text):
                    continue
                raise AssertionError("%s ended (code %s) before printing %r"
                                     % (self.name, self.proc.returncode, pattern))
            if time.time() > deadline:
                raise AssertionError("%s: %r did not appear on %s within %s s"
                                     % (self.name, pattern, stream, timeout))
            self._check_time()
            time.sleep(0.05)

    # ------------------------------------------------------------ X
    def _xdo(self, *args, check=True):
        r = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env,
                           capture_output=True, text=True, timeout=30)
        if check and r.returncode != 0:
            raise AssertionError("xdotool %s failed: %s" % (" ".join(map(str, args)), r.stderr))
        return r.stdout

    def _windows(self):
        env = getattr(self, "env", None) or dict(os.environ)
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""], env=env,
                           capture_output=True, text=True, timeout=30)
        return [w for w in r.stdout.split() if w.strip()]

    def wait_window(self, timeout=60, title=None):
        """Waits for the program's window to be mapped; moves the pointer
        into it. Returns (x, y, width, height)."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.proc.poll() is not None:
                raise AssertionError("%s ended (code %s) before opening its window"
                                     % (self.name, self.proc.returncode))
            for w in self._windows():
                if w in self._before:
                    continue
                geo = self._geometry(w)
                if geo and geo[2] > 50 and geo[3] > 50:
                    if title and title not in self.window_title(w):
                        continue
                    self.window, self.geometry = w, geo
                    self.move(geo[2] // 2, geo[3] // 2)
                    return geo
            time.sleep(0.1)
        raise AssertionError("%s: no window within %s s" % (self.name, timeout))

    def _geometry(self, w):
        out = self._xdo("getwindowgeometry", "--shell", w, check=False)
        vals = dict(line.split("=", 1) for line in out.split() if "=" in line)
        try:
            return (int(vals["X"]), int(vals["Y"]), int(vals["WIDTH"]), int(vals["HEIGHT"]))
        except KeyError:
            return None

    def window_title(self, w=None):
        return self._xdo("getwindowname", w or self.window, check=False).strip()

    def wait_title(self, pattern, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            t = self.window_title()
            if re.search(pattern, t):
                return t
            time.sleep(0.1)
        raise AssertionError("%s: window title %r never matched %r"
                             % (self.name, self.window_title(), pattern))

    def move(self, x, y):
        """Moves the pointer to window coordinates."""
        gx, gy = self.geometry[0], self.geometry[1]
        self._xdo("mousemove", gx + int(x), gy + int(y))

    def key(self, name, pause=0.15):
        """Presses and releases a key (X keysym name: Return, Escape, Up, q, F9...)."""
        self._xdo("keydown", name)
        time.sleep(0.05)
        self._xdo("keyup", name)
        time.sleep(pause)

    def key_down(self, name):
        """Presses a key and leaves it down (for a hold across other steps)."""
        self._xdo("keydown", name)

    def key_up(self, name):
        self._xdo("keyup", name)

    def hold(self, name, seconds):
        """Holds a key down across frames."""
        self._xdo("keydown", name)
        try:
            time.sleep(seconds)
        finally:
            self._xdo("keyup", name)

    def click(self, x, y, button=1, hold=0.08):
        """Clicks at window coordinates."""
        self.move(x, y)
        time.sleep(0.05)
        self._xdo("mousedown", button)
        time.sleep(hold)
        self._xdo("mouseup", button)
        time.sleep(0.1)

    def button_down(self, button=1):
        self._xdo("mousedown", button)

    def button_up(self, button=1):
        self._xdo("mouseup", button)

    def sleep(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            if self.proc.poll() is not None:
                return
            self._check_time()
            time.sleep(min(0.1, end - time.time()) if end > time.time() else 0)

    # ------------------------------------------------------------ pictures
    def screenshot(self, label=None):
        """Saves the whole screen as a PNG under the artefact folder; returns its path."""
        self._shots += 1
        name = "%02d-%s.png" % (self._shots, label or "shot")
        path = os.path.join(self.artifacts, name)
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True,
                       capture_output=True, timeout=60)
        return path

    def crop_to_window(self, path):
        """A copy of the screenshot cut to the game window; returns its path."""
        x, y, w, h = self.geometry
        out = path.replace(".png", "-window.png")
        subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", out],
                       check=True, capture_output=True, timeout=60)
        return out

    @staticmethod
    def colours(path):
        r = subprocess.run(["convert", path, "-format", "%k", "info:"], capture_output=True,
                           text=True, check=True, timeout=60)
        return int(r.stdout.strip())

    def window_colours(self, path):
        """How many colours the window part of a screenshot shows (the part
        is kept beside it as NAME-window.png)."""
        return self.colours(self.crop_to_window(path) if self.geometry else path)

    def save_picture(self, path, out, width=640, quality=82):
        """Writes the window part of a screenshot to `out` as a small JPEG
        for the README: at most `width` pixels wide, no metadata, so the
        same frame always gives the same file."""
        x, y, w, h = self.geometry
        os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
        subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                        "-resize", "%dx>" % width, "-strip", "-interlace", "none",
                        "-sampling-factor", "4:2:0", "-quality", str(quality), out],
                       check=True, capture_output=True, timeout=60)
        return out

    def assert_not_blank(self, path, minimum=16):
        """The window part of a screenshot shows more than a handful of colours."""
        n = self.window_colours(path)
        assert n >= minimum, "%s looks blank: %d colours in the window" % (path, n)
        return n

    def pixel(self, path, x, y):
        """(r, g, b) at window coordinates of a screenshot."""
        gx, gy = (self.geometry[0], self.geometry[1]) if self.geometry else (0, 0)
        px = "p{%d,%d}" % (gx + x, gy + y)
        fmt = ",".join("%%[fx:round(255*%s.%s)]" % (px, c) for c in "rgb")
        r = subprocess.run(["convert", path, "-format", fmt, "info:"],
                           capture_output=True, text=True, check=True, timeout=60)
        return tuple(int(v) for v in r.stdout.strip().split(","))

    def mean_colour(self, path, x=None, y=None, w=None, h=None):
        """Average (r, g, b) of the window, or of a rectangle in it."""
        gx, gy, gw, gh = self.geometry if self.geometry else (0, 0, 0, 0)
        if x is None:
            x, y, w, h = 0, 0, gw, gh
        r = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, gx + x, gy + y),
                            "+repage", "-scale", "1x1!", "-format",
                            "%[fx:round(255*r)],%[fx:round(255*g)],%[fx:round(255*b)]", "info:"],
                           capture_output=True, text=True, check=True, timeout=60)
        return tuple(int(v) for v in r.stdout.strip().split(","))

    def wait_picture(self, label, check, timeout=60):
        """Screenshots until `check(path)` holds; returns that screenshot."""
        deadline = time.time() + timeout
        while True:
            shot = self.screenshot(label)
            if check(shot):
                return shot
            if self.proc.poll() is not None:
                raise AssertionError("%s ended (code %s) waiting for %s"
                                     % (self.name, self.proc.returncode, label))
            if time.time() > deadline:
                raise AssertionError("%s: %s not on screen within %s s" % (self.name, label, timeout))
            self.sleep(0.2)

    def wait_change(self, before, label, timeout=60):
        """Screenshots until one differs from `before` (a key was answered)."""
        return self.wait_picture(label, lambda shot: Game.differ(before, shot), timeout)

    def wait_still(self, label, timeout=60, interval=0.4):
        """Screenshots `interval` apart (longer than a frame) until two in a
        row are identical: the scene is frozen. Returns the second."""
        deadline = time.time() + timeout
        last = self.screenshot(label)
        while True:
            self.sleep(interval)
            shot = self.screenshot(label)
            if not Game.differ(last, shot):
                return shot
            if self.proc.poll() is not None:
                raise AssertionError("%s ended (code %s) waiting for %s"
                                     % (self.name, self.proc.returncode, label))
            if time.time() > deadline:
                raise AssertionError("%s: the picture never came to rest (%s)" % (self.name, label))
            last = shot

    @staticmethod
    def differ(a, b):
        """True when two screenshots are not identical."""
        r = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True,
                           timeout=60)
        try:
            return float(r.stderr.split()[0]) > 0
        except (ValueError, IndexError):
            return True

    # ------------------------------------------------------------ processor
    def cpu_seconds(self):
        """Processor time the program's threads have used so far, from the
        scheduler's own clock: the tick counts of /proc/PID/stat charge a
        whole tick to a program that wakes on the timer, which a sleeping
        program does several times a second."""
        total = 0
        task = "/proc/%d/task" % self.proc.pid
        for t in os.listdir(task):
            try:
                with open(os.path.join(task, t, "schedstat")) as f:
                    total += int(f.read().split()[0])
            except FileNotFoundError:
                pass  # a thread that ended between the listing and the read
        return total / 1e9

    def runnable_threads(self):
        """How many of the program's threads are running or waiting for a
        processor (state R) at this moment."""
        n = 0
        task = "/proc/%d/task" % self.proc.pid
        for t in os.listdir(task):
            try:
                with open(os.path.join(task, t, "stat")) as f:
                    n += f.read().rsplit(")", 1)[1].split()[0] == "R"
            except FileNotFoundError:
                pass  # a thread that ended between the listing and the read
        return n

    def assert_sleeps(self, what, share=0.05, seconds=4, settle=60):
        """A waiting program sleeps: once the frames that answered the last
        input are drawn (at most `settle` seconds), it takes under `share` of
        a core over `seconds`. At rest means a half second in which it took
        little processor time and none of its threads was ever runnable: on
        a busy machine a program still drawing can be kept off the processor
        for half a second, and must not pass for asleep."""
        deadline = time.time() + settle
        last = self.cpu_seconds()
        while True:
            runnable = 0
            for _ in range(5):
                self.sleep(0.1)  # a span to measure over, looked at five times
                runnable += self.runnable_threads()
            now = self.cpu_seconds()
            if now - last < share * 0.5 and runnable == 0:
                break
            if time.time() > deadline:
                raise AssertionError("%s never came to rest (%.2f s of processor time in 0.5 s)"
                                     % (what, now - last))
            last = now
        before = self.cpu_seconds()
        self.sleep(seconds)  # a span to measure over
        used = self.cpu_seconds() - before
        assert used < share * seconds, "%s: %.0f %% of a core while waiting" % (what, 100 * used / seconds)

    # ------------------------------------------------------------ ending
    def threads(self):
        """Where each of the game's threads is: its state, the kernel
        function it waits in and, where readable, its kernel stack. Written
        out when the game does not end, to tell a wait in the game from one
        in the system."""
        lines = []
        task = "/proc/%d/task" % self.proc.pid
        try:
            tids = sorted(os.listdir(task), key=int)
        except OSError as e:
            return "  threads: %s\n" % e
        for tid in tids:
            def read(name):
                try:
                    with open(os.path.join(task, tid, name)) as f:
                        return f.read().strip()
                except OSError:
                    return "?"
            stat = read("stat")
            # The name is in parentheses and may hold spaces; the state follows it.
            name, _, rest = stat.partition("(")[2].rpartition(")")
            lines.append("  thread %s (%s) state %s in %s" % (tid, name, rest.split()[0] if rest else "?",
                                                             read("wchan")))
            stack = read("stack")
            if stack not in ("?", ""):
                lines.extend("    " + l for l in stack.splitlines()[:12])
        return "\n".join(lines) + "\n"

    def wait_exit(self, timeout=30):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("%s did not end within %s s\n%s" % (self.name, timeout, self.threads()))

    def expect_exit(self, code, timeout=30):
        rc = self.wait_exit(timeout)
        time.sleep(0.2)
        assert rc == code, "%s ended with %s, expected %s" % (self.name, rc, code)
        return rc


def main_guard(fn):
    """Runs a test function and turns an AssertionError into exit code 1."""
    try:
        fn()
    except AssertionError as e:
        sys.stderr.write("FAILED: %s\n" % e)
        sys.exit(1)
    print("passed")

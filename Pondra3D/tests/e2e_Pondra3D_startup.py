"""Pondra3D when it cannot start as it should: SDL video refused and no
OpenGL video mode end with one line and exit code 1; a font file cut short is
reported in one line and the round is played without texts."""
import os
import shutil
import subprocess
import tempfile
import time

from harness import Game, main_guard


def private_copy():
    """A copy of the run folder (without the program), to damage."""
    src = os.environ["E2E_RUN_DIR"]
    program = os.path.basename(os.environ["E2E_PROGRAM"])
    dst = tempfile.mkdtemp(prefix="Pondra3D-startup-")
    for name in os.listdir(src):
        path = os.path.join(src, name)
        if os.path.isdir(path):
            shutil.copytree(path, os.path.join(dst, name))
        elif name != program:
            shutil.copy(path, os.path.join(dst, name))
    return dst


class DisplayWithoutGL:
    """An X server without the GLX extension: the window opens, OpenGL does not."""

    def __enter__(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
             "-extension", "GLX"], pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        data = b""
        while not data.endswith(b"\n"):
            chunk = os.read(r, 64)
            if not chunk:
                break
            data += chunk
        os.close(r)
        assert data.strip(), "Xvfb without GLX did not start"
        display = ":" + data.decode().strip()
        # Ready when a client can talk to it (a busy machine may take a while).
        deadline = time.time() + 30
        while subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL).returncode != 0:
            assert time.time() < deadline, "Xvfb without GLX never answered"
            time.sleep(0.1)
        self.saved = {k: os.environ.get(k) for k in ("DISPLAY", "E2E_USE_DISPLAY")}
        os.environ["DISPLAY"] = display
        os.environ["E2E_USE_DISPLAY"] = "1"
        return self

    def __exit__(self, *exc):
        for k, v in self.saved.items():
            if v is None:
                os.environ.pop(k, None)
            else:
                os.environ[k] = v
        self.proc.terminate()
        self.proc.wait(10)
        return False


def one_line(g, text):
    lines = [l for l in g.stderr.splitlines() if text in l]
    assert len(lines) == 1, "expected one line with %r on standard error: %r" % (text, g.stderr[-2000:])
    assert "Sanitizer" not in g.stderr and "runtime error" not in g.stderr, g.stderr[-4000:]
    return lines[0]


def run():
    program = os.environ["E2E_PROGRAM"]

    with Game(name="Pondra3D-nosdl", env={"SDL_VIDEODRIVER": "nonexistent"}) as g:
        g.expect_exit(1, timeout=60)
        one_line(g, "Video mode set failed: ")

    with DisplayWithoutGL():
        with Game(name="Pondra3D-novideo") as g:
            g.expect_exit(1, timeout=60)
            one_line(g, "Set video mode failed: ")

    # The font is first needed by the round's display: start one, and the
    # line comes once; the round goes on (P pauses it) and Q ends the game.
    folder = private_copy()
    try:
        with open(os.path.join(folder, "resources", "fonts", "Android Nation Bold.ttf"), "r+b") as f:
            f.truncate(40000)
        with Game(program=program, run_dir=folder, name="Pondra3D-damagedfont") as g:
            g.wait_window()
            g.wait_title(r"^Pondra 3D    -    FPS: +\d+\.\d\d$", timeout=30)
            paused = False
            for _ in range(3):
                g.key("Return")
                try:
                    g.wait_output("imposible usar la fuente", timeout=10, stream="stderr")
                except AssertionError:
                    continue
                after = len(g.stdout)
                g.key("p")
                try:
                    g.wait_output("* Game status => paused.", timeout=5, after=after)
                    paused = True
                    break
                except AssertionError:
                    continue
            assert paused, "no round was started and paused"
            line = one_line(g, "imposible usar la fuente")
            assert "el juego sigue sin textos" in line, line
            g.assert_not_blank(g.screenshot("round-without-texts"))
            g.key("q")
            g.expect_exit(0, timeout=60)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


main_guard(run)

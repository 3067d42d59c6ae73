"""Brandle when it cannot start: SDL refused, no OpenGL video mode, a font
file cut short. Each ends with one line naming the cause on standard error
and the failed start-up's exit code (-1, seen as 255)."""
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
    dst = tempfile.mkdtemp(prefix="Brandle-startup-")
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


def check(g, text):
    g.expect_exit(255, timeout=60)
    lines = [l for l in g.stderr.splitlines() if text in l]
    assert len(lines) == 1, "expected one line with %r on standard error: %r" % (text, g.stderr[-2000:])
    assert "Sanitizer" not in g.stderr and "runtime error" not in g.stderr, g.stderr[-4000:]


def run():
    program = os.environ["E2E_PROGRAM"]

    with Game(name="Brandle-nosdl", env={"SDL_VIDEODRIVER": "nonexistent"}) as g:
        check(g, "Unable to init SDL: ")

    with DisplayWithoutGL():
        with Game(name="Brandle-novideo") as g:
            check(g, " video: ")
            assert "Unable to set " in g.stderr, g.stderr[-2000:]

    folder = private_copy()
    try:
        with open(os.path.join(folder, "OpenSans-SemiBold.ttf"), "r+b") as f:
            f.truncate(40000)
        with Game(program=program, run_dir=folder, name="Brandle-damagedfont") as g:
            check(g, "FT_New_Face failed (there is probably a problem with your font file)")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


main_guard(run)

"""alunizaje when it cannot start as it should: SDL refused and no OpenGL
video mode end with one line and exit code 1; a font file cut short is
reported in one line and the game goes on without texts."""
import os
import shutil
import subprocess
import tempfile
import time

from harness import Game, main_guard


def private_copy():
    """A copy of the run folder, to damage."""
    src = os.environ["E2E_RUN_DIR"]
    dst = tempfile.mkdtemp(prefix="alunizaje-startup-")
    for name in os.listdir(src):
        path = os.path.join(src, name)
        if os.path.isdir(path):
            shutil.copytree(path, os.path.join(dst, name))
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


def clean(g):
    text = g.stdout + g.stderr
    assert "Sanitizer" not in text and "runtime error" not in text, text[-4000:]


def one_line(text, output):
    lines = [l for l in output.splitlines() if text in l]
    assert len(lines) == 1, "expected one line with %r: %r" % (text, output[-2000:])
    return lines[0]


def wait_changed(g, before, label, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        shot = g.screenshot(label)
        if Game.differ(before, shot):
            return shot
        time.sleep(0.2)
    raise AssertionError("the screen did not change after the key (%s)" % label)


def run():
    program = os.environ["E2E_PROGRAM"]

    with Game(name="alunizaje-nosdl", env={"SDL_VIDEODRIVER": "nonexistent"}) as g:
        g.expect_exit(1, timeout=60)
        one_line("Unable to init SDL: ", g.stdout)
        clean(g)

    with DisplayWithoutGL():
        with Game(name="alunizaje-novideo") as g:
            g.expect_exit(1, timeout=60)
            one_line("Unable to set 640x480 video: ", g.stdout)
            clean(g)

    # A damaged font: one line, then the menu works without texts.
    folder = private_copy()
    try:
        with open(os.path.join(folder, "Fuentes", "vinca_stencil.ttf"), "r+b") as f:
            f.truncate(20000)
        with Game(program=program, run_dir=folder, name="alunizaje-damagedfont") as g:
            g.wait_window()
            g.wait_output("cargando mapa de 358 x 358", timeout=120)
            line = one_line("Error loading font: ", g.stdout)
            assert "draws no glyphs" in line and "goes on without texts" in line, line
            menu = None
            deadline = time.time() + 60
            while menu is None or Game.colours(menu) < 16:
                assert time.time() < deadline, "the menu was never drawn"
                menu = g.screenshot("menu")
                time.sleep(0.2)
            g.key("Up")
            wait_changed(g, menu, "menu-exit")
            g.key("Return")
            g.expect_exit(0, timeout=60)
            g.wait_output("Exited cleanly", timeout=10)
            clean(g)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


main_guard(run)

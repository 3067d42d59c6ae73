"""A game that cannot start as it should, in three runs: SDL refused (a video
driver that does not exist), no OpenGL video mode (an X server without GLX),
and a font file cut short in a private copy of the run folder. The first two
end with one line naming the cause and the game's exit code; the third
either ends the same way or goes on without text, through steps the game's
script gives."""
import os
import shutil
import subprocess
import tempfile
import time

from harness import Game, main_guard

_STREAM_NAMES = {"stderr": "standard error", "stdout": "standard output"}


def private_copy(game, with_files=True):
    """A copy of the run folder's folders, and with_files its other files
    but the program, to damage."""
    src = os.environ["E2E_RUN_DIR"]
    program = os.path.basename(os.environ["E2E_PROGRAM"])
    dst = tempfile.mkdtemp(prefix=game + "-startup-")
    for name in os.listdir(src):
        path = os.path.join(src, name)
        if os.path.isdir(path):
            shutil.copytree(path, os.path.join(dst, name))
        elif with_files and name != program:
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


def clean(g, stream="stderr"):
    """No sanitizer report on standard error (nor on standard output when the
    game writes its messages there)."""
    text = g.stdout + g.stderr if stream == "stdout" else g.stderr
    assert "Sanitizer" not in text and "runtime error" not in text, text[-4000:]


def one_line(g, text, stream="stderr"):
    """The one line of the stream that holds text."""
    output = getattr(g, stream)
    lines = [l for l in output.splitlines() if text in l]
    assert len(lines) == 1, "expected one line with %r on %s: %r" % (text, _STREAM_NAMES[stream], output[-2000:])
    return lines[0]


def ended(g, code, text, stream="stderr"):
    """The game ended with code and one line holding text, and cleanly."""
    g.expect_exit(code, timeout=60)
    line = one_line(g, text, stream)
    clean(g, stream)
    return line


def run(game, code, no_sdl, no_video, font, cut_at, font_failure=None, without_text=None,
        stream="stderr", with_files=True, no_video_also=()):
    """The three runs of game, which writes its messages on stream and ends a
    failed start with code.

    no_sdl, no_video: the text of the one line when SDL is refused and when no
    OpenGL video mode is had; no_video_also: texts that must also be on
    standard error then.
    font: the font's path in the run folder, with "/" between folders; it is
    cut at cut_at bytes.
    font_failure: the text of the one line when the game ends for the damaged
    font; or without_text(g): the steps of a game that goes on without text
    (the run's game is started; the steps check what the game shows and end it).
    with_files: whether the private copy holds the run folder's files besides
    its folders."""
    assert (font_failure is None) != (without_text is None), "either the game ends or it goes on"
    program = os.environ["E2E_PROGRAM"]

    with Game(name=game + "-nosdl", env={"SDL_VIDEODRIVER": "nonexistent"}) as g:
        ended(g, code, no_sdl, stream)

    with DisplayWithoutGL():
        with Game(name=game + "-novideo") as g:
            ended(g, code, no_video, stream)
            for text in no_video_also:
                assert text in g.stderr, g.stderr[-2000:]

    folder = private_copy(game, with_files)
    try:
        with open(os.path.join(folder, *font.split("/")), "r+b") as f:
            f.truncate(cut_at)
        with Game(program=program, run_dir=folder, name=game + "-damagedfont") as g:
            if without_text is not None:
                without_text(g)
            else:
                ended(g, code, font_failure, stream)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main(game, code, no_sdl, no_video, font, cut_at, **options):
    """run under main_guard: a failed check ends the script with 1."""
    main_guard(lambda: run(game, code, no_sdl, no_video, font, cut_at, **options))

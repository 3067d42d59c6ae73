"""The README picture of vessel3d: the craft over the generated terrain of
the first round (the same terrain every run), its four lamps lighting the
ground under it, and the display of speeds, positions and fuel. It runs in
a copy of the run folder whose settings start the craft 9 units up (the
game's own start is 30, a view straight down) and is paused as soon as its
window is up; the round runs on the wall clock, so the first frame may
already have let the craft fall a few hundredths of its start height."""
import os
import shutil
import tempfile

from harness import Game, main_guard


def main():
    src = os.environ["E2E_RUN_DIR"]
    folder = tempfile.mkdtemp(prefix="vessel3d-picture-")
    try:
        for name in ("Texturas", "Modelos"):
            shutil.copytree(os.path.join(src, name), os.path.join(folder, name))
        with open(os.path.join(src, "data.conf")) as f:
            settings = f.read()
        assert "f:defaultzpos:30\n" in settings, "the start height is not where the picture expects it"
        with open(os.path.join(folder, "data.conf"), "w") as f:
            f.write(settings.replace("f:defaultzpos:30\n", "f:defaultzpos:9\n"))
        with Game(run_dir=folder) as g:
            g.wait_window()
            g.key("p")
            shot = g.wait_picture("picture", lambda s: g.window_colours(s) >= 16, 120)
            shot = g.wait_still("picture")
            g.assert_not_blank(shot)
            g.save_picture(shot, os.environ["PICTURE_OUT"])
            g.key("q")
            g.expect_exit(0, timeout=60)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


main_guard(main)

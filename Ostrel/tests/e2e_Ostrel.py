"""Ostrel end to end: the menu, three idle rounds that crash, Game Over, the
menu again, and Exit.

The overlay texts are added to the picture in red (selected menu item, HUD,
message) or white; the test finds them by counting reddish or white pixels
in the rows where each page draws its lines. A round without input lasts
only some seconds, so the screen is read raw (one grab, no picture file) to
look often.
"""
import os
import shutil
import subprocess
import tempfile
import time

from harness import Game, main_guard

# Window rows (from the top) of the overlay lines: a line at overlay y
# (from the bottom) with a texture of height H fills rows 800 - y - H on.
NEW_GAME = (50, 268, 100, 24)
SETTINGS = (50, 314, 100, 24)
HUD_ROWS = [(50, 18, 80, 24), (50, 64, 80, 24), (50, 110, 200, 24)]  # Nivel, Vidas, Combustible
MESSAGE_START = (50, 238, 200, 44)    # the first words of any message
MESSAGE_TAIL = (380, 238, 220, 44)    # only "Has chocado, intentalo otra vez" reaches here


class Screen:
    """One grab of the X screen as raw RGB bytes."""

    def __init__(self, g):
        r = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=g.env,
                           capture_output=True, check=True, timeout=60)
        self.data = r.stdout
        self.width = 1280
        self.origin = (g.geometry[0], g.geometry[1])

    def save(self, g, label):
        """Writes the grab as a PNG artefact; returns its path."""
        g._shots += 1
        path = "%s/%02d-%s.png" % (g.artifacts, g._shots, label)
        subprocess.run(["convert", "-size", "1280x1024", "-depth", "8", "rgb:-", path], input=self.data,
                       check=True, capture_output=True, timeout=60)
        return path

    def count(self, box, test):
        x, y, w, h = box
        ox, oy = self.origin
        n = 0
        for row in range(oy + y, oy + y + h):
            start = (row * self.width + ox + x) * 3
            line = self.data[start:start + w * 3]
            for i in range(0, len(line), 3):
                if test(line[i], line[i + 1], line[i + 2]):
                    n += 1
        return n

    def reds(self, box):
        # Red text added onto the scene saturates red and leaves green and
        # blue as the scene had them (grey ground, dark sky).
        return self.count(box, lambda r, g, b: r >= 250 and r - max(g, b) >= 40)

    def whites(self, box):
        return self.count(box, lambda r, g, b: r > 230 and g > 230 and b > 230)


def menu_shown(s):
    return s.reds(NEW_GAME) > 60 and s.whites(SETTINGS) > 30 and s.reds(SETTINGS) == 0


def hud_shown(s):
    return all(s.reds(row) > 40 for row in HUD_ROWS)


def message_shown(s):
    # A message line fills well over a thousand of these pixels.
    return s.reds(MESSAGE_START) > 400 and s.reds(HUD_ROWS[2]) == 0


def wait_for(g, what, test, timeout):
    """Grabs the screen until test(screen) holds; returns the grab."""
    deadline = time.time() + timeout
    while True:
        s = Screen(g)
        if test(s):
            return s
        if g.proc.poll() is not None:
            raise AssertionError("Ostrel ended (code %s) waiting for %s" % (g.proc.returncode, what))
        if time.time() > deadline:
            g.screenshot("timeout-" + what)
            raise AssertionError("%s did not appear within %s s" % (what, timeout))
        time.sleep(0.05)


def main():
    with Game() as g:
        g.wait_window(timeout=240)  # a loaded machine can take long to start the program
        s = wait_for(g, "menu", menu_shown, 240)
        g.assert_not_blank(s.save(g, "menu"))

        g.key("Return")
        s = wait_for(g, "round-1", hud_shown, 60)
        g.assert_not_blank(s.save(g, "round-1"))
        assert s.reds(NEW_GAME) == 0, "the menu is still drawn in the round"

        for life in (1, 2):
            s = wait_for(g, "crash-%d" % life, message_shown, 90)
            s.save(g, "crash-%d" % life)
            assert s.reds(MESSAGE_TAIL) > 500, "crash %d: not the long crash message" % life
            g.key("Return")
            wait_for(g, "round-%d" % (life + 1), lambda s: not message_shown(s), 60)

        s = wait_for(g, "game-over", message_shown, 90)
        s.save(g, "game-over")
        assert s.reds(MESSAGE_TAIL) < 150, "the third crash should show the short \"Game Over!\""

        g.key("Return")
        wait_for(g, "menu-again", menu_shown, 60).save(g, "menu-again")
        g.key("Down")
        g.key("Down")
        g.key("Return")
        g.expect_exit(0, timeout=60)
        assert g.stdout == "", "printed on a normal run: %r" % g.stdout
        assert g.stderr == "", "printed on a normal run: %r" % g.stderr[-2000:]


def elsewhere():
    """Started from another working folder by its path: the pictures are
    found beside the program. Without its height picture it ends with 1."""
    program = os.environ["E2E_PROGRAM"]
    work = tempfile.mkdtemp(prefix="ostrel-e2e-")
    try:
        with Game(program=program, run_dir=work, name="Ostrel-elsewhere") as g:
            g.wait_window(timeout=240)
            wait_for(g, "menu from another folder", menu_shown, 240).save(g, "menu-elsewhere")
            for key in ("Down", "Down", "Return"):
                g.key(key)
            g.expect_exit(0, timeout=60)

        copy = os.path.join(work, "copy")
        os.makedirs(os.path.join(copy, "imagenes"))
        shutil.copy(program, copy)
        src = os.path.dirname(program)
        for name in os.listdir(os.path.join(src, "imagenes")):
            if name != "mapa.png":
                shutil.copy(os.path.join(src, "imagenes", name), os.path.join(copy, "imagenes"))
        with Game(program=os.path.join(copy, "Ostrel"), run_dir=work, name="Ostrel-nomap") as g:
            g.expect_exit(1, timeout=240)
            assert g.stdout.startswith("IMG_LoadPNG_RW: "), g.stdout
    finally:
        shutil.rmtree(work, ignore_errors=True)


def all_tests():
    main()
    elsewhere()


main_guard(all_tests)

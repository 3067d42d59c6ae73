"""The README's picture of meseta: the craft at the start of a round seen
from a little above and aside, over the plateau map, with the fuel bar and
the score. The map is made anew each run, so the ground differs from one
picture to the next."""
import os
import subprocess

from harness import Game, main_guard

COMBUSTIBLE = (16, 8, 130, 20)  # the red "COMBUSTIBLE:" label
ALTO = (0, 150, 640, 40)        # sky at the start, ground once the camera looks down


def count(g, path, box, test):
    """Pixels of a window box that pass an fx test on r, g, b (0..1)."""
    x, y, w, h = box
    r = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, g.geometry[0] + x, g.geometry[1] + y),
                        "+repage", "-fx", "(%s) ? 1 : 0" % test, "-format", "%[fx:round(mean*w*h)]", "info:"],
                       capture_output=True, text=True, check=True, timeout=60)
    return int(r.stdout.strip())


def main():
    with Game() as g:
        g.wait_window()
        g.wait_picture("play", lambda s: count(g, s, COMBUSTIBLE, "r > 0.6 && g < 0.3") >= 40, 30)
        # Orbit the chase camera (right-button drag) a little down and
        # aside, so the craft stands over the ground rather than the sky.
        g.button_down(3)
        g.move(320 + 50, 240 + 120)  # from the middle, where wait_window left the pointer
        g.button_up(3)
        shot = g.wait_picture("orbit", lambda s: count(g, s, ALTO, "r > 0.15") > 640 * 40 // 2, 30)
        g.assert_not_blank(shot, 64)
        g.save_picture(shot, os.environ["PICTURE_OUT"])
        g.key("Escape")
        g.expect_exit(0, timeout=30)


main_guard(main)

"""The README's picture of patrulla: the craft landed on its pad in the
default line mode, the moonscape around it, the verdict and the fuel gauge.

The craft falls by itself onto the pad; six times the game speed brings it
down in a second or two. The picture is taken once the verdict is drawn over
the landed craft (the enemy patrols far above the view, and the first
meteor falls only 30 s after the start)."""
import os
import subprocess

from harness import Game, main_guard


def verdict_shown(g, path):
    """The large text's row (y 222..258) holds white glyph ink at both ends
    of "GANASTE" (x 215..425)."""
    gx, gy = g.geometry[0], g.geometry[1]
    raw = subprocess.run(["convert", path, "-crop", "210x36+%d+%d" % (gx + 215, gy + 222), "+repage",
                          "-colorspace", "Gray", "-depth", "8", "gray:-"],
                         capture_output=True, check=True, timeout=60).stdout
    left = sum(1 for r in range(36) for c in range(0, 30) if raw[r * 210 + c] > 200)
    right = sum(1 for r in range(36) for c in range(180, 210) if raw[r * 210 + c] > 200)
    return left > 40 and right > 40


def main():
    with Game(name="picture") as g:
        g.wait_window()
        g.wait_output("vertice size is =  ", timeout=120)
        for _ in range(5):
            g.key("h", pause=0.05)  # six times the game speed
        shot = g.wait_picture("landed", lambda s: verdict_shown(g, s) and g.window_colours(s) > 64, 120)
        g.save_picture(shot, os.environ["PICTURE_OUT"])
        g.key("space")
        g.expect_exit(0, timeout=60)


main_guard(main)

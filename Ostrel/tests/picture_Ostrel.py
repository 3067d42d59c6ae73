"""The README picture of Ostrel: the rocket over the rocky field with its
display, at the start of a round, held still by the pause.

The pads are flattened where the clock seeds them, so the ground round the
start differs from run to run only where a pad falls near it.
"""
import os

from harness import Game, main_guard

HUD_LINE = (50, 18, 80, 24)  # "Nivel: 1", red, top left


def reds(g, shot, box):
    """Pixels of red overlay text in a box of the window."""
    x, y, w, h = box
    r, gr, b = g.mean_colour(shot, x, y, w, h)
    return r - max(gr, b)


def picture():
    with Game() as g:
        g.wait_window(timeout=240)
        # The menu is drawn when "New Game" shows in red.
        g.wait_picture("menu", lambda shot: reds(g, shot, (50, 268, 100, 24)) > 20, timeout=240)
        g.key("Return")
        g.wait_picture("round", lambda shot: reds(g, shot, HUD_LINE) > 20, timeout=60)
        g.key("p")
        shot = g.wait_still("paused")
        g.assert_not_blank(shot)
        g.save_picture(shot, os.environ["PICTURE_OUT"])
        g.key_down("Escape")  # read as held, in the next frame
        try:
            g.expect_exit(0, timeout=60)
        finally:
            g.key_up("Escape")


main_guard(picture)

"""The README picture of propulsores: the craft over the moon's hills at the
start of its one landing attempt, its main thruster firing (the red
exhaust), under the star box, with the fuel panel, the speed strip and the
minimap (the craft's green dot above the outlined landing pad, the enemy's
pink one at the corner). The round runs on the wall clock and the exhaust
is random, so the picture varies a little from run to run: it is taken
after a second of play with the thruster held."""
import os
import re

from harness import Game, main_guard

PANEL = (0, 0, 220, 60)
MINIMAP = (620, 0, 180, 180)
EXHAUST = (370, 300, 60, 150)   # the plume right under the craft


def played(g):
    return sum(float(v) for v in re.findall(r"^Valor dt :: (\S+)$", g.stdout, re.M))


def in_flight_with_exhaust(g, shot):
    panel = sum(g.mean_colour(shot, *PANEL))
    minimap = sum(g.mean_colour(shot, *MINIMAP))
    r = g.mean_colour(shot, *EXHAUST)[0]
    return panel > 60 and minimap > 30 and r > 150  # the plume is red to white-hot


def main():
    with Game() as g:
        g.wait_window()
        g.wait_output("Valor dt :: ", timeout=60)
        g.key_down("space")
        try:
            # A second of play: the exhaust has spread under the craft.
            while played(g) < 1.0:
                g.wait_output("Valor dt :: ", timeout=30, after=len(g.stdout))
            shot = g.wait_picture("picture", lambda s: in_flight_with_exhaust(g, s), timeout=60)
        finally:
            g.key_up("space")
        g.assert_not_blank(shot, minimum=200)
        g.save_picture(shot, os.environ["PICTURE_OUT"])
        g.key("q")
        g.expect_exit(0, timeout=30)


main_guard(main)

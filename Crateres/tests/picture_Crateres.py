"""The README picture of Crateres: the ship over the moon's plateau and
hills from the chase camera, a moment after the round starts with its
engine firing, with the fuel and points figures in the corner. Stars,
planet and falling bodies are placed at random by the game, so the picture
varies a little from run to run."""
import os
import subprocess

from harness import Game, main_guard

KELTO = (100, 170, 60, 24)   # "KELTO" of the menu's title
ESTADO = (20, 18, 40, 24)    # the fuel figure, pen (20, 550)
NAVE = (360, 250, 80, 90)    # the ship, in the middle of the chase view


def blancos(g, shot, rect):
    """Share of near-white pixels in a window rectangle of a screenshot."""
    x, y, w, h = rect
    r = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, g.geometry[0] + x, g.geometry[1] + y),
                        "+repage", "-colorspace", "gray", "-threshold", "60%", "-format", "%[fx:mean]", "info:"],
                       capture_output=True, text=True, check=True, timeout=60)
    return float(r.stdout.strip())


def recorte(g, shot, rect):
    x, y, w, h = rect
    out = shot.replace(".png", "-%d-%d.png" % (x, y))
    subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, g.geometry[0] + x, g.geometry[1] + y),
                    "+repage", out], check=True, capture_output=True, timeout=60)
    return out


def main():
    with Game(name="Crateres-picture") as g:
        g.wait_window()
        g.wait_picture("menu", lambda s: blancos(g, s, KELTO) > 0.08, 60)
        # The engine is held from the round's first pass: the ship lifts off
        # gently instead of falling away from its start.
        g.key_down("Control_R")
        try:
            g.hold("s", 0.3)
            ronda = g.wait_picture("round", lambda s: blancos(g, s, KELTO) < 0.02 and blancos(g, s, ESTADO) > 0.05, 60)
            cifra = recorte(g, ronda, ESTADO)
            # The fuel figure has moved on and the ship stands in the middle.
            shot = g.wait_picture("picture", lambda s: Game.differ(cifra, recorte(g, s, ESTADO)) and
                                  blancos(g, s, NAVE) > 0.05, 60)
        finally:
            g.key_up("Control_R")
        g.assert_not_blank(shot, minimum=200)
        g.save_picture(shot, os.environ["PICTURE_OUT"])
        g.hold("q", 0.3)
        g.expect_exit(0, timeout=60)


main_guard(main)

"""The README picture of reflector: the ship over the moon's ground from the
orbit camera, a moment after the round starts, its engine just fired, with
the fuel, score, altitude and level figures around it. The round starts at
launch and its first step covers the start-up, so the ship's height varies
a little from run to run."""
import os
import subprocess

from harness import Game, main_guard

# "Combustible: ..." in window pixels.
FUEL_TEXT = (94, 436, 230, 34)


def fuel_letters(g, shot):
    """The fuel line's pure-white pixels as a black and white picture."""
    x, y, w, h = FUEL_TEXT
    out = shot.replace(".png", "-fuel.png")
    subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, g.geometry[0] + x, g.geometry[1] + y),
                    "+repage", "-fx", "(r>0.999&&g>0.999&&b>0.999)?1:0", out],
                   capture_output=True, check=True, timeout=60)
    return out


def ink(path):
    r = subprocess.run(["convert", path, "-format", "%[fx:mean]", "info:"], capture_output=True, text=True,
                       check=True, timeout=60)
    return float(r.stdout.strip())


def main():
    with Game(name="reflector-picture") as g:
        g.wait_window()
        first = g.wait_picture("first", lambda s: g.window_colours(s) >= 16 and ink(fuel_letters(g, s)) > 0.02)
        full = fuel_letters(g, first)
        g.move(320, 240)
        g.button_down(1)
        try:
            # The engine burns for a moment of game time, slowing the fall.
            g.sleep(0.4)
        finally:
            g.button_up(1)
        shot = g.wait_picture("picture", lambda s: Game.differ(full, fuel_letters(g, s)), timeout=10)
        g.assert_not_blank(shot, minimum=200)
        g.save_picture(shot, os.environ["PICTURE_OUT"])
        g.key("q")
        g.expect_exit(0, timeout=60)


main_guard(main)

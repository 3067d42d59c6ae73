"""The README picture of alunizaje: the landing module over the moon's
ground under the star sky, from the camera behind it, its rocket burning,
with the fuel and speed lines and the minimap. The round is paused once the
rocket has burnt for a moment; the flame's sprites are placed at random by
the game, so the picture varies a little from run to run."""
import os

from harness import Game, main_guard


def is_orange(rgb):
    r, gr, b = rgb
    return r > 40 and r > 1.2 * gr and gr > 1.2 * b


def main():
    with Game(name="alunizaje-picture") as g:
        g.wait_window()
        g.wait_output("cargando mapa de 358 x 358", timeout=120)
        menu = g.wait_picture("menu", lambda shot: g.window_colours(shot) >= 16)
        g.key("Return")
        controles = g.wait_change(menu, "controls")
        g.key("Return")
        # The round is on when the head-up display's orange fuel line shows.
        g.wait_picture("round", lambda shot: Game.differ(controles, shot)
                       and is_orange(g.mean_colour(shot, 10, 5, 200, 110)))
        g.hold("z", 0.6)  # the rocket burns for a moment: its flame shows
        g.key("p")
        shot = g.wait_still("paused")
        g.assert_not_blank(shot)
        g.save_picture(shot, os.environ["PICTURE_OUT"])
        g.key("q")
        g.expect_exit(0, timeout=60)


main_guard(main)

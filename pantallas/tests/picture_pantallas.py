"""The README picture of pantallas: the craft over the moon's ground with its
exhaust burning, the sky behind and the display (altitude, score, fuel),
just after Resume. The round runs on the clock, so the picture differs a
little from run to run (the craft's height, the attacker's place)."""
import os

from harness import Game, main_guard

MENU_PANEL = (235, 140)  # grey beside the menu's buttons
RESUME = (320, 240)
HUD = (10, 4, 160, 56)   # the display's three lines, blue, top left


def hud_shown(g, shot):
    r, gr, b = g.mean_colour(shot, *HUD)
    return b > r + 20


def menu_shown(g, shot):
    return all(abs(c - 128) <= 2 for c in g.pixel(shot, *MENU_PANEL))


def picture():
    with Game() as g:
        g.wait_window()
        g.wait_picture("menu", lambda s: menu_shown(g, s), 60)
        g.click(*RESUME)
        g.key_down("space")
        try:
            shot = g.wait_picture("flying", lambda s: not menu_shown(g, s) and hud_shown(g, s), 60)
        finally:
            g.key_up("space")
        g.assert_not_blank(shot, 64)
        g.save_picture(shot, os.environ["PICTURE_OUT"])
        g.hold("q", 0.6)
        g.expect_exit(0, timeout=60)


main_guard(picture)

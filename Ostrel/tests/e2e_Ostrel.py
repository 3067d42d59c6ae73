"""Ostrel end to end: the menu, three idle rounds that crash, Game Over, the
menu again, and Exit.

The overlay texts are added to the picture in red (selected menu item, HUD,
message) or white; the test finds them by counting reddish pixels in the
rows where each page draws its lines.
"""
import subprocess
import time

from harness import Game, main_guard

# Window rows (from the top) of the overlay lines: a line at overlay y
# (from the bottom) with a texture of height H fills rows 800 - y - H on.
NEW_GAME = (50, 268, 100, 24)
SETTINGS = (50, 314, 100, 24)
HUD_ROWS = [(50, 18, 80, 24), (50, 64, 80, 24), (50, 110, 200, 24)]  # Nivel, Vidas, Combustible
MESSAGE_START = (50, 238, 200, 44)    # the first words of any message
MESSAGE_TAIL = (380, 238, 220, 44)    # only "Has chocado, intentalo otra vez" reaches here


def count(path, g, box, expr):
    x, y, w, h = box
    gx, gy = g.geometry[0], g.geometry[1]
    r = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, gx + x, gy + y), "+repage",
                        "-fx", expr, "-format", "%[fx:round(mean*w*h)]", "info:"],
                       capture_output=True, text=True, check=True, timeout=60)
    return int(r.stdout.strip())


def reds(path, g, box):
    # Red text added onto the scene: full red, green and blue well below it.
    return count(path, g, box, "(r>0.85 && r-max(g,b)>0.22) ? 1 : 0")


def whites(path, g, box):
    return count(path, g, box, "(r>0.9 && g>0.9 && b>0.9) ? 1 : 0")


def wait_for(g, label, test, timeout):
    """Screenshots until test(path) holds; returns the path."""
    deadline = time.time() + timeout
    while True:
        shot = g.screenshot(label)
        if test(shot):
            return shot
        if g.proc.poll() is not None:
            raise AssertionError("Ostrel ended (code %s) waiting for %s" % (g.proc.returncode, label))
        if time.time() > deadline:
            raise AssertionError("%s did not appear within %s s" % (label, timeout))
        time.sleep(0.3)


def menu_shown(g):
    return lambda p: reds(p, g, NEW_GAME) > 60 and whites(p, g, SETTINGS) > 30


def hud_shown(g):
    return lambda p: all(reds(p, g, row) > 40 for row in HUD_ROWS)


def message_shown(g):
    return lambda p: reds(p, g, MESSAGE_START) > 150 and reds(p, g, HUD_ROWS[2]) == 0


def main():
    with Game() as g:
        g.wait_window()
        menu = wait_for(g, "menu", menu_shown(g), 120)
        g.assert_not_blank(menu)
        assert reds(menu, g, SETTINGS) == 0, "Settings should be white while New Game is selected"

        g.key("Return")
        hud = wait_for(g, "round-1", hud_shown(g), 60)
        g.assert_not_blank(hud)
        assert reds(hud, g, NEW_GAME) == 0, "the menu is still drawn in the round"

        for life in (1, 2):
            shot = wait_for(g, "crash-%d" % life, message_shown(g), 90)
            assert reds(shot, g, MESSAGE_TAIL) > 100, "crash %d: not the long crash message" % life
            g.key("Return")
            wait_for(g, "round-%d" % (life + 1), hud_shown(g), 60)

        over = wait_for(g, "game-over", message_shown(g), 90)
        assert reds(over, g, MESSAGE_TAIL) == 0, "the third crash should show the short \"Game Over!\""

        g.key("Return")
        wait_for(g, "menu-again", menu_shown(g), 60)
        g.key("Down")
        g.key("Down")
        g.key("Return")
        g.expect_exit(0, timeout=60)
        assert g.stdout == "", "printed on a normal run: %r" % g.stdout
        assert g.stderr == "", "printed on a normal run: %r" % g.stderr[-2000:]


main_guard(main)

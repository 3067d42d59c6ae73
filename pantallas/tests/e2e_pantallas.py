"""pantallas end to end: the menu at start, which sleeps; an idle landing on
the pad ("GAME WIN!"), whose result sleeps too; Esc for a new round, a
climb on the main engine with the textures turned off in the menu and a
pause (which sleeps) that ends in a crash ("GAME OVER!"); q to end with
code 0 and a silent console. Below both results the ground shows in its own
colour under the white light, textured and not, never in the colour of the
last object drawn."""
import time

from harness import Game, main_guard

# The game-over box: window x 100..400, y 330..430 (SDL coordinates).
# Its third text line ("ship mates down with you :(") only shows after a crash.
BOX_CORNER = (300, 420, 90, 8)   # right of the last line, always empty
TITLE_LINE = (105, 336, 110, 14) # "GAME WIN!" / "GAME OVER!"
THIRD_LINE = (105, 376, 195, 9)  # the crash line's glyphs
# The pause box: window x 100..200, y 280..380, "PAUSE" across its middle.
PAUSE_TOP = (102, 282, 96, 20)
PAUSE_TEXT = (104, 318, 70, 22)
# Ground at the end of a round: the bottom of the window, below the
# game-over box and left of the HUD's cross.
GROUND = (10, 436, 520, 40)

# Points of the menu and of its options screen (SDL coordinates).
MENU_PANEL = (235, 140)      # grey beside the buttons
RESUME = (320, 240)
OPTIONS = (320, 275)
OPTIONS_PANEL = (130, 60)    # grey only while the options screen is open
TEXTURES_TOGGLE = (320, 150)
CLOSE = (320, 390)
GREY = (128, 128, 128)


def dark(colour, limit=12):
    return sum(colour) <= limit


def box_shown(g, shot):
    """The game-over box: black at its edges with its white title inside
    (black sky alone can darken the edges)."""
    return (dark(g.mean_colour(shot, *BOX_CORNER)) and dark(g.mean_colour(shot, 101, 332, 3, 95))
            and sum(g.mean_colour(shot, *TITLE_LINE)) > 60)


def pause_shown(g, shot):
    return dark(g.mean_colour(shot, *PAUSE_TOP)) and sum(g.mean_colour(shot, *PAUSE_TEXT)) > 60


def near(colour, expected, tolerance=2):
    return all(abs(c - e) <= tolerance for c, e in zip(colour, expected))


def menu_shown(g, shot):
    return near(g.pixel(shot, *MENU_PANEL), GREY) and not near(g.pixel(shot, *OPTIONS_PANEL), GREY)


def options_shown(g, shot):
    return near(g.pixel(shot, *OPTIONS_PANEL), GREY)


def toggle_textures(g):
    """Menu, Options, the Textures toggle, Close: back on the menu."""
    g.click(*OPTIONS)
    g.wait_picture("options", lambda s: options_shown(g, s), 60)
    g.click(*TEXTURES_TOGGLE)
    g.click(*CLOSE)
    g.wait_picture("menu-again", lambda s: menu_shown(g, s), 60)


def run():
    with Game() as g:
        g.wait_window()
        g.wait_title("^Pondra$")
        menu = g.wait_picture("menu", lambda s: menu_shown(g, s), 60)
        g.assert_not_blank(menu, minimum=8)
        # The red Resume face.
        r, gr, b = g.pixel(menu, 360, 230)
        assert r > 200 and gr < 40 and b < 40, (r, gr, b)
        g.assert_sleeps("menu")

        # Resume: the idle craft falls onto the flat pad and lands. The
        # result stands over the round's last frame, whose ground shows below
        # it: the moon picture, a slightly warm grey (its mean is about
        # 133, 129, 121 under this light); a tint of the last colour drawn
        # (the attacker's red, the pellets' green) takes most of a channel.
        g.click(*RESUME)
        won = g.wait_picture("landed", lambda s: box_shown(g, s), 60)
        g.assert_not_blank(won)
        assert dark(g.mean_colour(won, *THIRD_LINE)), "the landing shows the crash text"
        ground = g.mean_colour(won, *GROUND)
        assert min(ground) >= 40 and min(ground) >= 0.8 * max(ground), \
            "the textured ground is tinted: %r" % (ground,)
        g.assert_sleeps("result")

        # Esc starts a new round at once. An idle round lands within about
        # three seconds, which a loaded machine can spend on one screenshot,
        # so the main engine is held from before the restart: the new round
        # climbs from its first frame, too high to come down slowly.
        g.key_down("space")
        try:
            g.hold("Escape", 0.6)
            g.wait_picture("new-round", lambda s: not box_shown(g, s), 60)
            # The menu stops the climb; textures off for the rest of the run.
            g.key("Escape")
            g.wait_picture("menu-in-round", lambda s: menu_shown(g, s), 60)
            toggle_textures(g)
            g.click(*RESUME)
            g.wait_picture("climbing", lambda s: not menu_shown(g, s), 60)
            climbing = time.time()
            # A pause in the climb.
            g.key("p")
            g.wait_picture("paused", lambda s: pause_shown(g, s), 60)
            g.assert_sleeps("pause")
            g.key("p")
            g.wait_picture("climbing-again", lambda s: not pause_shown(g, s), 60)
            # Game time: at least two seconds of engine after the menu.
            g.sleep(max(0.0, climbing + 2.6 - time.time()))
        finally:
            g.key_up("space")
        # The crash, over untextured ground: the white light's grey, lit as
        # the light falls (ambient 0.4 plus up to 0.6 of the light).
        lost = g.wait_picture("crashed", lambda s: box_shown(g, s), 120)
        assert not dark(g.mean_colour(lost, *THIRD_LINE), 20), "no crash text"
        ground = g.mean_colour(lost, *GROUND)
        assert max(ground) - min(ground) <= 4 and min(ground) >= 100, \
            "the untextured ground is not the light's grey: %r" % (ground,)

        g.hold("q", 0.6)
        g.expect_exit(0)
        assert g.stdout == "", "unexpected output: %r" % g.stdout
        assert g.stderr == "", "unexpected errors: %r" % g.stderr[-2000:]


main_guard(run)

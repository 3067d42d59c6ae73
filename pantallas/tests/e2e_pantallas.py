"""pantallas end to end: the menu at start, Resume, an idle landing on the
pad ("GAME WIN!"), Esc for a new round, a climb on the main engine that ends
in a crash ("GAME OVER!"), and q to end with code 0 and a silent console."""
import time

from harness import Game, main_guard

# The game-over box: window x 100..400, y 330..430 (SDL coordinates).
# Its third text line ("ship mates down with you :(") only shows after a crash.
BOX_CORNER = (300, 420, 90, 8)   # right of the last line, always empty
TITLE_LINE = (105, 336, 110, 14) # "GAME WIN!" / "GAME OVER!"
THIRD_LINE = (105, 376, 195, 9)  # the crash line's glyphs


def dark(colour, limit=12):
    return sum(colour) <= limit


def box_shown(g, shot):
    """The game-over box: black at its edges with its white title inside
    (black sky alone can darken the edges)."""
    return (dark(g.mean_colour(shot, *BOX_CORNER)) and dark(g.mean_colour(shot, 101, 332, 3, 95))
            and sum(g.mean_colour(shot, *TITLE_LINE)) > 60)


def wait_game_over(g, label, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        shot = g.screenshot(label)
        if box_shown(g, shot):
            return shot
        g.sleep(0.5)
    raise AssertionError("no game-over box within %s s" % timeout)


def run():
    with Game() as g:
        g.wait_window()
        g.wait_title("^Pondra$")
        g.sleep(1.0)
        menu = g.screenshot("menu")
        g.assert_not_blank(menu, minimum=8)
        # The grey menu panel beside the buttons, the red Resume face.
        grey = g.pixel(menu, 235, 140)
        assert all(abs(c - 128) <= 2 for c in grey), grey
        r, gr, b = g.pixel(menu, 360, 230)
        assert r > 200 and gr < 40 and b < 40, (r, gr, b)

        # Resume: the idle craft falls onto the flat pad and lands.
        g.click(320, 240)
        g.sleep(0.8)
        flying = g.screenshot("flying")
        g.assert_not_blank(flying)
        assert Game.differ(menu, flying)
        won = wait_game_over(g, "landed", 40)
        g.assert_not_blank(won)
        assert dark(g.mean_colour(won, *THIRD_LINE)), "the landing shows the crash text"

        # Esc starts a new round at once. An idle round lands within about
        # three seconds, which a loaded machine can spend on one screenshot,
        # so the main engine is held from before the restart: the new round
        # climbs from its first frame, too high to come down slowly.
        g.key_down("space")
        try:
            restart = time.time()
            g.hold("Escape", 0.6)
            # Building the new round takes a moment, and one screenshot can
            # take several seconds on a loaded machine.
            deadline = time.time() + 60
            while True:
                again = g.screenshot("new-round")
                if not box_shown(g, again):
                    break
                assert time.time() < deadline, "the game-over box stayed"
                g.sleep(0.2)
            # At least two seconds of engine in the new round.
            g.sleep(max(0.0, restart + 2.6 - time.time()))
            climbing = g.screenshot("climbing")
        finally:
            g.key_up("space")
        g.assert_not_blank(climbing)
        lost = wait_game_over(g, "crashed", 120)
        assert not dark(g.mean_colour(lost, *THIRD_LINE), 20), "no crash text"

        g.hold("q", 0.6)
        g.expect_exit(0)
        assert g.stdout == "", "unexpected output: %r" % g.stdout
        assert g.stderr == "", "unexpected errors: %r" % g.stderr[-2000:]


main_guard(run)

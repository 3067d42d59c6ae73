"""Pondra3D end to end: the command list, the menu, a round that ends in a
crash when nobody flies, the loss picture, pause, and leaving through the
menu's quit item with exit code 0."""
import time

from harness import Game, main_guard

COMMANDS = [
    "Commands available:",
    "",
    "   * Set wireframe       => W",
    "   * Set flat on/off     => F",
    "   * Set textures on/off => T",
    "   * Change game speed   => PgUp/PgDown",
    "   * Quit                => Q",
    "   * Confirm             => Retrun",
    "   * Cancel              => Escape",
    "   * Pause/resume        => P",
    "   * Ship movement: ",
    "      * Forward:         => Up",
    "      * Backward:        => Down",
    "      * Left:            => Left",
    "      * Right:           => Right",
    "      * Go up:           => Space",
    "   * Camera zoom         => Mouse wheel",
]


def is_lost(g, shot):
    """The loss picture is red all over."""
    r, gr, b = g.mean_colour(shot)
    return r > 90 and r > 2 * gr and r > 2 * b


def to_menu(g, menu):
    """Escape, then the menu as it was first drawn (it does not move)."""
    g.key("Escape")
    return g.wait_picture("menu-again", lambda shot: not Game.differ(menu, shot), 30)


def start_paused_round(g, menu):
    """Return on the menu, and P as soon as the round is drawn: the round
    must be running, so P pauses it. A rock can end a round within a
    second or two, before P arrives: that round is left and another one
    started."""
    for _ in range(3):
        g.key("Return")
        g.wait_change(menu, "round-start", 30)
        after = len(g.stdout)
        g.key("p")
        try:
            g.wait_output("* Game status => ", timeout=10, after=after)
        except AssertionError:
            assert is_lost(g, g.screenshot("no-answer-to-p")), "P did nothing in a round"
            to_menu(g, menu)
            continue
        g.sleep(0.2)
        said = g.stdout[after:]
        assert "* Game status => paused." in said, "the new round started paused: %r" % said
        return
    raise AssertionError("three rounds in a row ended before P")


def test():
    with Game() as g:
        geo = g.wait_window()
        assert (geo[2], geo[3]) == (1067, 600), "window is %dx%d" % (geo[2], geo[3])
        g.wait_output("Mouse wheel", timeout=10)
        lines = g.stdout.split("\n")
        assert lines[:len(COMMANDS)] == COMMANDS, "command list differs: %r" % lines[:len(COMMANDS)]
        g.wait_title(r"^Pondra 3D    -    FPS: +\d+\.\d\d$", timeout=20)

        # The menu, drawn and settled: later returns to it must match it.
        g.wait_picture("menu", lambda shot: g.window_colours(shot) >= 16)
        menu = g.wait_still("menu")
        g.assert_not_blank(menu)

        # Play: level 0 starts; nobody flies, so the ship falls and crashes.
        # The round is known to run when P pauses it (P does nothing on the
        # menu).
        start_paused_round(g, menu)
        flying = g.screenshot("round")
        g.assert_not_blank(flying)
        assert Game.differ(menu, flying), "the round looks like the menu"

        # Keys still act while paused, so the display switches are checked
        # here, where the falling ship cannot end the round first.
        # W prints the state on the press and toggles on the release.
        after = len(g.stdout)
        g.key("w")
        g.wait_output("* Game status => wireframe is off.\n* Game status => wireframe is on.\n",
                      timeout=10, after=after)
        g.sleep(0.3)
        wire = g.screenshot("wireframe")
        after = len(g.stdout)
        g.key("w")
        g.wait_output("* Game status => wireframe is on.\n* Game status => wireframe is off.\n",
                      timeout=10, after=after)

        after = len(g.stdout)
        g.key("p")
        g.wait_output("* Game status => resumed.", timeout=10, after=after)

        # The left button switches to the orbit camera.
        g.click(300, 300)
        g.sleep(0.4)
        orbit = g.screenshot("orbit")
        g.assert_not_blank(orbit)
        assert Game.differ(wire, orbit)

        # The crash shows the loss picture (red).
        deadline = time.time() + 40
        lost = None
        while time.time() < deadline:
            g.sleep(1.0)
            shot = g.screenshot("waiting")
            if is_lost(g, shot):
                lost = shot
                break
        assert lost, "the loss picture never showed"
        assert "Congratulations" not in g.stdout, "a free fall was scored as a landing"

        # Back to the menu.
        back = to_menu(g, menu)
        g.assert_not_blank(back)

        # A round left with Escape while paused: the next round runs (P
        # pauses it rather than resuming it) and its view is drawn.
        start_paused_round(g, menu)
        to_menu(g, menu)
        start_paused_round(g, menu)
        after_pause = g.screenshot("round-after-a-paused-one")
        assert g.window_colours(after_pause) >= 16, "the new round's view is not drawn"
        assert Game.differ(back, after_pause), "the new round looks like the menu"
        to_menu(g, menu)

        # Down to Quit, confirm: the program ends with 0.
        g.key("Down")
        g.key("Down")
        g.sleep(0.3)
        g.key("Return")
        g.expect_exit(0, timeout=20)


main_guard(test)

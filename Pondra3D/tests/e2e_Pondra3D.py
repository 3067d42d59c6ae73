"""Pondra3D end to end: the command list, the menu, a round that ends in a
crash when nobody flies, the loss picture, pause, wireframe, the orbit
camera, and leaving through the menu's quit item with exit code 0. Waiting
on the menu or paused, the game uses next to no processor time and still
answers its keys."""
from harness import Game, main_guard
from pondra_views import (is_lost, is_orbit_view, is_wireframe, orbit_paused, start_paused_round,
                          to_menu)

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

# A still picture drawn again every frame takes over half a core; polling,
# updating and the caption take under 3 % in the release build and about 6 %
# in the sanitizer build, whose allocator makes each caption change dearer.
IDLE_SHARE = 0.15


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
        # Waiting on the menu, the game only polls and sleeps.
        g.assert_sleeps("the menu", share=IDLE_SHARE)

        # Play: level 0 starts; nobody flies, so the ship falls and crashes.
        # The round is known to run when P pauses it (P does nothing on the
        # menu). Paused, nothing on screen moves.
        paused = start_paused_round(g, menu)
        g.assert_not_blank(paused)
        assert not is_wireframe(g, paused), "the round starts in wireframe"
        g.assert_sleeps("the paused round", share=IDLE_SHARE)

        # Keys still act while paused, so the display switches are checked
        # here, where the falling ship cannot end the round first.
        # W prints the state on the press and toggles on the release; the
        # paused view is then drawn in lines, and filled again as it was.
        after = len(g.stdout)
        g.key("w")
        g.wait_output("* Game status => wireframe is off.\n* Game status => wireframe is on.\n",
                      timeout=10, after=after)
        g.wait_picture("wireframe", lambda shot: is_wireframe(g, shot))
        after = len(g.stdout)
        g.key("w")
        g.wait_output("* Game status => wireframe is on.\n* Game status => wireframe is off.\n",
                      timeout=10, after=after)
        g.wait_picture("filled-again", lambda shot: not Game.differ(paused, shot))

        # The left button switches to the orbit camera (while the round
        # runs): the starry sky fills the top of the view, where the onboard
        # camera sees the ground.
        assert not is_orbit_view(g, paused), "the round starts on the orbit camera"
        orbit = orbit_paused(g)
        for _ in range(2):
            if orbit:
                break
            to_menu(g, menu)  # the round ended first: another one
            start_paused_round(g, menu)
            orbit = orbit_paused(g)
        assert orbit, "three rounds ended before the orbit camera showed"
        assert is_orbit_view(g, orbit), "the left button did not switch to the orbit camera"
        g.assert_not_blank(orbit)
        after = len(g.stdout)
        g.key("p")
        g.wait_output("* Game status => resumed.", timeout=10, after=after)

        # The crash shows the loss picture (red): the fall takes the game's
        # own time, some ten seconds.
        g.wait_picture("lost", lambda shot: is_lost(g, shot), timeout=90)
        assert "Congratulations" not in g.stdout, "a free fall was scored as a landing"

        # Back to the menu.
        back = to_menu(g, menu)
        g.assert_not_blank(back)

        # A round left with Escape while paused: the next round runs (P
        # pauses it rather than resuming it) and its view is drawn.
        start_paused_round(g, menu)
        to_menu(g, menu)
        again = start_paused_round(g, menu)
        assert g.window_colours(again) >= 16, "the new round's view is not drawn"
        to_menu(g, menu)

        # Down to Quit (the cursor moves), confirm: the program ends with 0.
        g.key("Down")
        g.key("Down")
        g.wait_change(menu, "quit-chosen")
        g.key("Return")
        g.expect_exit(0, timeout=20)


main_guard(test)

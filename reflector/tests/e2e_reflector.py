"""reflector end to end: play starts at launch, the engine holds the ship up,
with no input it falls and crashes, Return restarts, the options panel
takes clicks while paused, q ends with 0."""
import time

from harness import Game, main_guard


def red_share(g, path):
    r, gr, b = g.mean_colour(path)
    return r - max(gr, b)


def wait_change(g, before, label, timeout=10):
    """Screenshots until one differs from `before`; returns it."""
    deadline = time.time() + timeout
    while True:
        shot = g.screenshot(label)
        if Game.differ(before, shot) or time.time() > deadline:
            return shot
        g.sleep(0.3)


def run():
    with Game() as g:
        g.wait_window()
        assert "Checking..." not in g.stdout, "nothing is printed at start"

        # The first frame comes once the assets are loaded.
        deadline = time.time() + 60
        while True:
            a = g.screenshot("flying-a")
            if Game.colours(g.crop_to_window(a)) >= 16 or time.time() > deadline:
                break
            g.sleep(0.3)
        g.assert_not_blank(a)
        # The HUD icons spin and bob: two frames differ.
        g.sleep(0.6)
        b = g.screenshot("flying-b")
        assert Game.differ(a, b), "two frames in flight are identical"

        # The main engine (left button held) keeps the ship in the air past
        # the time a free fall from the start takes (about 6.4 s).
        g.button_down(1)
        g.sleep(8.0)
        assert "Checking..." not in g.stdout, "the ship touched down with the engine on"
        g.button_up(1)

        # Without input it falls and crashes.
        end = g.wait_output("Checking...", timeout=90)
        g.wait_output("Perdi... :(", timeout=10, after=end)
        g.sleep(0.5)
        lost = g.screenshot("lost")
        g.assert_not_blank(lost)
        assert red_share(g, lost) > 40, "the lost round is not shown in red"
        # "Perdiste!" sits on a dark panel in the middle of the window.
        panel = g.mean_colour(lost, 200, 150, 240, 180)
        assert panel[0] < 200 and panel[0] > 60, "no result panel: %s" % (panel,)

        # Return restarts: the red background goes and the ship falls again.
        mark = len(g.stdout)
        g.key("Return")
        g.sleep(1.0)
        again = g.screenshot("restarted")
        g.assert_not_blank(again)
        assert red_share(g, again) < 40, "still showing the lost round after Return"

        # Pause: the options panel shows; a click on the wireframe button
        # changes the picture; a second click turns it back.
        g.key("p")
        g.sleep(0.5)
        paused = g.screenshot("paused")
        g.click(460, 185)
        wire = wait_change(g, paused, "paused-wireframe")
        assert Game.differ(paused, wire), "the wireframe button did nothing"
        g.click(460, 185)
        g.key("p")

        g.wait_output("Perdi... :(", timeout=90, after=mark)
        g.key("q")
        g.expect_exit(0)


main_guard(run)

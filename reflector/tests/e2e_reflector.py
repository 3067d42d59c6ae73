"""reflector end to end: play starts at launch, the engine holds the ship up,
with no input it falls and crashes, Return restarts, the options panel
takes clicks while paused, q ends with 0."""
import subprocess
import time

from harness import Game, main_guard


def white_share(g, path, x, y, w, h):
    """Fraction of nearly white pixels in a window rectangle."""
    gx, gy = g.geometry[0], g.geometry[1]
    r = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, gx + x, gy + y), "+repage",
                        "-fx", "(r>0.9&&g>0.9&&b>0.9)?1:0", "-format", "%[fx:mean]", "info:"],
                       capture_output=True, text=True, check=True, timeout=60)
    return float(r.stdout.strip())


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
        g.sleep(1.0)
        lost = g.screenshot("lost")
        g.assert_not_blank(lost)
        # "Perdiste!" in white on the dark panel in the middle of the window.
        assert white_share(g, lost, 240, 215, 170, 45) > 0.05, "no result text"
        # A finished round is frozen: the icons stop.
        g.sleep(0.6)
        assert not Game.differ(lost, g.screenshot("lost-still")), "the lost round still moves"

        # Return restarts: the red background goes and the ship falls again.
        mark = len(g.stdout)
        g.key("Return")
        g.sleep(1.0)
        again = g.screenshot("restarted")
        g.assert_not_blank(again)
        assert white_share(g, again, 240, 215, 170, 45) < 0.02, "the result text stayed after Return"
        g.sleep(0.6)
        assert Game.differ(again, g.screenshot("restarted-moving")), "play did not resume after Return"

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

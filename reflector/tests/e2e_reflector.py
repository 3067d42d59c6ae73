"""reflector end to end: play starts at launch; with no input the ship falls
and crashes; Return restarts; the main engine (left button) burns fuel; the
options panel takes clicks while paused; q ends with 0."""
import subprocess
import time

from harness import Game, main_guard

# Where "Perdiste!" / "Ganaste!" and "Combustible: ..." stand, in window pixels.
SIGN_TEXT = (240, 215, 170, 45)
FUEL_TEXT = (94, 436, 230, 34)


def white_share(g, path, x, y, w, h, level=0.9):
    """Fraction of (nearly) white pixels in a window rectangle. The texts
    are drawn unlit in pure white."""
    gx, gy = g.geometry[0], g.geometry[1]
    test = "(r>%g&&g>%g&&b>%g)?1:0" % (level, level, level)
    r = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, gx + x, gy + y), "+repage",
                        "-fx", test, "-format", "%[fx:mean]", "info:"],
                       capture_output=True, text=True, check=True, timeout=60)
    return float(r.stdout.strip())


def fuel_ink(g, path):
    return white_share(g, path, *FUEL_TEXT, level=0.999)


def fuel_letters(g, path):
    """The fuel line's pure-white pixels as a black and white picture of
    their own: two figures with as much ink ("2000", "1898") still differ."""
    x, y, w, h = FUEL_TEXT
    gx, gy = g.geometry[0], g.geometry[1]
    out = path.replace(".png", "-fuel.png")
    subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, gx + x, gy + y), "+repage",
                    "-fx", "(r>0.999&&g>0.999&&b>0.999)?1:0", out],
                   capture_output=True, check=True, timeout=60)
    return out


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
            if g.window_colours(a) >= 16 or time.time() > deadline:
                break
            g.sleep(0.3)
        g.assert_not_blank(a)
        # Nothing is printed before the round's end (which a loaded machine
        # may reach before its first picture is taken).
        assert g.stdout == "" or g.stdout.startswith("Checking..."), "printed at start: %r" % g.stdout
        # The HUD icons spin and bob: two frames differ.
        b = wait_change(g, a, "flying-b")
        assert Game.differ(a, b), "two frames in flight are identical"

        # Without input the ship falls (in under 8 s, before any enemy is
        # launched) and crashes.
        end = g.wait_output("Checking...", timeout=90)
        g.wait_output("Perdi... :(", timeout=10, after=end)
        lost = g.wait_still("lost", 10)
        g.assert_not_blank(lost)
        assert white_share(g, lost, *SIGN_TEXT) > 0.05, "no \"Perdiste!\" on the screen"

        # Return restarts and the main engine (left button) burns fuel:
        # "Combustible: 2000" stayed as it was through the idle round and
        # changes with the engine. The new round falls in about 6 s, less
        # than a few screenshots take on a loaded machine, so the engine is
        # fired at once and the pictures taken after.
        mark = len(g.stdout)
        g.key("Return")
        g.button_down(1)
        g.sleep(1.0)
        g.button_up(1)
        g.sleep(0.3)
        burnt = g.screenshot("engine-fired")
        moving = wait_change(g, burnt, "restarted-moving", timeout=5)
        g.assert_not_blank(burnt)
        assert Game.differ(burnt, moving), "the picture froze after Return"
        full = fuel_ink(g, lost)
        assert full > 0.02, "no fuel text"
        assert Game.differ(fuel_letters(g, lost), fuel_letters(g, burnt)), "the engine burnt no fuel"

        # Pause: the options panel shows over the frozen scene; a click on
        # the wireframe button changes the picture; a second click and p
        # bring the game back.
        g.key("p")
        paused = g.wait_still("paused", 10)
        g.click(460, 185)
        wire = wait_change(g, paused, "paused-wireframe")
        assert Game.differ(paused, wire), "the wireframe button did nothing"
        g.click(460, 185)
        assert not Game.differ(paused, g.wait_still("paused-filled", 10)), "wireframe did not go off again"

        # a switches the camera at once, also while paused; three presses
        # come back to the orbit view.
        g.key("a")
        aerial = wait_change(g, paused, "aerial")
        assert Game.differ(paused, aerial), "a did not switch the camera"
        g.key("a")
        g.key("a")
        assert not Game.differ(paused, g.wait_still("orbit-again", 10)), "three camera switches did not come back"
        g.key("p")

        # The round ends lost: by the crash, or by an enemy launched in the
        # meantime (that ends it without a landing check).
        deadline = time.time() + 120
        while "Perdi... :(" not in g.stdout[mark:]:
            shot = g.screenshot("falling")
            if white_share(g, shot, *SIGN_TEXT) > 0.05 and not Game.differ(shot, g.wait_still("ended", 10)):
                break
            assert time.time() < deadline, "the round never ended after the engine was released"
            g.sleep(1.0)

        # The options panel opened over a finished round leaves the result
        # text in view.
        g.key("p")
        ended_paused = g.wait_still("ended-paused", 10)
        assert white_share(g, ended_paused, *SIGN_TEXT) > 0.05, "the options panel hid the result text"
        g.key("p")

        g.key("q")
        g.expect_exit(0)


main_guard(run)

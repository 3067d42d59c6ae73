"""reflector end to end: play starts at launch; with no input the ship falls
and crashes; Return restarts; the main engine (left button) burns fuel; the
options panel takes clicks while paused; q ends with 0."""
import subprocess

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


def run():
    with Game() as g:
        g.wait_window()
        assert "Checking..." not in g.stdout, "nothing is printed at start"

        # The first frame comes once the assets are loaded.
        a = g.wait_picture("flying-a", lambda shot: g.window_colours(shot) >= 16)
        # Nothing is printed before the round's end (which a loaded machine
        # may reach before its first picture is taken).
        assert g.stdout == "" or g.stdout.startswith("Checking..."), "printed at start: %r" % g.stdout
        # The HUD icons spin and bob: two frames differ.
        g.wait_change(a, "flying-b", timeout=10)

        # Without input the ship falls (in under 8 s, before any enemy is
        # launched) and crashes.
        end = g.wait_output("Checking...", timeout=90)
        g.wait_output("Perdi... :(", timeout=10, after=end)
        lost = g.wait_still("lost", 10)
        g.assert_not_blank(lost)
        assert white_share(g, lost, *SIGN_TEXT) > 0.05, "no \"Perdiste!\" on the screen"
        g.assert_sleeps("round lost", seconds=2, settle=20)
        full = fuel_ink(g, lost)
        assert full > 0.02, "no fuel text"
        full_letters = fuel_letters(g, lost)

        # Return restarts and the main engine (left button) burns fuel:
        # "Combustible: 2000" stayed as it was through the idle round and
        # changes with the engine. The new round falls in about 6 s, less
        # than a few screenshots take on a loaded machine, so the engine is
        # fired at once and the round paused right after it; the pictures
        # are taken of the paused round.
        mark = len(g.stdout)
        g.key("Return")
        g.button_down(1)
        # The engine burns for a second of game time.
        g.sleep(1.0)
        g.button_up(1)

        # Pause: the options panel shows over the frozen scene, above the
        # fuel line the burn changed; a click on the wireframe button
        # changes the picture; a second click and p bring the game back.
        g.key("p")
        paused = g.wait_still("paused", 10)
        g.assert_not_blank(paused)
        assert Game.differ(full_letters, fuel_letters(g, paused)), "the engine burnt no fuel"
        assert "Perdi... :(" not in g.stdout[mark:], "the round ended before the pause"
        g.assert_sleeps("paused", seconds=2, settle=20)
        g.click(460, 185)
        g.wait_change(paused, "paused-wireframe", timeout=10)
        g.click(460, 185)
        g.wait_picture("paused-filled", lambda shot: not Game.differ(paused, shot), timeout=10)

        # a switches the camera at once, also while paused; three presses
        # come back to the orbit view.
        g.key("a")
        g.wait_change(paused, "aerial", timeout=10)
        g.key("a")
        g.key("a")
        g.wait_picture("orbit-again", lambda shot: not Game.differ(paused, shot), timeout=10)
        g.key("p")

        # The round ends lost: by the crash, or by an enemy launched in the
        # meantime (that ends it without a landing check).
        g.wait_picture("ended", lambda shot: "Perdi... :(" in g.stdout[mark:]
                       or white_share(g, shot, *SIGN_TEXT) > 0.05, timeout=120)
        ended = g.wait_still("ended-still", 10)

        # The options panel opened over a finished round leaves the result
        # text in view.
        g.key("p")
        g.wait_change(ended, "ended-panel", timeout=10)
        ended_paused = g.wait_still("ended-paused", 10)
        assert white_share(g, ended_paused, *SIGN_TEXT) > 0.05, "the options panel hid the result text"
        g.key("p")

        g.key("q")
        g.expect_exit(0)


main_guard(run)

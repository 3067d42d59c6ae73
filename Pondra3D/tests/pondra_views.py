"""What Pondra3D's end-to-end tests and its picture script recognise on
screen, and the steps they share: into a paused round, back to the menu."""
import subprocess

from harness import Game

# The display bar across the top of the window is 40 pixels high.
BAR = 40


def bright_share(g, shot, x, y, w, h, level):
    """The share of the pixels of a rectangle of the window whose grey is
    above `level` (0 black .. 1 white)."""
    gx, gy = g.geometry[0], g.geometry[1]
    r = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, gx + x, gy + y), "+repage",
                        "-colorspace", "gray", "-threshold", "%g%%" % (100.0 * level),
                        "-format", "%[fx:mean]", "info:"],
                       capture_output=True, text=True, check=True, timeout=60)
    return float(r.stdout.strip())


def is_lost(g, shot):
    """The loss picture is red all over."""
    r, gr, b = g.mean_colour(shot)
    return r > 90 and r > 2 * gr and r > 2 * b


def is_wireframe(g, shot):
    """Drawn in lines, the view under the display bar is mostly the black
    clear colour; filled, the ground and the sky box cover most of it."""
    w, h = g.geometry[2], g.geometry[3]
    return bright_share(g, shot, 0, BAR + 5, w, h - BAR - 5, 0.12) < 0.4


def ship_foil_pixels(g, shot):
    """How many pixels of the ship's orange foil show in a box at the middle
    of the window. The orbit camera looks at the ship, wherever it is, so
    the ship stands in the middle of its view; the onboard camera sees the
    ship at the top, from behind and against the light, and only ground in
    the middle (grey to yellowish, as are the rocks: never this orange)."""
    x, y, w, h = g.geometry
    r = subprocess.run(["convert", shot, "-crop", "240x200+%d+%d" % (x + w // 2 - 120, y + h // 2 - 80), "+repage",
                        "-depth", "8", "rgb:-"], capture_output=True, check=True, timeout=60)
    px = r.stdout
    return sum(1 for i in range(0, len(px) - 2, 3)
               if px[i] > 110 and px[i] - px[i + 1] > 35 and px[i + 1] - px[i + 2] > 25)


def is_orbit_view(g, shot):
    """The ship in the middle of the view: the orbit camera's (some 25
    foil pixels while the ship is high, still over 10 near the ground)."""
    return ship_foil_pixels(g, shot) >= 5


def unlit_ground_share(g, textured, plain):
    """The share of the ground that the sun does not reach, from two
    pictures of one paused view, with the ground textured and plain. The
    ground is what the texture switch changes (the sky, the ship and the
    rocks stay as they are); drawn plain, a quad in the sun comes out near
    white (its ambient, diffuse and broad specular light), one out of it at
    the ambient light's 40 % grey."""
    x, y, w, h = g.geometry
    r = subprocess.run(["convert", textured, plain, "-crop", "%dx%d+%d+%d" % (w, h - BAR - 5, x, y + BAR + 5),
                        "+repage",
                        "(", "-clone", "0", "-clone", "1", "-compose", "difference", "-composite",
                        "-colorspace", "gray", "-threshold", "3%", ")",
                        "(", "-clone", "1", "-colorspace", "gray", "-threshold", "60%", "-negate", ")",
                        "-delete", "0,1",
                        "(", "-clone", "0", "-clone", "1", "-compose", "multiply", "-composite", ")",
                        "-delete", "1", "-format", "%[fx:mean] ", "info:"],
                       capture_output=True, text=True, check=True, timeout=60)
    ground, unlit = (float(v) for v in r.stdout.split())
    assert ground > 0.2, "%s shows too little ground (%.0f %%)" % (textured, 100 * ground)
    return unlit / ground


def orbit_paused(g):
    """From a paused round: P, a left click and P again, which the game
    takes in this order, so the round runs only for the frames between them
    and the orbit camera shows the scene much as it was. Returns the still
    picture, or None when the round ended in between (a rock, or a ship
    that had little height left): P does nothing on the end picture."""
    after = len(g.stdout)
    g.key("p", pause=0)
    g.button_down(1)  # the pointer is in the window since wait_window
    g.button_up(1)
    g.key("p", pause=0)
    g.wait_output("* Game status => resumed.", timeout=10, after=after)
    try:
        g.wait_output("* Game status => resumed.\n* Game status => paused.\n", timeout=10, after=after)
    except AssertionError:
        assert is_lost(g, g.screenshot("no-answer-to-p")), "P did nothing in a round"
        return None
    return g.wait_still("orbit")


def to_menu(g, menu):
    """Escape, then the menu as it was first drawn (it does not move)."""
    g.key("Escape")
    return g.wait_picture("menu-again", lambda shot: not Game.differ(menu, shot), 30)


def start_paused_round(g, menu):
    """Return on the menu and P right after it: the game takes the menu's
    Return first and makes the round, which gets P in its first frames, so
    the round is paused with the ship where it started, however slow the
    machine. The round must be running, so P pauses it (the menu ignores
    P). Should the menu have taken P with Return, the round runs on: P is
    sent again; should a rock end that round first, another one is started.
    Returns the paused view."""
    for _ in range(3):
        after = len(g.stdout)
        g.key("Return", pause=0)
        g.key("p")
        pattern = r"\* Game status => \w+\."
        try:
            end = g.wait_output(pattern, timeout=20, after=after, regex=True)
        except AssertionError:
            g.key("p")
            try:
                end = g.wait_output(pattern, timeout=20, after=after, regex=True)
            except AssertionError:
                assert is_lost(g, g.screenshot("no-answer-to-p")), "P did nothing in a round"
                to_menu(g, menu)
                continue
        said = g.stdout[after:end]
        assert said.endswith("* Game status => paused."), "the new round started paused: %r" % said
        view = g.wait_still("round")
        assert Game.differ(menu, view), "the paused round looks like the menu"
        return view
    raise AssertionError("three rounds in a row ended before P")

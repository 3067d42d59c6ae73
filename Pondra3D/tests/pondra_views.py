"""What Pondra3D's end-to-end tests and its picture script recognise on
screen, and the steps they share: into a paused round, back to the menu."""
import os
import subprocess
import time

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


def is_orbit_view(g, shot):
    """The orbit camera looks across at the ship from the height of 50, so
    while the ship is still high the black starry sky fills the top of its
    view; the onboard camera looks down from just above the ship and sees
    the lit ground and the sky box's grey ground there."""
    return bright_share(g, shot, 0, BAR + 5, g.geometry[2], 60, 0.12) < 0.5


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


def cpu_share(g, seconds=2.0):
    """The share of one core the game uses over `seconds` of wall time (all
    its threads), from /proc."""
    def used():
        with open("/proc/%d/stat" % g.proc.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    start, wall = used(), time.monotonic()
    g.sleep(seconds)  # wall time must pass to measure the game's share of it
    return (used() - start) / (time.monotonic() - wall)


def orbit_paused(g):
    """From a paused round: P, a left click and P again, which the game
    takes in this order, so the round runs only for the frames between them
    and the orbit camera shows the scene much as it was. Returns the still
    picture."""
    after = len(g.stdout)
    g.key("p")
    g.click(300, 300)
    g.key("p")
    g.wait_output("* Game status => resumed.\n* Game status => paused.\n", timeout=10, after=after)
    return g.wait_still("orbit")


def to_menu(g, menu):
    """Escape, then the menu as it was first drawn (it does not move)."""
    g.key("Escape")
    return g.wait_picture("menu-again", lambda shot: not Game.differ(menu, shot), 30)


def start_paused_round(g, menu):
    """Return on the menu, and P as soon as the round is drawn: the round
    must be running, so P pauses it. A rock can end a round before P
    arrives: that round is left and another one started."""
    for _ in range(3):
        g.key("Return")
        g.wait_change(menu, "round-start", 30)
        after = len(g.stdout)
        g.key("p")
        try:
            end = g.wait_output(r"\* Game status => \w+\.", timeout=10, after=after, regex=True)
        except AssertionError:
            assert is_lost(g, g.screenshot("no-answer-to-p")), "P did nothing in a round"
            to_menu(g, menu)
            continue
        said = g.stdout[after:end]
        assert said.endswith("* Game status => paused."), "the new round started paused: %r" % said
        return
    raise AssertionError("three rounds in a row ended before P")

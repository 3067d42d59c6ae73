"""mosaico end to end: the start-up lines, the craft left alone falls and
crashes ("Perdi", too fast, or hit by the fighter) with "Perdiste!" on the
display, the help list, R restarts the flight (it falls and crashes again),
the rate lines every 100 frames, and Q ends with 0."""
import os
import subprocess

from harness import Game, main_guard

START = [
    "../../../tarea/nave.3ds\n",
    "../../../tarea/fighter.3ds\n",
    "../../../tarea/terr.bmp\n",
    "../../../tarea/moonsurface1.png\n",
    "constructora CamaraNave\n",
    "genDisplayList objeto\n",
    "generar displaylist desde scene\n",
    "Error: no error\n",
    "Nave x:(-100,100,0) v:(0,0,0) a:(0,0,0) Rx:0Rz:0 distSuelo:1000 combustible:1000\n",
    "genDisplayList objeto\n",
    "generar displaylist desde scene\n",
]


def in_order(text, lines):
    at = 0
    for line in lines:
        i = text.find(line, at)
        assert i >= 0, "missing or out of order: %r in %r" % (line, text[:2000])
        at = i + len(line)
    return at


def wait_loss(g, after):
    """Waits for the verdict of a crash after `after`; returns the offset past it."""
    end = g.wait_output("Perdi\n", timeout=120, after=after)
    reason = g.wait_output(r"(Muy rapido, velocidad:\d|Choque con enemigo)", regex=True, timeout=10,
                           after=end - len("Perdi\n"))
    return max(end, reason)


def blank_like(g, shot):
    """A black picture the size of the screenshot."""
    out = shot.replace(".png", "-blank.png")
    size = subprocess.run(["identify", "-format", "%wx%h", shot], capture_output=True, text=True,
                          check=True).stdout.strip()
    subprocess.run(["convert", "-size", size, "xc:black", out], check=True)
    return out


def brightness(g, shot, x, y, w, h):
    return sum(g.mean_colour(shot, x, y, w, h))


def test():
    with Game() as g:
        geo = g.wait_window()
        assert (geo[2], geo[3]) == (1200, 700), "window is %dx%d" % (geo[2], geo[3])
        status = g.wait_output(START[8], timeout=120)
        g.wait_output(START[-1], timeout=60, after=status)
        in_order(g.stdout, START)

        # Nobody flies: the craft falls from 100 and crashes.
        after = wait_loss(g, 0)
        g.wait_output("ticks:", timeout=120)
        lost = g.screenshot("lost")
        g.assert_not_blank(lost)
        assert Game.differ(lost, blank_like(g, lost)), "the frame is blank"
        # "Perdiste!" is drawn from (600, 70); the panel at (10..190, 10..120).
        assert brightness(g, lost, 600, 72, 90, 20) > 30, "no loss text on the display"
        assert brightness(g, lost, 20, 20, 160, 90) > 60, "no panel"

        # Help: 17 lines drawn upwards from (5, 650).
        g.key("h")
        g.sleep(1.5)
        helped = g.screenshot("help")
        assert brightness(g, helped, 5, 300, 420, 370) > brightness(g, lost, 5, 300, 420, 370) + 6, \
            "no help lines"
        g.key("h")

        # R: the same flight again, which crashes again.
        g.key("r")
        after = wait_loss(g, after)
        rate = g.wait_output("ticks:", timeout=180, after=after)
        g.wait_output("\nCamaraNave posNave:", timeout=30, after=rate)
        again = g.screenshot("lost-again")
        g.assert_not_blank(again)

        g.key("q")
        g.expect_exit(0, timeout=60)


main_guard(test)

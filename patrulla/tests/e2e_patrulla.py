"""patrulla end to end: an idle fall onto the pad wins, a tilted one loses;
the menu panel and its clicks; Space ends the game with 0.

The game draws slowly under software GL (a few frames a second), so every
step waits for what is on the screen: the score text at the top left while
flying, the large verdict across the middle after touchdown.
"""
import os
import re
import shutil
import subprocess
import time

from harness import Game, main_guard

MODEL_LINE = re.compile(r"^(vertices x = -?\d+\.\d+, y = -?\d+\.\d+, z = -?\d+\.\d+|"
                        r"prom = -?\d+\.\d+vertice size is =  \d+)$")


def grey_rows(g, path, x, y, w, h):
    """Grey levels (0..255) of a window rectangle, as a list of rows."""
    gx, gy = g.geometry[0], g.geometry[1]
    raw = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, gx + x, gy + y), "+repage",
                          "-colorspace", "Gray", "-depth", "8", "gray:-"],
                         capture_output=True, check=True, timeout=60).stdout
    return [raw[r * w:(r + 1) * w] for r in range(h)]


def bright_columns(g, path, x, y, w, h, level=200, count=6):
    """Window x of the columns holding at least `count` pixels above `level`."""
    rows = grey_rows(g, path, x, y, w, h)
    return [x + c for c in range(w) if sum(1 for row in rows if row[c] > level) >= count]


def text_columns(g, path, x, w):
    """Window x of the columns that hold glyph ink: bright in the text's
    rows (y 222..258) and dark just above and below it, which the crafts,
    reaching past the line, are not."""
    rows = grey_rows(g, path, x, 200, w, 81)
    cols = []
    for c in range(w):
        ink = sum(1 for row in rows[22:59] if row[c] > 200)
        around = sum(1 for row in rows[0:17] + rows[64:81] if row[c] > 200)
        if ink >= 6 and around == 0:
            cols.append(x + c)
    return cols


def verdict(g, path):
    """The large text across the middle: None, "GANASTE" (7 glyphs of 30,
    x 215..425) or "PERDISTE" (8 glyphs, x 200..440). The craft sits in the
    middle, so only the two ends of the line are looked at."""
    left = text_columns(g, path, 190, 75)
    right = text_columns(g, path, 375, 75)
    if len(left) < 8 or len(right) < 8:
        return None
    return "PERDISTE" if left[0] < 211 or right[-1] > 429 else "GANASTE"


GLYPHS = {c: i for i, c in enumerate("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")}


def glyph_mask(g, char, w, h):
    """Grey levels of a glyph picture scaled to w x h (rows)."""
    path = "%s/ImageRes/txt_%d.png" % (g.run_dir, GLYPHS[char])
    raw = subprocess.run(["convert", path, "-resize", "%dx%d!" % (w, h), "-colorspace", "Gray", "-depth", "8",
                          "gray:-"], capture_output=True, check=True, timeout=60).stdout
    return [raw[r * w:(r + 1) * w] for r in range(h)]


def letters_read(g, path, text):
    """For each letter of the large text (30 x 40 glyphs centred on y 220..260):
    the share of its strokes drawn bright and the share of the pixels just
    around them drawn dark. A letter reads when both are high, whatever lies
    under it (the craft's white lines above all)."""
    width = 30 * len(text)
    x0 = (640 - width) // 2
    shot = grey_rows(g, path, x0, 220, width, 40)
    shares = []
    for k, char in enumerate(text):
        mask = glyph_mask(g, char, 30, 40)
        stroke = rim = bright = dark = 0
        for y in range(40):
            for x in range(30):
                near = any(mask[yy][xx] > 128 for yy in range(max(0, y - 1), min(40, y + 2))
                           for xx in range(max(0, x - 1), min(30, x + 2)))
                v = shot[y][30 * k + x]
                if mask[y][x] > 220:
                    stroke += 1
                    bright += v > 150
                elif mask[y][x] < 10 and near:
                    rim += 1
                    dark += v < 90
        shares.append((char, bright / max(stroke, 1), dark / max(rim, 1)))
    return shares


def fuel_gauge_filled(g, path):
    """The fuel gauge's bar: green inside, not only its outline."""
    r, gr, b = g.mean_colour(path, 20, 455, 100, 10)
    return gr > 120 and gr > r + 40 and gr > b + 40


def score_shown(g, path):
    """The small "PUNTOS ..." text at the top left."""
    return len(bright_columns(g, path, 10, 10, 150, 20, count=3)) > 40


def started(g, window=True):
    if window:
        g.wait_window()
    g.wait_output("vertice size is =  ", timeout=120)
    g.wait_output("vertice size is =  ", timeout=120, after=g.stdout.index("vertice size is =  ") + 5)
    shot = g.wait_picture("flying", lambda s: score_shown(g, s), 120)
    g.assert_not_blank(shot)
    return shot


def only_model_lines(g):
    for line in g.stdout.splitlines():
        assert MODEL_LINE.match(line), "unexpected output line: %r" % line
    assert g.stdout.count("vertice size is =  ") == 2, g.stdout[-300:]


def idle_round_wins_then_menu():
    with Game(name="patrulla-idle") as g:
        started(g)
        # Paused, the game sleeps until a key comes, and the key is answered.
        g.key("p")
        g.assert_sleeps("the paused round")
        paused = g.screenshot("paused")
        g.key("p")
        g.wait_change(paused, "resumed", 60)
        for _ in range(5):
            g.key("h", pause=0.05)  # six times the game speed
        won = g.wait_picture("verdict", lambda s: verdict(g, s) is not None, 120)
        assert verdict(g, won) == "GANASTE", "an idle fall onto the pad did not win"
        g.assert_not_blank(won)
        # The verdict stands over the landed craft (the default line mode):
        # every letter reads, the middle ones over the craft's white lines
        # too; the fuel gauge is a filled bar.
        shutil.copy(won, os.path.join(g.artifacts, "verdict-over-craft.png"))
        shares = letters_read(g, won, "GANASTE")
        print("GANASTE over the craft:", " ".join("%s %.2f/%.2f" % s for s in shares))
        for char, bright, dark in shares:
            assert bright > 0.8 and dark > 0.9, \
                "the letter %s of GANASTE does not read: %.2f of its strokes bright, %.2f around them dark" \
                % (char, bright, dark)
        assert fuel_gauge_filled(g, won), "the fuel gauge is not filled: %s" % (g.mean_colour(won, 20, 455, 100, 10),)

        # The menu panel: its frame runs along window y 60..62 from x 80 to 560.
        g.key("m")
        menu = g.wait_picture("menu", lambda s: len(bright_columns(g, s, 80, 60, 480, 4, level=150, count=2)) > 400,
                              60)
        assert verdict(g, menu) == "GANASTE"
        # Lines first: the ground below the horizon is mostly dark.
        before = g.mean_colour(menu, 0, 330, 640, 110)
        # "filled" box: panel (150..200, 190..240), window (230..280, 250..300).
        g.click(255, 275)
        filled = g.wait_picture("filled", lambda s: sum(g.mean_colour(s, 0, 330, 640, 110)) > sum(before) + 30, 60)
        g.assert_not_blank(filled)
        g.key("m")
        g.wait_picture("menu-closed", lambda s: len(bright_columns(g, s, 80, 60, 480, 4, level=150, count=2)) < 100,
                       60)
        g.key("space")
        g.expect_exit(0, timeout=60)
        only_model_lines(g)


def tilted_round_loses():
    with Game(name="patrulla-tilted") as g:
        # The main engine (W) holds the craft up from its first frame while
        # RIGHT tilts it, so the tilt does not race the fall however slowly
        # the frames come. Each frame counts the score down, so the score
        # text changes once a frame: six changes make at least five tilted
        # frames of 1.5 degrees. On fast frames the craft may tilt so far
        # that the engine brings it down: a touchdown as tilted as that
        # loses too.
        g.wait_window()
        g._xdo("keydown", "w")
        g._xdo("keydown", "Right")
        try:
            first = started(g, window=False)
            frames, last = 0, score_corner(g, first)
            deadline = time.time() + 120
            while frames < 6 and time.time() < deadline:
                shot = g.screenshot("tilting")
                if verdict(g, shot):
                    break
                corner = score_corner(g, shot)
                if Game.differ(corner, last):
                    frames += 1
                    last = corner
            assert frames >= 6 or verdict(g, shot), "too few frames while tilting"
        finally:
            g._xdo("keyup", "Right")
            g._xdo("keyup", "w")
        for _ in range(5):
            g.key("h", pause=0.05)  # six times the game speed for the long fall
        lost = g.wait_picture("verdict", lambda s: verdict(g, s) is not None, 240)
        assert verdict(g, lost) == "PERDISTE", "a tilted touchdown did not lose"
        g.key("space")
        g.expect_exit(0, timeout=60)
        only_model_lines(g)


def score_corner(g, shot):
    """The score text's corner of a screenshot, as its own picture."""
    out = shot.replace(".png", "-score.png")
    gx, gy = g.geometry[0], g.geometry[1]
    subprocess.run(["convert", shot, "-crop", "200x24+%d+%d" % (gx + 8, gy + 8), "+repage", out],
                   check=True, capture_output=True, timeout=60)
    return out


def main():
    idle_round_wins_then_menu()
    tilted_round_loses()


main_guard(main)

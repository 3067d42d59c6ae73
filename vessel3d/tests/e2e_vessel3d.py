"""vessel3d end to end: a first-frame win on flat ground, Enter for a new
round, a round read from a rewritten "data.conf" that pauses (and then waits
without spending the processor, still answering its keys), resumes and
spends fuel on thrust; a first-frame loss left with Q; and refused settings
and heightmaps.

Each scenario runs in a private copy of the run folder with its own
"data.conf" and a flat all-zero heightmap. The end test runs before the
first step, so a craft that starts half a unit into flat ground ends the
round on the first frame: slow, a win; at vertical speed -2, a loss.
"""
import os
import shutil
import struct
import subprocess
import tempfile

from harness import Game, main_guard

GRID = 32
W, H = 800, 600


def conf(zpos, zspeed=0.0, extra=""):
    return ("# end-to-end settings\n"
            "i:width:%d\ni:height:%d\ni:bpp:32\ni:sizex:%d\ni:sizey:%d\ni:qenemy:0\n"
            "i:defaultfuel:3000\nf:visibility:30\n"
            "f:lightr:0.06\nf:lightg:0.06\nf:lightb:0.06\n"
            "f:lights:0.3\nf:lightt:0.6\nf:lightu:1\nf:lightv:0\n"
            "f:ccolorR:0.1\nf:ccolorG:0.1\nf:ccolorB:0.3\nf:ccolorA:1\n"
            "f:defaultxpos:16\nf:defaultypos:16\nf:defaultzpos:%s\n"
            "f:defaultxspeed:0\nf:defaultyspeed:0\nf:defaultzspeed:%s\n"
            "f:defaultatcam:0\nf:defaultazcam:0.4\nf:defaultdistcam:25\n"
            "f:shipheight:1\nf:shipradius:1\n%s" % (W, H, GRID, GRID, zpos, zspeed, extra))


def flat_bmp(n):
    row = (n * 3 + 3) & ~3
    header = b"BM" + struct.pack("<IHHI", 54 + row * n, 0, 0, 54)
    header += struct.pack("<IiiHHIIiiII", 40, n, n, 1, 24, 0, row * n, 2835, 2835, 0, 0)
    return header + bytes(row * n)


def run_folder():
    src = os.environ["E2E_RUN_DIR"]
    dst = tempfile.mkdtemp(prefix="vessel3d-e2e-")
    for name in ("Texturas", "Modelos"):
        shutil.copytree(os.path.join(src, name), os.path.join(dst, name))
    with open(os.path.join(dst, "flat.bmp"), "wb") as f:
        f.write(flat_bmp(GRID))
    return dst


def write_conf(folder, text):
    with open(os.path.join(folder, "data.conf"), "w") as f:
        f.write(text)


def pixels(g, path, x, y, w, h):
    """The (r, g, b) pixels of a window rectangle of a screenshot."""
    gx, gy = g.geometry[0], g.geometry[1]
    raw = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, gx + x, gy + y), "+repage",
                          "-depth", "8", "rgb:-"], capture_output=True, check=True, timeout=60).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]


def crop(g, path, x, y, w, h, label):
    out = path.replace(".png", "-%s.png" % label)
    gx, gy = g.geometry[0], g.geometry[1]
    subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, gx + x, gy + y), "+repage", out],
                   check=True, capture_output=True, timeout=60)
    return out


# The end message's colour (0.6, 0.3, 0.3).
INK = (153, 77, 77)


def is_ink(p):
    return all(abs(a - b) <= 2 for a, b in zip(p, INK))


def luminance(p):
    def lin(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2])


# The message's first line: 18-point text at overlay (W/2 - 100, H/2 - 50),
# that is window x from 300 and the baseline at y 350.
MESSAGE = (290, 325, 330, 35)
# "FELICIDADES. ¡GANASTE!" holds more ink than "LO SIENTO. PERDISTE :(".
WIN_INK = (1100, 1200)
LOSS_INK = (980, 1070)


def ink(g, path):
    """Pixels of the end message's colour in the message's box."""
    return sum(1 for p in pixels(g, path, *MESSAGE) if is_ink(p))


def message_contrast(g, path):
    """The luminance contrast of the message with the ground behind it: the
    median over the box's pixels that are far from the ink's colour."""
    ink_l = luminance(INK)
    ratios = sorted((max(ink_l, luminance(p)) + 0.05) / (min(ink_l, luminance(p)) + 0.05)
                    for p in pixels(g, path, *MESSAGE) if max(abs(a - b) for a, b in zip(p, INK)) > 30)
    return ratios[len(ratios) // 2]


def wait_message(g, label, timeout=180):
    """The end screen: its message drawn, and the picture standing still."""
    g.wait_picture(label, lambda shot: ink(g, shot) > 100, timeout)
    shot = g.wait_still(label, timeout)
    return shot, ink(g, shot)


def fuel_box(g, path, label):
    # "Combustible" figure at overlay (120, H - 90): window y about 78..94.
    return crop(g, path, 118, 76, 60, 20, label)


# The craft in the middle of the end screen's picture.
CRAFT = (370, 270, 60, 50)


def gold(g, path):
    """Pixels of the craft's gold descent stage (its third texture)."""
    return sum(1 for r, gr, b in pixels(g, path, *CRAFT) if r - b > 70 and gr - b > 40)


def win_then_new_rounds():
    folder = run_folder()
    try:
        write_conf(folder, conf(0.5))
        with Game(run_dir=folder, args=["flat.bmp"], name="vessel3d-win") as g:
            g.wait_window()
            shot, n = wait_message(g, "win")
            g.assert_not_blank(shot)
            assert WIN_INK[0] <= n <= WIN_INK[1], "not the win message: %d pixels of ink" % n
            contrast = message_contrast(g, shot)
            assert contrast >= 1.5, "the message hardly stands out from the ground: contrast %.2f" % contrast
            # The line under it, (1.2, 0.5, 0.5) clamped.
            r, gr, b = g.mean_colour(shot, 280, 360, 300, 14)
            assert r > gr + 10 and r > b + 10, "no second line: %s" % ((r, gr, b),)
            craft = gold(g, shot)
            assert craft >= 40, "no textured craft on the end screen (%d gold pixels)" % craft

            # Enter: the same settings read again give the same quick win,
            # drawn with the new window's textures and display lists. The
            # new round ran its first steps before its end test: its picture
            # differs from the first round's.
            mark = len(g.stderr)
            g.key("Return")
            g.wait_output("or! (not)", stream="stderr", after=mark, timeout=180)
            g.wait_picture("win-again", lambda s: Game.differ(shot, s) and ink(g, s) == n and gold(g, s) >= 40,
                           180)

            # A third round from rewritten settings: so high up that the
            # ground is a small patch far below and the overlay's corner
            # stands on the clear colour.
            write_conf(folder, conf(400))
            mark = len(g.stderr)
            g.key("Return")
            g.wait_output("seg:", stream="stderr", after=mark, timeout=180)
            a = g.wait_picture("round3", lambda s: ink(g, s) == 0, 180)
            g.assert_not_blank(a)
            b = g.wait_change(a, "round3-moves", 180)
            assert not Game.differ(fuel_box(g, a, "fuel"), fuel_box(g, b, "fuel")), \
                "the fuel figure changed without thrust"

            # Paused: the picture stands still, the game waits for its keys
            # without spending the processor, and still answers them.
            g.key("p")
            paused = g.wait_still("paused", 180)
            g.assert_sleeps("paused", seconds=3)
            g.key("w")  # wireframe: a new picture while paused
            lines = g.wait_change(paused, "paused-wireframe", 180)
            g.assert_sleeps("paused after a key", seconds=3)
            assert not Game.differ(g.screenshot("still-paused"), lines), "the paused picture moved"
            g.key("w")  # lit again, untextured
            g.key("w")  # textured again

            # Space goes down while the round is still paused, so the engine
            # burns from the first step after P: falling from high up, the
            # craft reaches the ground within seconds of game time, which a
            # loaded machine can spend on a few screenshots. The fuel figure
            # moves once the round runs with the key held.
            before = g.screenshot("before-thrust")
            g.key_down("space")
            try:
                g.key("p")
                g.wait_picture("round3-thrust", lambda s: Game.differ(fuel_box(g, before, "fuel"),
                                                                      fuel_box(g, s, "fuel")), 240)
            finally:
                g.key_up("space")
            g.key("q")
            g.expect_exit(0, timeout=60)
            assert "otrakey" not in g.stderr, "Space, Enter, p or w counted as an unbound key"
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def loss_then_quit():
    folder = run_folder()
    try:
        write_conf(folder, conf(0.5, zspeed=-2))
        with Game(run_dir=folder, args=["flat.bmp"], name="vessel3d-loss") as g:
            g.wait_window()
            shot, n = wait_message(g, "loss")
            assert LOSS_INK[0] <= n <= LOSS_INK[1], "not the loss message: %d pixels of ink" % n
            # The end screen waits for its key without spinning.
            g.assert_sleeps("the end screen", seconds=2)
            # Any other key leaves the end screen standing: the Enter after
            # it still starts a new round (which loses again).
            g.key("x")
            mark = len(g.stderr)
            g.key("Return")
            g.wait_output("or! (not)", stream="stderr", after=mark, timeout=180)
            wait_message(g, "loss-again")
            g.key("q")
            g.expect_exit(0, timeout=60)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def refused_settings():
    folder = run_folder()
    program = os.environ["E2E_PROGRAM"]
    try:
        with Game(program=program, run_dir=folder, name="vessel3d-noconf") as g:
            g.expect_exit(1, timeout=60)
            assert "data.conf: cannot open the settings file (No such file or directory)" in g.stderr, g.stderr
        write_conf(folder, conf(0.5, extra="i:sizex:0\n"))
        with Game(program=program, run_dir=folder, name="vessel3d-badconf") as g:
            g.expect_exit(1, timeout=60)
            assert 'data.conf, line 32: "sizex" value "0" is out of range' in g.stderr, g.stderr
        write_conf(folder, conf(0.5))
        with open(os.path.join(folder, "short.bmp"), "wb") as f:
            f.write(flat_bmp(GRID)[:-7])
        with Game(program=program, run_dir=folder, args=["short.bmp"], name="vessel3d-badbmp") as g:
            g.expect_exit(1, timeout=60)
            assert "short.bmp: the file is cut short" in g.stderr, g.stderr
        with open(os.path.join(folder, "small.bmp"), "wb") as f:
            f.write(flat_bmp(GRID - 1))
        with Game(program=program, run_dir=folder, args=["small.bmp"], name="vessel3d-smallbmp") as g:
            g.expect_exit(1, timeout=60)
            assert ("small.bmp: the heightmap has 31 rows and 31 columns; the terrain needs 32 rows (sizex) "
                    "and 32 columns (sizey)") in g.stderr, g.stderr
        # A folder where the heightmap belongs opens but cannot be read.
        with Game(program=program, run_dir=folder, args=["Modelos"], name="vessel3d-folderbmp") as g:
            g.expect_exit(1, timeout=60)
            assert "Modelos: Is a directory" in g.stderr, g.stderr
            assert "Archivo no encontrado" not in g.stdout, g.stdout
        with Game(program=program, run_dir=folder, args=["none.bmp"], name="vessel3d-nobmp") as g:
            g.expect_exit(1, timeout=60)
            assert "Archivo no encontrado" in g.stdout, g.stdout
            assert "none.bmp: cannot open the file" in g.stderr, g.stderr
        with Game(program=program, run_dir=folder, env={"DISPLAY": ":9999"}, name="vessel3d-nodisplay") as g:
            g.expect_exit(1, timeout=60)
            assert "GLUT: " in g.stderr, g.stderr
        os.replace(os.path.join(folder, "Modelos", "bombmodel.3ds"), os.path.join(folder, "bomb.keep"))
        with Game(program=program, run_dir=folder, name="vessel3d-nomodel") as g:
            g.expect_exit(1, timeout=60)
            assert "No se pudo cargar el modelo Modelos/bombmodel.3ds" in g.stderr, g.stderr
        os.replace(os.path.join(folder, "bomb.keep"), os.path.join(folder, "Modelos", "bombmodel.3ds"))
        os.remove(os.path.join(folder, "Texturas", "tile.bmp"))
        with Game(program=program, run_dir=folder, name="vessel3d-notexture") as g:
            g.expect_exit(1, timeout=60)
            assert "No se ha encontrado la imagen" in g.stdout, g.stdout
            assert "Texturas/tile.bmp" in g.stderr, g.stderr
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    win_then_new_rounds()
    loss_then_quit()
    refused_settings()


main_guard(main)

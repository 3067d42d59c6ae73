"""vessel3d end to end: a first-frame win on flat ground, Enter for a new
round read from a rewritten "data.conf" with thrust, a first-frame loss
left with Q, and refused settings.

Each scenario runs in a private copy of the run folder with its own
"data.conf" and a flat all-zero heightmap. The end test runs before the
first step, so a craft that starts half a unit into flat ground ends the
round on the first frame: slow, a win; at vertical speed -2, a loss.
"""
import os
import re
import shutil
import struct
import subprocess
import tempfile
import time

from harness import Game, main_guard

GRID = 32
W, H = 800, 600


def conf(zpos, zspeed=0.0, extra=""):
    return ("# end-to-end settings\n"
            "i:width:%d\ni:height:%d\ni:bpp:32\ni:sizex:%d\ni:sizey:%d\ni:qenemy:0\n"
            "i:defaultfuel:3000\nf:visibility:30\n"
            "f:lightr:0.3\nf:lightg:0.3\nf:lightb:0.3\n"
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


def crop(g, path, x, y, w, h, label):
    out = path.replace(".png", "-%s.png" % label)
    gx, gy = g.geometry[0], g.geometry[1]
    subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, gx + x, gy + y), "+repage", out],
                   check=True, capture_output=True, timeout=60)
    return out


def ink(path):
    """Pixels of the end message's colour (0.6, 0.3, 0.3) in a picture."""
    r = subprocess.run(["convert", path, "-format", "%c", "histogram:info:-"], capture_output=True,
                       text=True, check=True, timeout=60)
    total = 0
    for line in r.stdout.splitlines():
        m = re.match(r"\s*(\d+):\s*\(\s*(\d+),\s*(\d+),\s*(\d+)", line)
        if m:
            n, red, green, blue = (int(v) for v in m.groups())
            if abs(red - 153) <= 2 and abs(green - 77) <= 2 and abs(blue - 77) <= 2:
                total += n
    return total


def gold(path):
    """Pixels of the craft's gold descent stage (its third texture)."""
    r = subprocess.run(["convert", path, "-format", "%c", "histogram:info:-"], capture_output=True,
                       text=True, check=True, timeout=60)
    total = 0
    for line in r.stdout.splitlines():
        m = re.match(r"\s*(\d+):\s*\(\s*(\d+),\s*(\d+),\s*(\d+)", line)
        if m:
            n, red, green, blue = (int(v) for v in m.groups())
            if red - blue > 70 and green - blue > 40:
                total += n
    return total


# The message's first line: 18-point text at overlay (W/2 - 100, H/2 - 50),
# that is window x from 300 and the baseline at y 350.
MESSAGE = (290, 325, 330, 35)
# "FELICIDADES. ¡GANASTE!" holds more ink than "LO SIENTO. PERDISTE :(".
WIN_INK = (1100, 1200)
LOSS_INK = (980, 1070)


def wait_message(g, label, timeout=180):
    deadline = time.time() + timeout
    while time.time() < deadline:
        shot = g.screenshot(label)
        n = ink(crop(g, shot, *MESSAGE, label="message"))
        if n > 100:
            time.sleep(0.3)  # one more look: the picture stands still now
            again = g.screenshot(label)
            assert ink(crop(g, again, *MESSAGE, label="message")) == n, "the end screen changed"
            return again, n
        time.sleep(0.2)
    raise AssertionError("no end message within %s s" % timeout)


def wait_change(g, before, label, view, message, timeout=180):
    """Screenshots until view(shot) differs from view(before)."""
    deadline = time.time() + timeout
    while True:
        shot = g.screenshot(label)
        if Game.differ(view(before), view(shot)):
            return shot
        assert time.time() < deadline, message
        time.sleep(0.3)


def fuel_box(g, path, label):
    # "Combustible" figure at overlay (120, H - 90): window y about 78..94.
    return crop(g, path, 118, 76, 60, 20, label)


# The craft in the middle of the end screen's picture.
CRAFT = (370, 270, 60, 50)


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def win_then_new_rounds():
    folder = run_folder()
    try:
        write_conf(folder, conf(0.5))
        with Game(run_dir=folder, args=["flat.bmp"], name="vessel3d-win") as g:
            g.wait_window()
            shot, n = wait_message(g, "win")
            g.assert_not_blank(shot)
            assert WIN_INK[0] <= n <= WIN_INK[1], "not the win message: %d pixels of ink" % n
            # The line under it, (1.2, 0.5, 0.5) clamped.
            r, gr, b = g.mean_colour(shot, 280, 360, 300, 14)
            assert r > gr + 10 and r > b + 10, "no second line: %s" % ((r, gr, b),)
            craft = gold(crop(g, shot, *CRAFT, label="craft"))
            assert craft >= 40, "no textured craft on the end screen (%d gold pixels)" % craft

            # Enter: the same settings read again give the same quick win,
            # drawn with the new window's textures and display lists.
            mark = len(g.stderr)
            g.key("Return")
            g.wait_output("or! (not)", stream="stderr", after=mark, timeout=180)
            deadline = time.time() + 180
            while True:
                again = g.screenshot("win-again")
                # The new round ran a step before its end test: its picture
                # differs from the first round's.
                if Game.differ(shot, again) and ink(crop(g, again, *MESSAGE, label="message")) == n:
                    again_gold = gold(crop(g, again, *CRAFT, label="craft"))
                    if again_gold >= 40:
                        break
                assert time.time() < deadline, "the second round does not draw the textured craft (%d gold pixels)" \
                    % gold(crop(g, again, *CRAFT, label="craft"))
                time.sleep(0.5)

            # A third round from rewritten settings: so high up that the
            # ground is a small patch far below and the overlay's corner
            # stands on the clear colour.
            write_conf(folder, conf(400))
            mark = len(g.stderr)
            g.key("Return")
            g.wait_output("seg:", stream="stderr", after=mark, timeout=180)
            a = g.screenshot("round3-a")
            g.assert_not_blank(a)
            assert ink(crop(g, a, *MESSAGE, label="message")) == 0, "the end message stayed"
            b = wait_change(g, a, "round3-b", lambda shot: shot, "the new round does not move")
            assert not Game.differ(fuel_box(g, a, "fuel"), fuel_box(g, b, "fuel")), \
                "the fuel figure changed without thrust"
            # Space held across frames: a press and release that fall
            # between the same two frames add and drop the handler before
            # any step, so hold again, longer each time, until the fuel
            # figure moves (frames are slow on a loaded machine).
            deadline = time.time() + 240
            hold = 0.4
            while True:
                g.hold("space", hold)
                hold = min(hold * 2, 6.0)
                c = g.screenshot("round3-thrust")
                if Game.differ(fuel_box(g, b, "fuel"), fuel_box(g, c, "fuel")):
                    break
                assert time.time() < deadline, "holding Space spent no fuel"
            g.key("q")
            g.expect_exit(0, timeout=60)
            assert "otrakey" not in g.stderr, "Space or Enter counted as an unbound key"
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
            before = cpu_seconds(g.proc.pid)
            time.sleep(2.0)
            used = cpu_seconds(g.proc.pid) - before
            assert used < 0.5, "the end screen used %.2f s of processor in 2 s" % used
            g.key("x")  # any other key leaves the end screen standing
            time.sleep(0.5)
            assert g.proc.poll() is None, "a key other than Enter or Q ended the program"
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

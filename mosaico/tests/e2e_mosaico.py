"""mosaico end to end: the start-up lines and the start view (the last
NN-start-view-window.png: the ground's texture meets itself without a seam
where one tile ends and the next begins), the craft left alone falls and crashes
("Perdi", too fast, or hit by the fighter) with "Perdiste!" on the display;
paused, the game waits for input without drawing (under 5 % of a core) and
still answers H with the 17 help lines, drawn as text; R restarts the
flight (it falls and crashes again), the rate lines every 100 frames, and Q
ends with 0. The ground drawn block by block, nearest first, gives the
picture of the nine whole tiles (MOSAICO_DETALLE_COMPLETO=1) from the same
views. Then damaged copies of its files: no video device (1), no font (told
once) or fighter model (it plays on), a grey texture (it is converted), a
small or missing heightmap (refused, 1), a texture cut short or missing
(-1)."""
import os
import shutil
import struct
import subprocess
import tempfile
import time
import zlib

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

# The help lines are drawn upwards from (5, 650), 17 lines of about 23
# pixels: the box holds them all.
HELP_BOX = (0, 240, 760, 460)


def in_order(text, lines):
    at = 0
    for line in lines:
        i = text.find(line, at)
        assert i >= 0, "missing or out of order: %r in %r" % (line, text[:2000])
        at = i + len(line)
    return at


def wait_loss(g, after):
    """Waits for the verdict of a crash after `after`; returns the offset past
    it. Touching the ground too fast prints "Perdi" and the speed; a hit by
    the fighter (which, on a slow machine, may come before the ground) prints
    "Choque con enemigo" alone."""
    return g.wait_output(r"Perdi\nMuy rapido, velocidad:\d|Choque con enemigo\n", regex=True, timeout=120,
                         after=after)


def grey(g, shot, box):
    """The grey levels (0..255, row by row) of a box (x, y, w, h) of the window."""
    x, y, w, h = box
    gx, gy = g.geometry[0], g.geometry[1]
    raw = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, gx + x, gy + y), "+repage",
                          "-colorspace", "gray", "-depth", "8", "gray:-"],
                         capture_output=True, check=True, timeout=60).stdout
    assert len(raw) == w * h, "crop of %s gave %d bytes" % (shot, len(raw))
    return raw


def brightness(g, shot, x, y, w, h):
    return sum(g.mean_colour(shot, x, y, w, h))


def lost_shown(g, shot):
    """"Perdiste!" drawn from (600, 70): grey text of 100 lit by the ambient
    light alone (0.4 of it), added onto the scene. Over lit ground it
    brightens the box; over the black sky (a hit by the fighter high up) its
    strokes stand at about 40 on 0, some 230 pixels of the box."""
    box = grey(g, shot, (600, 72, 90, 20))
    return brightness(g, shot, 600, 72, 90, 20) > 30 or sum(1 for v in box if v >= 25) >= 100


def cpu_seconds(pid):
    """User and system time the process has used, in seconds."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def check_help_text(g, before, helped):
    """The help adds grey text over the paused scene: 17 lines of thin
    strokes. Untextured quads would light whole rectangles; missing glyph
    textures would add nothing."""
    w, h = HELP_BOX[2], HELP_BOX[3]
    a, b = grey(g, before, HELP_BOX), grey(g, helped, HELP_BOX)
    changed = [i for i in range(w * h) if b[i] - a[i] > 12]
    darker = sum(1 for i in range(w * h) if a[i] - b[i] > 12)
    assert len(changed) > 4000, "only %d pixels changed where the help goes" % len(changed)
    # Added light only (the text is blended by adding), and no more than the
    # text's grey of 100.
    assert darker < 50, "%d pixels got darker under the help" % darker
    assert max(b[i] - a[i] for i in changed) <= 130, "the help is brighter than its grey text"
    # Strokes, not filled boxes: within the lines' rectangle a small part of
    # the pixels is ink.
    rows = sorted({i // w for i in changed})
    cols = [i % w for i in changed]
    area = (rows[-1] - rows[0] + 1) * (max(cols) - min(cols) + 1)
    assert len(changed) < 0.3 * area, "%d of %d pixels lit: boxes, not text" % (len(changed), area)
    # Seventeen lines: bands of rows with ink, apart from each other.
    bands = 1 + sum(1 for r, s in zip(rows, rows[1:]) if s > r + 1)
    assert 15 <= bands <= 19, "%d bands of text rows, not 17 lines" % bands
    print("help: %d pixels lit of %d, %d bands" % (len(changed), area, bands))


def test():
    with Game() as g:
        geo = g.wait_window()
        assert (geo[2], geo[3]) == (1200, 700), "window is %dx%d" % (geo[2], geo[3])
        status = g.wait_output(START[8], timeout=120)
        g.wait_output(START[-1], timeout=60, after=status)
        in_order(g.stdout, START)
        # The start view, for the eye: the ship camera behind the craft,
        # with the tile border x = 0 running away on its right.
        g.assert_not_blank(g.wait_picture("start-view", lambda s: g.window_colours(s) >= 16))

        # Nobody flies: the craft falls from 100 and crashes.
        after = wait_loss(g, 0)
        g.wait_output("ticks:", timeout=120)
        lost = g.wait_picture("lost", lambda s: lost_shown(g, s), timeout=60)
        g.assert_not_blank(lost)
        # "Perdiste!" is drawn from (600, 70); the panel at (10..190, 10..120).
        assert brightness(g, lost, 20, 20, 160, 90) > 60, "no panel"

        # Paused, the picture stands still and the game waits for input.
        g.key("p")
        paused = g.wait_still("paused")
        before = cpu_seconds(g.proc.pid)
        g.sleep(3)  # game time passes: the pause must cost next to nothing
        used = cpu_seconds(g.proc.pid) - before
        assert used < 0.15, "paused, the game used %.2f s of processor in 3 s" % used

        # Help: 17 lines drawn upwards from (5, 650), answered while paused.
        g.key("h")
        helped = g.wait_change(paused, "help", timeout=30)
        check_help_text(g, paused, helped)
        g.key("h")
        g.wait_picture("help-off", lambda s: grey(g, s, HELP_BOX) == grey(g, paused, HELP_BOX), timeout=30)
        g.key("p")

        # R: the same flight again, which crashes again.
        g.key("r")
        after = wait_loss(g, after)
        rate = g.wait_output("ticks:", timeout=180, after=after)
        g.wait_output("\nCamaraNave posNave:", timeout=30, after=rate)
        again = g.screenshot("lost-again")
        g.assert_not_blank(again)

        g.key("q")
        g.expect_exit(0, timeout=60)


def pointer(g):
    """Where the pointer is, in window coordinates."""
    out = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=g.env, capture_output=True, text=True,
                         check=True, timeout=30).stdout
    vals = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(vals["X"]) - g.geometry[0], int(vals["Y"]) - g.geometry[1]


def turn(g, x, y, timeout=30):
    """In camera mode, moves the pointer from the centre to (x, y) and waits
    until the camera has taken the turn and put the pointer back."""
    g.move(x, y)
    deadline = time.time() + timeout
    while pointer(g) != (600, 350):
        assert time.time() < deadline, "the camera did not put the pointer back (%d, %d)" % pointer(g)
        g.sleep(0.05)


def views(name, env):
    """Paused right after a restart, the free camera (where the craft
    starts) turned 60 degrees towards a landing pad, then 20 degrees down
    as well; returns the two pictures."""
    with Game(env=env, name=name) as g:
        g.wait_window()
        g.wait_output(START[-1], timeout=120)
        g.key("p")
        g.key("r")
        shown = g.wait_still("restarted")
        g.key("v")
        shown = g.wait_change(shown, "free-camera")
        g.button_down(3)
        for _ in range(2):  # 300 pixels left, twice: 30 degrees each
            turn(g, 300, 350)
        g.button_up(3)
        shown = g.wait_change(shown, "turned")
        turned = g.wait_still("turned")
        g.button_down(3)
        turn(g, 600, 550)  # 200 pixels down: 20 degrees
        g.button_up(3)
        g.wait_change(turned, "down")
        down = g.wait_still("down")
        g.key("q")
        g.expect_exit(0, timeout=60)
        return turned, down


def same_picture():
    """The usual drawing leaves out what the view cannot show and draws what
    the fog cannot reach without it: the same pixels as the nine whole
    tiles. Under 1 % of the window may differ by more than 2 % (the
    altitude and rate numbers do)."""
    fast = views("mosaico-fast", {})
    full = views("mosaico-full", {"MOSAICO_DETALLE_COMPLETO": "1"})
    limit = 0.01 * 1200 * 700
    for a, b in zip(fast, full):
        r = subprocess.run(["compare", "-metric", "AE", "-fuzz", "2%", a, b, "null:"], capture_output=True,
                           text=True, timeout=60)
        differ = float(r.stderr.split()[0])
        assert differ < limit, "%s and %s differ in %d pixels" % (a, b, differ)


def copy_of_run_folder():
    """A private copy of the game's run folder (tarea/ and the working
    folder), to damage its files; returns (copy, working folder)."""
    src = os.environ["E2E_RUN_DIR"]
    dst = tempfile.mkdtemp(prefix="mosaico-e2e-")
    for name in ("tarea", "juego"):
        shutil.copytree(os.path.join(src, name), os.path.join(dst, name))
    return dst, os.path.join(dst, "juego", "bin", "release")


def bmp24(path, w, h, value):
    row = (w * 3 + 3) // 4 * 4
    pixels = bytes([value]) * (row * h)
    header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def grey_png(path, w, h):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes((x * 8 + y) & 255 for x in range(w)) for y in range(h))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 0, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def refused(folder, name, code, message):
    with Game(program=os.environ["E2E_PROGRAM"], run_dir=folder, name=name) as g:
        g.expect_exit(code, timeout=120)
        assert message in g.stdout, g.stdout


def damaged_files():
    # No video device at all: the message and exit code 1.
    with Game(env={"SDL_VIDEODRIVER": "none-such"}, name="mosaico-novideo") as g:
        g.expect_exit(1, timeout=120)
        assert "No se pudo iniciar SDL: " in g.stdout, g.stdout

    top, folder = copy_of_run_folder()
    tarea = os.path.join(top, "tarea")
    try:
        # No font and no fighter model: a message each, and the game plays
        # on without the display and without the fighter. The font's
        # message is one line, once, though every frame tries again.
        os.remove(os.path.join(tarea, "Serif.ttf"))
        os.remove(os.path.join(tarea, "fighter.3ds"))
        grey_png(os.path.join(tarea, "moonsurface1.png"), 64, 64)  # grey, not RGBA: converted
        with Game(program=os.environ["E2E_PROGRAM"], run_dir=folder, name="mosaico-nofont") as g:
            g.wait_window()
            status = g.wait_output("combustible:1000\n", timeout=120)
            g.wait_output("Error cargando modelo\ngenDisplayList objeto\n", timeout=60, after=status)
            assert "Error: no error\n" in g.stdout
            told = g.wait_output(r"Error cargando fuente: [^\n]+\n", regex=True, timeout=60)
            rate = g.wait_output("ticks:", timeout=120, after=told)  # 100 frames later
            g.wait_output("ticks:", timeout=120, after=rate)  # and 100 more
            assert g.stdout.count("Error cargando fuente") == 1, g.stdout[:3000]
            g.assert_not_blank(g.screenshot("without-font"))
            g.key("q")
            g.expect_exit(0, timeout=60)

        # A heightmap under 50 x 50 pixels, then none at all: refused.
        bmp = os.path.join(tarea, "terr.bmp")
        bmp24(bmp, 40, 60, 150)
        refused(folder, "mosaico-smallbmp", 1,
                "Error cargando mapa de alturas ../../../tarea/terr.bmp: menor que 50 x 50 pixels\n")
        os.remove(bmp)
        refused(folder, "mosaico-nobmp", 1,
                "Error cargando mapa de alturas ../../../tarea/terr.bmp: no se pudo leer el archivo\n")

        # A texture whose second chunk claims more than the file holds, then
        # none: the game ends with -1 before the picture library sees it.
        bmp24(bmp, 50, 50, 150)
        png = os.path.join(tarea, "moonsurface1.png")
        with open(png, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + struct.pack(">IIBBBBB", 8, 8, 8, 2, 0, 0, 0)
                    + b"\0\0\0\0" + struct.pack(">I", 0xdc060000) + b"tEXt")
        refused(folder, "mosaico-cutpng", 255, "IMG_LoadPNG_RW: the picture is cut short\n")
        os.remove(png)
        refused(folder, "mosaico-nopng", 255, "IMG_LoadPNG_RW: ../../../tarea/moonsurface1.png: ")
    finally:
        shutil.rmtree(top, ignore_errors=True)


def main():
    start = time.time()
    test()
    same_picture()
    damaged_files()
    print("%.0f s" % (time.time() - start))


main_guard(main)

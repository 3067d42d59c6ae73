"""mosaico end to end: the start-up lines, the craft left alone falls and
crashes ("Perdi", too fast, or hit by the fighter) with "Perdiste!" on the
display, the help list, R restarts the flight (it falls and crashes again),
the rate lines every 100 frames, and Q ends with 0. Then damaged copies of
its files: no video device (1), no font or fighter model (it plays on), a grey texture (it is
converted), a small or missing heightmap (refused, 1), no texture (-1)."""
import os
import shutil
import struct
import subprocess
import tempfile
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
        # on without the display and without the fighter.
        os.remove(os.path.join(tarea, "Serif.ttf"))
        os.remove(os.path.join(tarea, "fighter.3ds"))
        grey_png(os.path.join(tarea, "moonsurface1.png"), 64, 64)  # grey, not RGBA: converted
        with Game(program=os.environ["E2E_PROGRAM"], run_dir=folder, name="mosaico-nofont") as g:
            g.wait_window()
            status = g.wait_output("combustible:1000\n", timeout=120)
            g.wait_output("Error cargando modelo\ngenDisplayList objeto\n", timeout=60, after=status)
            assert "Error: no error\n" in g.stdout
            g.wait_output("Error cargando fuente: ", timeout=60)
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

        # No texture: the game ends with -1.
        bmp24(bmp, 50, 50, 150)
        os.remove(os.path.join(tarea, "moonsurface1.png"))
        refused(folder, "mosaico-nopng", 255, "IMG_LoadPNG_RW: ")
    finally:
        shutil.rmtree(top, ignore_errors=True)


def main():
    test()
    damaged_files()


main_guard(main)

"""propulsores end to end.

- The fall: with no input the craft falls from the start at the far edge,
  paused as soon as it starts and resumed, and crashes ("Game Over: fail",
  then "GAME OVER!" drawn and no more steps). P pauses after the verdict; a
  second P resumes the fall into the crater the crash blasted, until the
  next crash. Escape ends the game with 0.
- The climb: with the main thruster held the craft climbs on its red
  exhaust; the minimap outlines the landing pad just below the craft's dot
  (the craft starts 5 units past the pad's far side). Q ends the game
  with 0.
- Off the edge: the back thruster carries the craft past the far edge,
  where there is no ground: the round ends ("La nave salio del terreno").
- Damaged copies of the run folder: a missing model stops the start-up
  with a message and exit code -1 (255); an 8-bit heightmap is reported and
  the game plays on a flat ground; pictures that crash or overload the
  picture library (an HDR sky, a PNG whose chunk claims 2 GB) are refused
  by their header and the game plays on without them.

Every state is recognised by what the game prints or draws: the per-step
"Valor dt" lines, the HUD's top-left panel during play, and the centred
message (with the key list below it while paused) on black otherwise.
"""
import os
import re
import shutil
import subprocess
import tempfile

from harness import Game, main_guard

# Window regions (x, y, w, h) in the 800 x 600 window.
PANEL = (0, 0, 220, 60)          # the HUD's top-left fuel panel
CENTRE = (315, 262, 220, 48)     # the centred message's line
FOOTER = (5, 536, 600, 24)       # the pause screen's key list
MINIMAP = (620, 0, 180, 180)
EXHAUST = (250, 200, 300, 300)   # round the craft and below it

# The pad (x 40-60, z 80-95) on the minimap: 1.8 pixels a unit from its
# left edge (x) and from its top edge (z = 100 at the top).
PAD_SIDES = [(691, 10, 3, 26), (726, 10, 3, 26), (693, 8, 34, 3), (693, 34, 34, 3)]
PAD_INSIDE = (697, 15, 26, 16)
PAD_OUTSIDE = [(685, 10, 3, 26), (732, 10, 3, 26), (695, 41, 30, 3)]

FINDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "fuzz", "regressions")


def bright(rgb, level=12):
    return sum(rgb) > level


def steps(g):
    return len(re.findall(r"^Valor dt :: ", g.stdout, re.M))


def region(g, shot, r):
    return g.mean_colour(shot, *r)


def is_flight(g, shot):
    return bright(region(g, shot, PANEL), 60) and bright(region(g, shot, MINIMAP), 30)


def is_message(g, shot, footer):
    dark_hud = not bright(region(g, shot, PANEL), 3)
    text = bright(region(g, shot, CENTRE), 20)
    below = bright(region(g, shot, FOOTER), 6)
    return dark_hud and text and below == footer


def steps_stopped(g, seconds=1.5):
    """No step in `seconds` (game time would pass if the round were on)."""
    before = steps(g)
    g.sleep(seconds)
    return steps(g) == before


def played(g, start=0, end=None):
    """Seconds of play the "Valor dt" lines add up to."""
    return sum(float(v) for v in re.findall(r"^Valor dt :: (\S+)$", g.stdout[start:end], re.M))


def fall_round():
    """No input: pause, resume, the fall, the verdict, into the crater."""
    with Game(name="propulsores-fall") as g:
        g.wait_window()
        g.wait_output("TAMANO DE LA MATRIZ DE ALTURAS: 126", timeout=60)
        g.wait_output("Valor dt :: ", timeout=60)

        # P at once: the key waits in the queue while the first frame is
        # drawn (slow on a loaded machine) and stops the round before the
        # next step, whatever that frame cost.
        g.key("p")
        g.wait_picture("paused", lambda s: is_message(g, s, footer=True), timeout=120)
        assert "Game Over" not in g.stdout, "the round ended before the pause"
        assert steps_stopped(g), "steps went on while paused"
        g.assert_sleeps("paused")

        # P again resumes the fall.
        resumed_from = steps(g)
        g.key("p")
        end = g.wait_output("Game Over: fail\n", timeout=60)
        assert steps(g) > resumed_from, "the fall did not resume after the second P"
        assert 3.5 < played(g, 0, end) < 6.5, "the fall took %.2f s of play, not about 5" % played(g, 0, end)
        verdict = g.wait_picture("game-over", lambda s: is_message(g, s, footer=False))
        g.assert_not_blank(verdict, minimum=2)
        assert steps_stopped(g), "steps went on after the verdict"
        g.assert_sleeps("game over")
        assert "Game Over: land" not in g.stdout
        assert "La nave salio del terreno" not in g.stdout, "the start column was taken for off the ground"

        # After the verdict P still pauses; a second P resumes from the
        # crash, 0.5 lower, over the crater it blasted: the craft falls into
        # it (10 units deep at its middle) and crashes again.
        g.key("p")
        g.wait_picture("paused-after-verdict", lambda s: is_message(g, s, footer=True))
        g.key("p")
        g.screenshot("into-the-crater")  # for the record: the fall lasts about a second
        second = g.wait_output("Game Over: fail\n", timeout=60, after=end)
        assert played(g, end, second) > 0.5, "the craft did not fall into its crater"
        g.wait_picture("game-over-again", lambda s: is_message(g, s, footer=False))
        g.key("Escape")
        g.expect_exit(0, timeout=30)
        assert g.stderr.strip() == "", "unexpected errors: %s" % g.stderr[-2000:]


def has_exhaust(g, shot):
    """Red exhaust below the craft (the middle of the window)."""
    r, gr, b = region(g, shot, EXHAUST)
    return r > 40 and r > 1.5 * gr and r > 1.5 * b


def reddish(rgb):
    return rgb[0] - rgb[2]


def pad_on_minimap(g, shot):
    """The pad's yellow outline, seen through the minimap's red tint, where
    the pad is: redder (and less blue) on its four sides than inside it and
    around it."""
    sides = min(reddish(region(g, shot, r)) for r in PAD_SIDES)
    others = max(reddish(region(g, shot, r)) for r in [PAD_INSIDE] + PAD_OUTSIDE)
    return sides, others


def thrust_flight():
    """The main thruster held from the start: the craft climbs on its red
    exhaust, drawn with the sky, the HUD and the minimap."""
    with Game(name="propulsores-thrust") as g:
        g.wait_window()
        g.wait_output("Valor dt :: ", timeout=60)
        g.key_down("space")
        try:
            flight = g.wait_picture("flight", lambda s: is_flight(g, s) and has_exhaust(g, s), timeout=60)
            g.assert_not_blank(flight, minimum=200)
            assert "Game Over" not in g.stdout, "the craft came down with its main thruster on"
        finally:
            g.key_up("space")
        x, y, w, h = MINIMAP
        subprocess.run(["convert", g.crop_to_window(flight), "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                        os.path.join(g.artifacts, "minimap.png")], check=True, timeout=60)
        sides, others = pad_on_minimap(g, flight)
        assert sides > others + 10, \
            "no pad outline below the craft's dot on the minimap (sides %d, around %d)" % (sides, others)
        g.key("q")
        g.expect_exit(0, timeout=30)


def off_the_edge():
    """The back thruster pushes the craft past the far edge (z = 100, where
    it starts): no ground there, the round ends instead of a fall for ever."""
    with Game(name="propulsores-edge") as g:
        g.wait_window()
        g.wait_output("Valor dt :: ", timeout=60)
        g.key_down("Down")
        try:
            end = g.wait_output("La nave salio del terreno\nGame Over: fail\n", timeout=60)
        finally:
            g.key_up("Down")
        # 0.11 units at 1.25 units/s², counted from the key press.
        assert played(g, 0, end) < 3, "the craft took %.2f s of play to leave" % played(g, 0, end)
        g.wait_picture("game-over", lambda s: is_message(g, s, footer=False))
        assert steps_stopped(g), "steps went on after leaving the ground"
        g.key("q")
        g.expect_exit(0, timeout=30)


def copy_of_run_folder():
    src = os.environ["E2E_RUN_DIR"]
    dst = tempfile.mkdtemp(prefix="propulsores-e2e-")
    for name in os.listdir(src):
        path = os.path.join(src, name)
        if os.path.isdir(path):
            shutil.copytree(path, os.path.join(dst, name))
        elif name.endswith(".ttf"):
            shutil.copy(path, dst)
    return dst


def damaged_files():
    folder = copy_of_run_folder()
    program = os.environ["E2E_PROGRAM"]
    try:
        # A heightmap of 8-bit greys has no red byte to read: reported, flat.
        mapa = os.path.join(folder, "textures", "defaulImgGen.png")
        subprocess.run(["convert", "-size", "64x64", "gradient:", "-depth", "8", "-type", "Grayscale",
                        "PNG8:" + mapa], check=True, timeout=60)
        with Game(program=program, run_dir=folder, name="propulsores-greymap") as g:
            g.wait_window()
            g.wait_output("El mapa de alturas no tiene colores de 24 o 32 bits que leer: el terreno queda plano",
                          stream="stderr", timeout=60)
            g.wait_output("Valor dt :: ", timeout=60)
            g.key("Escape")
            g.expect_exit(0, timeout=30)

        # Pictures that crashed FreeImage (an HDR file) or made libpng ask
        # for 2 GB (a chunk longer than the file): refused by their header,
        # each with its reason; the game plays without them.
        shutil.copy(os.path.join(FINDS, "propulsores_texture", "texture-hdr-segv.hdr"),
                    os.path.join(folder, "textures", "skyboxTextureSpace.jpg"))
        shutil.copy(os.path.join(FINDS, "propulsores_heightmap", "heightmap-png-long-chunk-2GiB.png"), mapa)
        with Game(program=program, run_dir=folder, name="propulsores-bad-pictures") as g:
            g.wait_window()
            g.wait_output("[Image Error]: textures/skyboxTextureSpace.jpg: not a PNG, BMP or JPEG picture\n",
                          stream="stderr", timeout=60)
            g.wait_output("[Image Error]: textures/defaulImgGen.png: the picture is cut short\n"
                          "No se puede cargar el archivo de textura al terrain\n", stream="stderr", timeout=60)
            g.wait_output("Valor dt :: ", timeout=60)
            g.wait_picture("playing", lambda s: is_flight(g, s))
            g.key("Escape")
            g.expect_exit(0, timeout=30)

        # No enemy model: the start-up stops with a message.
        os.remove(os.path.join(folder, "X", "Nave_mala_mas_poligonos_con_normales_y_material.obj"))
        with Game(program=program, run_dir=folder, name="propulsores-nomodel") as g:
            g.expect_exit(255, timeout=60)
            assert "[Model Error]: X/Nave_mala_mas_poligonos_con_normales_y_material.obj: " in g.stderr, g.stderr
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def all_scenarios():
    fall_round()
    thrust_flight()
    off_the_edge()
    damaged_files()


main_guard(all_scenarios)

"""propulsores end to end: with no input the craft falls from the start at
the far edge, paused as soon as it starts and resumed, and crashes ("Game
Over: fail", then "GAME OVER!" drawn and no more steps; P still pauses);
Escape ends the game with 0. With the main thruster held the craft climbs
on its exhaust (the flight screenshot); Q ends the game with 0.
Then damaged copies of the run folder: a missing model stops the start-up
with a message and exit code -1 (255); an 8-bit heightmap is reported and
the game plays on a flat ground.

Every state is recognised by what the game prints or draws: the per-step
"Valor dt" lines, the HUD's top-left panel during play, and the centred
message (with the key list below it while paused) on black otherwise.
"""
import os
import re
import shutil
import subprocess
import tempfile
import time

from harness import Game, main_guard

# Window regions (x, y, w, h) in the 800 x 600 window.
PANEL = (0, 0, 220, 60)          # the HUD's top-left fuel panel
CENTRE = (315, 262, 220, 48)     # the centred message's line
FOOTER = (5, 536, 600, 24)       # the pause screen's key list
MINIMAP = (620, 0, 180, 180)
EXHAUST = (250, 200, 300, 300)    # round the craft and below it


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
    before = steps(g)
    g.sleep(seconds)
    return steps(g) == before


def fall_round():
    """No input: pause, resume, the fall, the verdict, pause after it."""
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

        # P again resumes the fall.
        resumed_from = steps(g)
        g.key("p")
        end = g.wait_output("Game Over: fail\n", timeout=60)
        assert steps(g) > resumed_from, "the fall did not resume after the second P"
        played = sum(float(v) for v in re.findall(r"^Valor dt :: (\S+)$", g.stdout[:end], re.M))
        assert 3.5 < played < 6.5, "the fall took %.2f s of play, not about 5" % played
        verdict = g.wait_picture("game-over", lambda s: is_message(g, s, footer=False))
        g.assert_not_blank(verdict, minimum=2)
        assert steps_stopped(g), "steps went on after the verdict"
        assert "Game Over: land" not in g.stdout

        # After the verdict P still pauses.
        g.key("p")
        g.wait_picture("paused-after-verdict", lambda s: is_message(g, s, footer=True))
        g.key("Escape")
        g.expect_exit(0, timeout=30)
        assert g.stderr.strip() == "", "unexpected errors: %s" % g.stderr[-2000:]


def has_exhaust(g, shot):
    """Red exhaust below the craft (the middle of the window)."""
    r, gr, b = region(g, shot, EXHAUST)
    return r > 40 and r > 1.5 * gr and r > 1.5 * b


def thrust_flight():
    """The main thruster held from the start: the craft climbs on its red
    exhaust, drawn with the sky, the HUD and the minimap."""
    with Game(name="propulsores-thrust") as g:
        g.wait_window()
        g.wait_output("Valor dt :: ", timeout=60)
        g._xdo("keydown", "space")
        try:
            flight = g.wait_picture("flight", lambda s: is_flight(g, s) and has_exhaust(g, s), timeout=60)
            g.assert_not_blank(flight, minimum=200)
            assert "Game Over" not in g.stdout, "the craft came down with its main thruster on"
        finally:
            g._xdo("keyup", "space")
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
    damaged_files()


main_guard(all_scenarios)

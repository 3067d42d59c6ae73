"""Crateres end to end: the menu, a round in which the idle ship falls and
crashes, back to the menu, quit; then the exit codes without the font and
without the heightmap.

The game reads SDL's key-state array once per pass, so every key is held
across passes (down, a pause, up). It prints nothing.
"""
import os
import shutil
import subprocess
import tempfile

from harness import Game, main_guard

# Texts in window pixels (origin top-left): the 24-point lines are drawn
# from the overlay's bottom-left corner, their tops 32 pixels above the pen.
KELTO = (100, 170, 60, 24)          # "KELTO" of "KELTO - SPACE", pen (100, 400)
PERDISTE_FIN = (300, 70, 140, 24)   # "TERMINADO" of "PERDISTE. JUEGO TERMINADO", pen (100, 500)
PERDISTE_INICIO = (100, 70, 60, 24)  # "PERDI"
ESTADO = (20, 18, 40, 24)           # the fuel figure, pen (20, 550)


def blancos(shot, rect):
    """Share of near-white pixels in a window rectangle of a screenshot."""
    g = blancos.game
    x, y, w, h = rect
    gx, gy = g.geometry[0], g.geometry[1]
    r = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, gx + x, gy + y), "+repage",
                        "-colorspace", "gray", "-threshold", "85%", "-format", "%[fx:mean]", "info:"],
                       capture_output=True, text=True, check=True, timeout=60)
    return float(r.stdout.strip())


def es_menu(shot):
    return blancos(shot, KELTO) > 0.08 and blancos(shot, PERDISTE_INICIO) < 0.02


def es_derrota(shot):
    return blancos(shot, PERDISTE_INICIO) > 0.08 and blancos(shot, PERDISTE_FIN) > 0.08


def pulsar(g, tecla):
    g.hold(tecla, 0.3)


def ronda_perdida():
    with Game(name="Crateres-ronda") as g:
        blancos.game = g
        g.wait_window()
        menu = g.wait_picture("menu", es_menu, 60)
        g.assert_not_blank(menu)
        pulsar(g, "s")
        # The round: the menu text is gone and the status figures show.
        ronda = g.wait_picture("round", lambda s: not es_menu(s) and
                               (blancos(s, ESTADO) > 0.05 or es_derrota(s)), 60)
        g.assert_not_blank(ronda)
        # With no input the ship falls onto the plateau too fast.
        perdida = g.wait_picture("lost", es_derrota, 180)
        g.assert_not_blank(perdida)
        pulsar(g, "m")
        g.wait_picture("menu-again", es_menu, 60)
        pulsar(g, "q")
        g.expect_exit(0, timeout=60)
        assert g.stdout == "" and g.stderr == "", "the game printed: %r %r" % (g.stdout, g.stderr)


def copia_de_la_carpeta():
    src = os.environ["E2E_RUN_DIR"]
    dst = tempfile.mkdtemp(prefix="crateres-e2e-")
    shutil.copytree(os.path.join(src, "res"), os.path.join(dst, "res"))
    return dst


def archivos_que_faltan():
    program = os.environ["E2E_PROGRAM"]
    folder = copia_de_la_carpeta()
    try:
        # Without the font: -50, which the system shows as 206.
        fuente = os.path.join(folder, "res", "cour.ttf")
        os.rename(fuente, fuente + ".fuera")
        with Game(program=program, run_dir=folder, name="Crateres-sin-fuente") as g:
            g.expect_exit(206, timeout=120)
            assert g.stdout == "", g.stdout
        os.rename(fuente + ".fuera", fuente)
        # Without the heightmap: -100, shown as 156.
        os.remove(os.path.join(folder, "res", "moonImage.bmp"))
        with Game(program=program, run_dir=folder, name="Crateres-sin-mapa") as g:
            g.expect_exit(156, timeout=120)
            assert g.stdout == "", g.stdout
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    ronda_perdida()
    archivos_que_faltan()


main_guard(main)

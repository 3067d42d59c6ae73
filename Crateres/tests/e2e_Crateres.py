"""Crateres end to end: the menu, a round in which the engine lifts the ship
and burns fuel and then the idle ship falls and crashes, back to the menu, quit; then the exit
codes without the font, with a font cut short, without the heightmap and
with a model cut before its faces, and a texture cut short that the game
plays without.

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


def recorte(shot, rect):
    """A window rectangle of a screenshot as a file of its own."""
    g = blancos.game
    x, y, w, h = rect
    out = shot.replace(".png", "-%d-%d.png" % (x, y))
    subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, g.geometry[0] + x, g.geometry[1] + y),
                    "+repage", out], check=True, capture_output=True, timeout=60)
    return out


def otra_cifra(antes):
    """A check that the fuel figure differs from the one in `antes`."""
    cifra = recorte(antes, ESTADO)
    return lambda s: Game.differ(cifra, recorte(s, ESTADO))


def ronda_perdida():
    with Game(name="Crateres-ronda") as g:
        blancos.game = g
        g.wait_window()
        menu = g.wait_picture("menu", es_menu, 60)
        g.assert_not_blank(menu)
        # The engine is held from the round's first pass on: the ship climbs
        # at once, so it cannot set down softly under its engine.
        g.key_down("Control_R")
        try:
            pulsar(g, "s")
            # The round: the menu text is gone and the status figures show.
            ronda = g.wait_picture("round", lambda s: not es_menu(s) and blancos(s, ESTADO) > 0.05, 60)
            g.assert_not_blank(ronda)
            # The engine burns fuel: the figure changes.
            g.wait_picture("engine", otra_cifra(ronda), 60)
        finally:
            g.key_up("Control_R")
        # Left alone the ship falls from above its start onto the plateau,
        # too fast.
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


def cortar(ruta, cuantos):
    with open(ruta, "rb") as f:
        datos = f.read()
    with open(ruta, "wb") as f:
        f.write(datos[:cuantos])


def antes_de_las_caras(ruta):
    with open(ruta, "rb") as f:
        return f.read().index(b"\nf ")


def archivos_que_faltan():
    """Each case spoils one file of a fresh copy of the run folder. The
    exit codes -50 (font) and -100 (model or heightmap) show as 206 and
    156."""
    program = os.environ["E2E_PROGRAM"]
    casos = [
        ("sin-fuente", lambda res: os.remove(os.path.join(res, "cour.ttf")), 206),
        # It opens, but its glyphs come out empty.
        ("fuente-cortada", lambda res: cortar(os.path.join(res, "cour.ttf"), 60000), 206),
        ("sin-mapa", lambda res: os.remove(os.path.join(res, "moonImage.bmp")), 156),
        ("modelo-cortado", lambda res: cortar(os.path.join(res, "spaceship_01.obj"),
                                              antes_de_las_caras(os.path.join(res, "spaceship_01.obj"))), 156),
        # Without its texture the ship is drawn untextured.
        ("textura-cortada", lambda res: cortar(os.path.join(res, "spaceship_01.png"), 3000), 0),
    ]
    for nombre, estropear, codigo in casos:
        folder = copia_de_la_carpeta()
        try:
            estropear(os.path.join(folder, "res"))
            with Game(program=program, run_dir=folder, name="Crateres-" + nombre) as g:
                if codigo == 0:
                    blancos.game = g
                    g.wait_window()
                    g.wait_picture("menu", es_menu, 60)
                    pulsar(g, "q")
                g.expect_exit(codigo, timeout=120)
                assert g.stdout == "", g.stdout
        finally:
            shutil.rmtree(folder, ignore_errors=True)


def main():
    ronda_perdida()
    archivos_que_faltan()


main_guard(main)

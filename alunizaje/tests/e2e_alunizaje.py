"""alunizaje end to end: the menu, a round with pause, and an idle round lost.

Window close is ignored on the screens (the game quits by key), so every
run here ends through the keyboard. After each key the test waits for the
screen it leads to: the controls screen reads every waiting event at once,
so a second key sent before it shows would be lost there.
"""
import os
import shutil
import tempfile

from harness import Game, main_guard

START_LINES = ["objeto instanciado: Objetos/modulo4.obj", "enemigo cargado", "cargando mapa de 358 x 358"]
# Printed once the pictures and buffers read after the first screen are in:
# until then a waiting screen is still busy reading them.
LOADED = "todo cargado"


def started(g):
    """Waits for the start lines and the menu; returns the menu's picture."""
    g.wait_window()
    for line in START_LINES:
        g.wait_output(line, timeout=120)
    return g.wait_picture("menu", lambda shot: g.window_colours(shot) >= 16)


def press(g, key, before, label):
    """Presses a key and waits for the screen to answer; returns the new picture."""
    g.key(key)
    return g.wait_change(before, label)


def assert_sleeps(g, label):
    """A waiting screen or a paused round sleeps: under 5 % of a core.
    Returns the picture at the end, which must be the one at the start."""
    before_shot = g.screenshot(label + "-start")
    g.assert_sleeps(label)
    after = g.screenshot(label + "-end")
    assert not Game.differ(before_shot, after), "%s: the picture changed while waiting" % label
    return after


def is_orange(rgb):
    r, gr, b = rgb
    return r > 40 and r > 1.2 * gr and gr > 1.2 * b


def menu_exit():
    with Game(name="alunizaje-menu") as g:
        menu = started(g)
        g.assert_not_blank(menu)
        # The menu answers while the rest is still being read.
        salir = press(g, "Up", menu, "menu-exit")  # the highlight moves to Salir
        menu = press(g, "Down", salir, "menu-again")
        g.wait_output(LOADED, timeout=120)
        assert_sleeps(g, "menu")
        # A waiting screen still answers at once.
        press(g, "Up", menu, "menu-exit-again")
        g.key("Return")
        g.expect_exit(0, timeout=60)
        out = g.stdout
        for line in START_LINES + [LOADED, "Exited cleanly"]:
            assert line in out, "missing console line: %s" % line
        assert out.index("enemigo cargado") < out.index("cargando mapa de 358 x 358") < out.index("Exited cleanly")


def round_pause_quit():
    with Game(name="alunizaje-round") as g:
        menu = started(g)
        g.wait_output(LOADED, timeout=120)
        controles = press(g, "Return", menu, "controls")
        g.assert_not_blank(controles)
        assert_sleeps(g, "controls")
        a = press(g, "Return", controles, "round-a")
        g.assert_not_blank(a)
        g.hold("z", 1.5)
        b = g.wait_change(a, "round-b")  # the round moves
        # The HUD's fuel line is orange text at the top left.
        assert g.mean_colour(b, 10, 5, 200, 110) != (0, 0, 0), "no head-up display"
        g.key("p")
        g.wait_still("paused-1")
        d = assert_sleeps(g, "paused")  # pause freezes the scene, and sleeps
        press(g, "p", d, "resumed")  # the round goes on after pause
        g.key("q")
        g.expect_exit(0, timeout=60)
        assert "Exited cleanly" in g.stdout


def idle_round_lost():
    with Game(name="alunizaje-idle") as g:
        menu = started(g)
        # Game speed off first (twice the step per frame), to be done sooner.
        # The menu reads each key of a batch in turn.
        for key in ["Down", "Return", "Right", "Escape", "Up"]:
            g.key(key)
        controles = press(g, "Return", menu, "controls")
        press(g, "Escape", controles, "idle-start")  # Esc leaves the controls screen too
        # "Perdiste..." at overlay (200, -254): window x 200.., y 268..296.
        g.wait_picture("idle-lost", lambda shot: is_orange(g.mean_colour(shot, 205, 272, 60, 20)), 200)
        g.key("q")
        g.expect_exit(0, timeout=60)


def copy_of_run_folder():
    """A private copy of the game's run folder, to damage its files."""
    src = os.environ["E2E_RUN_DIR"]
    dst = tempfile.mkdtemp(prefix="alunizaje-e2e-")
    for name in os.listdir(src):
        path = os.path.join(src, name)
        if os.path.isdir(path):
            shutil.copytree(path, os.path.join(dst, name))
    return dst


def damaged_files():
    folder = copy_of_run_folder()
    program = os.environ["E2E_PROGRAM"]
    try:
        # No font: a message, and the game plays on without texts.
        os.remove(os.path.join(folder, "Fuentes", "vinca_stencil.ttf"))
        with Game(program=program, run_dir=folder, name="alunizaje-nofont") as g:
            menu = started(g)
            assert "Error loading font: " in g.stdout
            controles = press(g, "Return", menu, "controls-without-font")
            g.assert_not_blank(press(g, "Return", controles, "round-without-font"))
            g.key("q")
            g.expect_exit(0, timeout=60)

        # A height file cut short: refused, and the game cannot start.
        mapa = os.path.join(folder, "Mapa", "mapa_lunar.hmp")
        with open(mapa, "r+b") as f:
            f.truncate(5000)
        with Game(program=program, run_dir=folder, name="alunizaje-shortmap") as g:
            g.expect_exit(1, timeout=120)
            assert "mapa no valido en Mapa/mapa_lunar.hmp" in g.stdout, g.stdout

        # No height file at all.
        os.remove(mapa)
        with Game(program=program, run_dir=folder, name="alunizaje-nomap") as g:
            g.expect_exit(1, timeout=120)
            assert "no se cargo el mapa en Mapa/mapa_lunar.hmp" in g.stdout, g.stdout

        # A model whose faces name vertices it does not have.
        modelo = os.path.join(folder, "Objetos", "misil.obj")
        with open(modelo, "a") as f:
            f.write("f 1 2 999999\n")
        with Game(program=program, run_dir=folder, name="alunizaje-badmodel") as g:
            g.expect_exit(1, timeout=120)
            assert "mdlReadOBJ() failed: vertex number 999999 out of range" in g.stderr, g.stderr
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def light_colour():
    """The settings' "Luz blanca" row turned off makes the light red: the
    module and the ground take its colour, not only the stars."""
    with Game(name="alunizaje-light") as g:
        menu = started(g)

        def round_picture(menu, label):
            controles = press(g, "Return", menu, label + "-controls")  # Jugar
            start = press(g, "Return", controles, label + "-start")  # the round
            # Paused at once, the module falls for a few frames at most:
            # the view follows it, so it stands where the light is judged.
            g.key("p")
            shot = g.wait_still(label)
            assert Game.differ(start, controles), "the round did not start"
            g.assert_not_blank(shot)
            return shot

        white = round_picture(menu, "white-light")
        g.key("Escape")  # back to the menu, which stands still
        menu = g.wait_still("menu-again")
        ajustes = press(g, "Down", menu, "menu-settings")
        ajustes = press(g, "Return", ajustes, "settings")
        for _ in range(5):  # the light colour is the sixth row
            g.key("Down")
        g.key("Right")
        g.wait_change(ajustes, "settings-moving")
        rojo = g.wait_still("settings-red-light")
        menu_ajustes = press(g, "Escape", rojo, "menu-settings-again")
        menu = press(g, "Up", menu_ajustes, "menu-play")  # back to Jugar
        red = round_picture(menu, "red-light")
        g.key("q")  # q ends the program

        def greenness(shot, *box):
            r, gr, b = g.mean_colour(shot, *box)
            return (gr + b) / max(1, r)

        # The ground (bottom of the view) and the module's upper body, lit
        # from above (unlit by this light, both stayed as they were).
        for name, box, most in (("ground", (0, 560, 800, 140), 0.85), ("module", (360, 220, 70, 80), 0.93)):
            assert greenness(red, *box) < most * greenness(white, *box), \
                "the red light does not show on the %s" % name
        g.expect_exit(0, timeout=60)


def main():
    menu_exit()
    round_pause_quit()
    light_colour()
    idle_round_lost()
    damaged_files()


main_guard(main)

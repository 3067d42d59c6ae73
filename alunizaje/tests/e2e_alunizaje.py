"""alunizaje end to end: the menu, a round with pause, and an idle round lost.

Window close is ignored on the screens (the game quits by key), so every
run here ends through the keyboard.
"""
import time

from harness import Game, main_guard

START_LINES = ["objeto instanciado: Objetos/modulo4.obj", "enemigo cargado", "cargando mapa de 358 x 358"]


def started(g):
    g.wait_window()
    for line in START_LINES:
        g.wait_output(line, timeout=120)
    time.sleep(1.0)


def is_orange(rgb):
    r, gr, b = rgb
    return r > 40 and r > 1.2 * gr and gr > 1.2 * b


def menu_exit():
    with Game(name="alunizaje-menu") as g:
        started(g)
        menu = g.screenshot("menu-play")
        g.assert_not_blank(menu)
        g.key("Up")
        time.sleep(0.8)
        salir = g.screenshot("menu-exit")
        assert Game.differ(menu, salir), "Up did not move the menu highlight"
        g.key("Return")
        g.expect_exit(0, timeout=60)
        out = g.stdout
        for line in START_LINES + ["Exited cleanly"]:
            assert line in out, "missing console line: %s" % line
        assert out.index("enemigo cargado") < out.index("cargando mapa de 358 x 358") < out.index("Exited cleanly")


def round_pause_quit():
    with Game(name="alunizaje-round") as g:
        started(g)
        g.key("Return")
        time.sleep(1.0)
        controles = g.screenshot("controls")
        g.assert_not_blank(controles)
        g.key("Return")
        time.sleep(2.0)
        a = g.screenshot("round-a")
        g.assert_not_blank(a)
        g.hold("z", 1.5)
        time.sleep(1.0)
        b = g.screenshot("round-b")
        assert Game.differ(a, b), "the round does not move"
        # The HUD's fuel line is orange text at the top left.
        assert g.mean_colour(b, 10, 5, 200, 110) != (0, 0, 0), "no head-up display"
        g.key("p")
        time.sleep(1.5)
        c = g.screenshot("paused-1")
        time.sleep(1.5)
        d = g.screenshot("paused-2")
        assert not Game.differ(c, d), "pause does not freeze the scene"
        g.key("p")
        time.sleep(1.5)
        e = g.screenshot("resumed")
        assert Game.differ(d, e), "the round does not go on after pause"
        g.key("q")
        g.expect_exit(0, timeout=60)
        assert "Exited cleanly" in g.stdout


def idle_round_lost():
    with Game(name="alunizaje-idle") as g:
        started(g)
        g.key("Return")
        time.sleep(1.0)
        g.key("Escape")  # Esc leaves the controls screen too
        deadline = time.time() + 200
        lost = None
        while time.time() < deadline:
            time.sleep(3.0)
            shot = g.screenshot("idle")
            # "Perdiste..." at overlay (200, -254): window x 200.., y 268..296.
            if is_orange(g.mean_colour(shot, 205, 272, 60, 20)):
                lost = shot
                break
        assert lost, "an idle round did not end with the loss text"
        g.key("q")
        g.expect_exit(0, timeout=60)


def main():
    menu_exit()
    round_pause_quit()
    idle_round_lost()


main_guard(main)

"""alunizaje when it cannot start as it should: SDL refused and no OpenGL
video mode end with one line and exit code 1; a font file cut short is
reported in one line and the game goes on without texts."""
import time

import startup
from harness import Game


def wait_changed(g, before, label, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        shot = g.screenshot(label)
        if Game.differ(before, shot):
            return shot
        time.sleep(0.2)
    raise AssertionError("the screen did not change after the key (%s)" % label)


def without_text(g):
    # A damaged font: one line, then the menu works without texts.
    g.wait_window()
    g.wait_output("cargando mapa de 358 x 358", timeout=120)
    line = startup.one_line(g, "Error loading font: ", "stdout")
    assert "draws no glyphs" in line and "goes on without texts" in line, line
    menu = None
    deadline = time.time() + 60
    while menu is None or Game.colours(menu) < 16:
        assert time.time() < deadline, "the menu was never drawn"
        menu = g.screenshot("menu")
        time.sleep(0.2)
    g.key("Up")
    wait_changed(g, menu, "menu-exit")
    g.key("Return")
    g.expect_exit(0, timeout=60)
    g.wait_output("Exited cleanly", timeout=10)
    startup.clean(g, "stdout")


# Its messages are on standard output; the copy holds only the run folder's folders.
startup.main("alunizaje", 1, "Unable to init SDL: ", "Unable to set 640x480 video: ",
             "Fuentes/vinca_stencil.ttf", 20000, without_text=without_text,
             stream="stdout", with_files=False)

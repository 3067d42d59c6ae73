"""alunizaje when it cannot start as it should: SDL refused and no OpenGL
video mode end with one line and exit code 1; a font file cut short is
reported in one line and the game goes on without texts."""
import startup
from harness import Game


def without_text(g):
    # A damaged font: one line, then the menu works without texts.
    g.wait_window()
    g.wait_output("cargando mapa de 358 x 358", timeout=120)
    line = startup.one_line(g, "Error loading font: ", "stdout")
    assert "draws no glyphs" in line and "goes on without texts" in line, line
    menu = g.wait_picture("menu", lambda shot: Game.colours(shot) >= 16, 60)
    g.key("Up")
    g.wait_change(menu, "menu-exit", 30)
    g.key("Return")
    g.expect_exit(0, timeout=60)
    g.wait_output("Exited cleanly", timeout=10)
    startup.clean(g, "stdout")


# Its messages are on standard output; the copy holds only the run folder's folders.
startup.main("alunizaje", 1, "Unable to init SDL: ", "Unable to set 640x480 video: ",
             "Fuentes/vinca_stencil.ttf", 20000, without_text=without_text,
             stream="stdout", with_files=False)

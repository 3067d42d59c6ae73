"""reflector when it cannot start as it should: SDL refused and no OpenGL
video mode end with one line and exit code 1; a font file cut short is
reported in one line and the game plays on without text."""
import startup


def without_text(g):
    # Play starts at launch: the line comes before the first frame, the
    # ship falls and crashes as ever ("Checking..."), and q ends with 0.
    g.wait_window()
    g.wait_output("Arial.ttf: ", timeout=60, stream="stderr")
    line = startup.one_line(g, "Arial.ttf: ")
    startup.clean(g)
    assert "draws no glyphs" in line and "goes on without text" in line, line
    g.wait_output("Checking...", timeout=90)
    g.assert_not_blank(g.screenshot("crashed-without-text"))
    g.key("q")
    g.expect_exit(0, timeout=60)


startup.main("reflector", 1, "Unable to init SDL: ", "Unable to set video: ",
             "Arial.ttf", 20000, without_text=without_text)

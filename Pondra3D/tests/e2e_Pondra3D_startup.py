"""Pondra3D when it cannot start as it should: SDL video refused and no
OpenGL video mode end with one line and exit code 1; a font file cut short is
reported in one line and the round is played without texts."""
import startup


def without_text(g):
    # The font is first needed by the round's display: start one, and the
    # line comes once; the round goes on (P pauses it) and Q ends the game.
    g.wait_window()
    g.wait_title(r"^Pondra 3D    -    FPS: +\d+\.\d\d$", timeout=30)
    paused = False
    for _ in range(3):
        g.key("Return")
        try:
            g.wait_output("imposible usar la fuente", timeout=10, stream="stderr")
        except AssertionError:
            continue
        after = len(g.stdout)
        g.key("p")
        try:
            g.wait_output("* Game status => paused.", timeout=10, after=after)
            paused = True
            break
        except AssertionError:
            continue
    assert paused, "no round was started and paused"
    line = startup.one_line(g, "imposible usar la fuente")
    startup.clean(g)
    assert "el juego sigue sin textos" in line, line
    g.wait_picture("round-without-texts", lambda shot: g.window_colours(shot) >= 16)
    g.key("q")
    g.expect_exit(0, timeout=60)


startup.main("Pondra3D", 1, "Video mode set failed: ", "Set video mode failed: ",
             "resources/fonts/Android Nation Bold.ttf", 40000, without_text=without_text)

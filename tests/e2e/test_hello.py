"""The harness on its own tiny program: window, drawing, keys, clicks, exit code."""
from harness import Game, main_guard


def run():
    with Game(args=["7"]) as g:
        x, y, w, h = g.wait_window()
        assert (w, h) == (320, 240), "window is %dx%d" % (w, h)
        g.wait_output("hello: ready")
        # "ready" comes before the first frame: wait for the triangle itself.
        first = g.wait_picture("triangle", lambda shot: g.window_colours(shot) >= 16)
        # The middle of the triangle is coloured, the corner is the clear colour.
        r, gr, b = g.pixel(first, 160, 130)
        assert r + gr + b > 150, "triangle not drawn: %s" % ((r, gr, b),)
        corner = g.pixel(first, 2, 2)
        assert all(abs(a - b) <= 1 for a, b in zip(corner, (13, 13, 38))), corner
        # The triangle spins: the next frames differ from the first.
        g.wait_change(first, "spun", timeout=30)
        g.click(100, 50)
        g.wait_output("click 100 50")
        g.key("a")
        g.wait_output("key a")
        # A game that does not end is reported with where its threads wait.
        try:
            g.wait_exit(0.5)
            ended = True
        except AssertionError as e:
            ended = False
            assert "did not end within 0.5 s\n  thread %d (" % g.proc.pid in str(e), e
        assert not ended, "hello ended before its q"
        g.key("q")
        g.expect_exit(7)


main_guard(run)

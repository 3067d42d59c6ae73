"""The harness on its own tiny program: window, drawing, keys, clicks, exit code."""
from harness import Game, main_guard


def run():
    with Game(args=["7"]) as g:
        x, y, w, h = g.wait_window()
        assert (w, h) == (320, 240), "window is %dx%d" % (w, h)
        g.wait_output("hello: ready")
        g.sleep(0.3)
        first = g.screenshot("triangle")
        g.assert_not_blank(first)
        # The middle of the triangle is coloured, the corner is the clear colour.
        r, gr, b = g.pixel(first, 160, 130)
        assert r + gr + b > 150, "triangle not drawn: %s" % ((r, gr, b),)
        corner = g.pixel(first, 2, 2)
        assert all(abs(a - b) <= 1 for a, b in zip(corner, (13, 13, 38))), corner
        g.sleep(0.5)
        second = g.screenshot("spun")
        assert Game.differ(first, second), "the triangle did not move"
        g.click(100, 50)
        g.wait_output("click 100 50")
        g.key("a")
        g.wait_output("key a")
        g.key("q")
        g.expect_exit(7)


main_guard(run)

"""Brandle end to end: menu, loading screen with the loader thread, the
mission with its HUD and pause menu, a free fall to the failure panel, q."""
import time

from harness import Game, main_guard


def redness(c):
    return c[0] - max(c[1], c[2])


def test():
    with Game() as g:
        g.wait_window()
        g.wait_output("Loaded texture 'Data\\MenuBackground.png'", timeout=60)
        g.wait_title(r"^\d+ FPS$", timeout=60)
        g.sleep(0.5)
        menu = g.screenshot("menu")
        g.assert_not_blank(menu)

        # "Comenzar mision": 300 from the left, 190 from the top.
        start = len(g.stdout)
        g.click(300, 190)
        loading = g.screenshot("loading")
        assert Game.differ(menu, loading), "the click changed nothing"

        # The loader thread decodes the mission's files in the order of its
        # steps: sky, module, its flame, saucer, height map, moon texture.
        steps = ["File .\\Data\\stars.PNG", "File .\\Data\\TEXTURE1.jpg", "File Data\\fire.png",
                 "File Data\\HeightMap1.png", "Loaded texture '.\\Data\\moon.dds'"]
        at = start
        for s in steps:
            at = g.wait_output(s, timeout=120, after=at)

        # The mission: sky, module and ground, the altitude read-out bottom left.
        g.sleep(1.5)
        flying = g.screenshot("flying")
        g.assert_not_blank(flying, minimum=200)
        assert Game.differ(loading, flying)
        hud = g.mean_colour(flying, 20, 440, 140, 30)
        sky = g.mean_colour(flying, 20, 10, 140, 30)
        assert hud != sky, "no altitude read-out"

        # Pause: the blue pause panel in the middle, then resume.
        g.key("p")
        g.sleep(0.6)
        paused = g.screenshot("paused")
        panel = g.mean_colour(paused, 200, 140, 240, 200)
        assert panel[2] > panel[0] + 20, "no pause panel: %s" % (panel,)
        g.key("p")
        g.sleep(0.5)

        # Display switches: wireframe on and off again.
        g.key("w")
        g.sleep(0.5)
        wire = g.screenshot("wireframe")
        g.key("w")
        g.sleep(0.5)
        solid = g.screenshot("solid")
        assert Game.differ(wire, solid)

        # No input: the module falls onto the ground and the red failure
        # panel comes up.
        deadline = time.time() + 120
        result = None
        while time.time() < deadline:
            shot = g.screenshot("falling")
            c = g.mean_colour(shot, 160, 130, 320, 100)
            if redness(c) > 60:
                result = shot
                break
            g.sleep(1.0)
        assert result is not None, "the failure panel never appeared"

        # "Volver al Menu", then a second mission from the menu.
        g.click(300, 210)
        g.sleep(1.0)
        back = g.screenshot("menu-again")
        assert redness(g.mean_colour(back, 160, 130, 320, 100)) < 30, "still on the panel"
        again = len(g.stdout)
        g.click(300, 190)
        g.wait_output("Loaded texture '.\\Data\\moon.dds'", timeout=120, after=again)
        g.sleep(1.5)
        g.assert_not_blank(g.screenshot("second-mission"), minimum=200)

        g.key("q")
        g.expect_exit(0)


def quit_while_loading():
    # q right after the click: the loader thread is joined and the program
    # ends normally.
    with Game(name="Brandle-quit") as g:
        g.wait_window()
        g.wait_output("Loaded texture 'Data\\MenuBackground.png'", timeout=60)
        g.click(300, 190)
        g.key("q", pause=0)
        g.expect_exit(0, timeout=60)


if __name__ == "__main__":
    main_guard(lambda: (test(), quit_while_loading()))

"""Brandle end to end: menu, loading screen with the loader thread, the
mission with its HUD and pause menu, wireframe, a free fall to the failure
panel, back to the menu, a second mission, q. The menu, the paused round and
the result panel sleep until input comes, and answer it at once."""

from harness import Game, main_guard


def redness(c):
    return c[0] - max(c[1], c[2])


def test():
    with Game() as g:
        g.wait_window()
        g.wait_output("Loaded texture 'Data\\MenuBackground.png'", timeout=60)
        g.wait_title(r"^\d+ FPS$", timeout=60)
        menu = g.wait_picture("menu", lambda shot: g.window_colours(shot) >= 16)
        g.assert_sleeps("the menu")

        # "Comenzar mision": 300 from the left, 190 from the top.
        start = len(g.stdout)
        g.click(300, 190)
        loading = g.wait_change(menu, "loading")

        # The loader thread decodes the mission's files in the order of its
        # steps: sky, module, its flame, saucer, height map, moon texture.
        steps = ["File .\\Data\\stars.PNG", "File .\\Data\\TEXTURE1.jpg", "File Data\\fire.png",
                 "File Data\\HeightMap1.png", "Loaded texture '.\\Data\\moon.dds'"]
        at = start
        for s in steps:
            at = g.wait_output(s, timeout=120, after=at)

        # The mission: sky, module and ground (many colours), the altitude
        # read-out bottom left.
        def mission_drawn(shot):
            if g.window_colours(shot) < 200:
                return False
            return g.mean_colour(shot, 20, 440, 140, 30) != g.mean_colour(shot, 20, 10, 140, 30)

        g.wait_picture("flying", mission_drawn)

        # Pause: the blue pause panel in the middle; the round stands still
        # and sleeps; p resumes at once.
        def paused_panel(shot):
            panel = g.mean_colour(shot, 200, 140, 240, 200)
            return panel[2] > panel[0] + 20

        g.key("p")
        g.wait_picture("paused", paused_panel, timeout=30)
        g.wait_still("paused-still", timeout=30)
        g.assert_sleeps("the paused round")
        g.key("p")
        resumed = g.wait_picture("resumed", lambda shot: not paused_panel(shot), timeout=10)

        # Display switches: wireframe shows the ground as lines over the
        # black (a darker lower half), w again fills it.
        def ground_level(shot):
            return sum(g.mean_colour(shot, 0, 280, 640, 150))

        solid_level = ground_level(resumed)
        g.key("w")
        wire = g.wait_picture("wireframe", lambda shot: ground_level(shot) < solid_level * 0.8,
                              timeout=10)
        wire_level = ground_level(wire)
        g.key("w")
        g.wait_picture("solid", lambda shot: ground_level(shot) > wire_level * 1.2, timeout=10)

        # No input: the module falls onto the ground (game time passes) and
        # the red failure panel comes up; it stands still and sleeps.
        def failure_panel(shot):
            return redness(g.mean_colour(shot, 160, 130, 320, 100)) > 60

        g.wait_picture("falling", failure_panel, timeout=120)
        g.assert_sleeps("the result panel")

        # "Volver al Menu", then a second mission from the menu.
        g.click(300, 210)
        g.wait_picture("menu-again", lambda shot: redness(g.mean_colour(shot, 160, 130, 320, 100)) < 30,
                       timeout=10)
        again = len(g.stdout)
        g.click(300, 190)
        g.wait_output("Loaded texture '.\\Data\\moon.dds'", timeout=120, after=again)
        g.wait_picture("second-mission", mission_drawn)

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

"""The README picture of Brandle: the landing module over the moon's ground
at the start of a mission, engine firing, the Earth in the sky and the
altitude read-out bottom left. The module starts from the same place in
every mission; the picture varies only with the moment it is taken."""
import os

from harness import Game, main_guard


def main():
    with Game(name="Brandle-picture") as g:
        g.wait_window()
        g.wait_output("Loaded texture 'Data\\MenuBackground.png'", timeout=60)
        menu = g.wait_picture("menu", lambda shot: g.window_colours(shot) >= 16)
        start = len(g.stdout)
        g.click(300, 190)  # "Comenzar mision"
        g.wait_change(menu, "loading")
        g.wait_output("Loaded texture '.\\Data\\moon.dds'", timeout=120, after=start)

        def mission_drawn(shot):
            # Sky, module and ground in many colours, and the read-out.
            return (g.window_colours(shot) >= 200 and
                    g.mean_colour(shot, 20, 440, 140, 30) != g.mean_colour(shot, 20, 10, 140, 30))

        g.wait_picture("mission", mission_drawn, timeout=120)
        g.key_down("space")
        try:
            # Game time for the flame to come up under the module.
            g.sleep(0.4)
            # The flame: bright orange under the module, in the middle.
            shot = g.wait_picture("picture", lambda s: g.mean_colour(s, 310, 280, 20, 30)[0] > 90,
                                  timeout=30)
        finally:
            g.key_up("space")
        g.save_picture(shot, os.environ["PICTURE_OUT"])
        g.key("q")
        g.expect_exit(0, timeout=60)


main_guard(main)

"""The README picture of mosaico: the craft at its start place, seen by the
ship camera from a little above, over the tiled moon fading into the fog,
with the display. Paused and restarted at once, so the craft, the camera
and the fighter stand where a flight begins."""
import os
import subprocess
import time

from harness import Game, main_guard


def pointer(g):
    out = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=g.env, capture_output=True, text=True,
                         check=True, timeout=30).stdout
    vals = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(vals["X"]) - g.geometry[0], int(vals["Y"]) - g.geometry[1]


def main():
    with Game() as g:
        g.wait_window()
        g.wait_output("combustible:1000\n", timeout=120)
        g.key("p")
        g.key("r")
        shown = g.wait_still("restarted")
        # Right button held, the pointer 150 pixels up: the ship camera
        # turns 15 degrees over the craft; it puts the pointer back.
        g.button_down(3)
        g.move(600, 200)
        deadline = time.time() + 30
        while pointer(g) != (600, 350):
            assert time.time() < deadline, "the camera did not take the turn"
            g.sleep(0.05)
        g.button_up(3)
        g.wait_change(shown, "turned")
        shot = g.wait_still("picture")
        g.assert_not_blank(shot)
        g.save_picture(shot, os.environ["PICTURE_OUT"])
        g.key("q")
        g.expect_exit(0, timeout=60)


main_guard(main)

"""The README's picture of Pondra3D: the first round seen from the orbit
camera (the craft over the tiled moon ground under the stars, with the
display across the top), paused as it starts."""
import os

from harness import Game, main_guard
from pondra_views import is_orbit_view, orbit_paused, start_paused_round


def picture():
    with Game() as g:
        g.wait_window()
        g.wait_picture("menu", lambda shot: g.window_colours(shot) >= 16)
        menu = g.wait_still("menu")
        start_paused_round(g, menu)
        shot = orbit_paused(g)
        assert is_orbit_view(g, shot), "the orbit camera's view did not show"
        g.save_picture(shot, os.environ["PICTURE_OUT"])
        g.key("q")
        g.expect_exit(0, timeout=30)


main_guard(picture)

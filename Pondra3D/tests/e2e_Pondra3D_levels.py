"""Pondra3D's ground on each of the three level maps is lit by the low sun
all over: the onboard view at the start of a round shows no quad left dark.

Without landing only the first level is reached, so each map is played as
the first level's, in a private copy of the run folder (the ground is drawn
the same on every level; only the game speed and the rocks differ). Each
run keeps its onboard and orbit views as artefacts."""
import os
import shutil
import tempfile

from harness import Game, main_guard
from pondra_views import orbit_paused, start_paused_round, to_menu, unlit_ground_share

MAPS = ["levelImage2.png", "terreno.png", "terrenoFinal1.png"]
FIRST_LEVEL_MAP = MAPS[0]


def run_folder_with_map(level_map):
    """A copy of the run folder whose first level is drawn on `level_map`."""
    src = os.environ["E2E_RUN_DIR"]
    dst = tempfile.mkdtemp(prefix="Pondra3D-levels-")
    shutil.copytree(os.path.join(src, "resources"), os.path.join(dst, "resources"))
    images = os.path.join(dst, "resources", "images")
    if level_map != FIRST_LEVEL_MAP:
        shutil.copy(os.path.join(images, level_map), os.path.join(images, FIRST_LEVEL_MAP))
    return dst


def look_at_level(level, level_map):
    folder = run_folder_with_map(level_map)
    try:
        with Game(program=os.environ["E2E_PROGRAM"], run_dir=folder, name="level-%d" % (level + 1)) as g:
            g.wait_window()
            g.wait_picture("menu", lambda shot: g.window_colours(shot) >= 16)
            menu = g.wait_still("menu")
            onboard = start_paused_round(g, menu)
            # The same view with the ground untextured (T prints on the
            # press and toggles on the release), then textured again.
            after = len(g.stdout)
            g.key("t")
            g.wait_output("* Game status => textures are on.\n* Game status => textures are off.\n",
                          timeout=10, after=after)
            g.wait_change(onboard, "onboard-plain")
            plain = g.wait_still("onboard-plain")
            dark = unlit_ground_share(g, onboard, plain)
            g.key("t")
            g.wait_picture("onboard-again", lambda shot: not Game.differ(onboard, shot))

            # The orbit view, for the record (unless the round ends first: the
            # end picture does not answer Q, the menu does).
            if not orbit_paused(g):
                to_menu(g, menu)
            g.key("q")
            g.expect_exit(0, timeout=30)
            return dark, onboard
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def test():
    # Every level is looked at (and its pictures kept) before judging.
    unlit = []
    for level, level_map in enumerate(MAPS):
        dark, shot = look_at_level(level, level_map)
        print("level %d (%s): %.2f %% of the ground in view unlit" % (level + 1, level_map, 100 * dark))
        if dark >= 0.002:
            unlit.append("level %d (%s): %.1f %% of the ground in view (%s)" % (level + 1, level_map, 100 * dark, shot))
    assert not unlit, "unlit ground: " + "; ".join(unlit)


main_guard(test)

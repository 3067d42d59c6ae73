"""meseta end to end: a paused round stands still and sleeps; the settings
menu over it sleeps too and takes a click on its wireframe box; the round
under no input sinks to GAME OVER, whose screen sleeps until SPACE starts a
new round; Escape ends the game with 0 and "Mapa.txt" holds the whole dump.
Then runs without the picture and with a damaged model, and with an empty
model: the game says why and plays on without a craft, in its own colours."""
import os
import shutil
import subprocess
import tempfile

from harness import Game, main_guard

# Window boxes (x, y, w, h) round the texts, from their raster positions.
COMBUSTIBLE = (16, 8, 130, 20)     # Helvetica 18 at (-0.95, 0.9), red
BARRA = (175, 8, 140, 16)          # the fuel bar's front at 100 fuel, red
AJUSTES = (224, 5, 120, 22)        # Times Roman 24 at (-0.3, 0.9), red
WIREFRAME = (224, 56, 220, 22)     # Helvetica 18 at (-0.3, 0.7), white
LUZ_DEL_SOL = (224, 200, 100, 20)  # Helvetica 18 at (-0.3, 0.1), white
GAME_OVER = (224, 100, 160, 24)    # Times Roman 24 at (-0.3, 0.5), red
GANASTE = (160, 100, 320, 24)      # Times Roman 24 at (-0.5, 0.5), white
SUELO = (0, 360, 640, 120)         # the bottom of the view: ground

RED = "r > 0.6 && g < 0.3 && b < 0.3"
WHITE = "r > 0.8 && g > 0.8 && b > 0.8"
GREEN = "g > 0.3 && g > 2 * r && g > 2 * b"


def count(g, path, box, test):
    """Pixels of a window box that pass an fx test on r, g, b (0..1)."""
    x, y, w, h = box
    gx, gy = g.geometry[0], g.geometry[1]
    r = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, gx + x, gy + y), "+repage",
                        "-fx", "(%s) ? 1 : 0" % test, "-format", "%[fx:round(mean*w*h)]", "info:"],
                       capture_output=True, text=True, check=True, timeout=60)
    return int(r.stdout.strip())


PLAY = ("play", COMBUSTIBLE, RED, 40)
LOST = ("lost", GAME_OVER, RED, 60)
WON = ("won", GANASTE, WHITE, 60)
MENU = ("menu", LUZ_DEL_SOL, WHITE, 40)


def wait_for(g, label, checks, timeout):
    """Screenshots until one of the named checks passes (the first listed
    wins); returns (name, shot)."""
    found = []

    def seen(shot):
        for name, box, test, minimum in checks:
            if count(g, shot, box, test) >= minimum:
                found.append(name)
                return True
        return False

    shot = g.wait_picture(label, seen, timeout)
    return found[-1], shot


def new_round(g, end):
    """SPACE after an end screen: waits for a play picture other than the
    end one (the new map is piled onto the last one, so the round may be
    lost again at once, drawn over it)."""
    g.key("space")
    return g.wait_picture("new-round", lambda shot: count(g, shot, COMBUSTIBLE, RED) >= 40
                          and Game.differ(end, shot), 30)


def pause(g):
    """Pauses the round and returns the still picture. The key goes at once,
    before the first picture is looked at: a round lasts a few seconds, and
    on a loaded machine a few screenshots take as long. A round can still
    end first (the craft may start just above high ground): then SPACE
    starts another, paused in the same breath."""
    g.key("p")
    for attempt in range(5):
        still = g.wait_still("paused", 30)
        name, _ = wait_for(g, "paused-screen", [LOST, WON, PLAY], 5)
        if name == "play":
            return still
        g.key("space")
        g.key("p")
    raise AssertionError("no round could be paused")


def main():
    with Game() as g:
        g.wait_window()
        # A paused round stands still and sleeps.
        pause(g)
        g.assert_sleeps("paused")

        # The menu, over the paused round (which cannot end behind it).
        g.key("m")
        _, menu = wait_for(g, "menu", [MENU], 30)
        assert count(g, menu, COMBUSTIBLE, RED) < 5, "the menu does not clear the play picture"
        assert count(g, menu, AJUSTES, RED) > 40, "no AJUSTES title"
        off = count(g, menu, WIREFRAME, WHITE)
        assert off > 40, "no wireframe line in the menu"
        g.assert_sleeps("menu")
        # Press on the wireframe box and hold until the line changes: the game
        # reads the button state with the press.
        g.move(300, 65)
        g.button_down(1)
        try:
            # "ON" is shorter than "OFF".
            shot = g.wait_picture("menu-click", lambda s: count(g, s, WIREFRAME, WHITE) < off - 10, 30)
        finally:
            g.button_up(1)
        g.move(320, 400)
        g.key("m")
        # The menu stands still until it closes; its white lines would pass
        # for "GANASTE" below, so wait for it to go first.
        g.wait_change(shot, "menu-closed", 30)
        _, play = wait_for(g, "play", [PLAY], 30)
        g.assert_not_blank(play)
        # p again: the round goes on.
        g.key("p")
        g.wait_change(play, "resumed", 30)

        # No input: the craft sinks until the ground ends the round (a level
        # landing on a plateau wins instead: then SPACE starts another round).
        for _ in range(4):
            name, end = wait_for(g, "end", [LOST, WON], 90)
            g.assert_not_blank(end)
            if name == "lost":
                break
            new_round(g, end)
        assert name == "lost", "no round was lost"
        # The end screen is drawn once and then waits for SPACE, asleep.
        end = g.wait_still("lost-still", 30)
        g.assert_sleeps("end screen")

        # SPACE starts a new round at once.
        new_round(g, end)

        g.key("Escape")
        g.expect_exit(0, timeout=30)
        assert g.stdout == "", "console output: %r" % g.stdout
        assert g.stderr == "", "console output: %r" % g.stderr[-2000:]

        with open(os.path.join(g.run_dir, "Mapa.txt")) as f:
            lines = f.read().split("\n")
        assert lines[-1] == "", "Mapa.txt does not end with a new line"
        lines = lines[:-1]
        assert len(lines) == 40001, "Mapa.txt has %d lines" % len(lines)
        assert lines[0] == " MAPA de ALTURAS! ", lines[0]
        assert lines[1].startswith("X = 0  Z = 0 Y = "), lines[1]
        assert lines[-1].startswith("X = 199  Z = 199 Y = "), lines[-1]
        assert os.path.isfile(os.path.join(g.run_dir, "debug.txt"))


def without_a_craft(name, damage, picture, messages):
    """A copy of the run folder whose model `damage` spoils (and without the
    terrain picture unless `picture`): the game says so on standard error
    and plays on without a craft, its ground, fuel bar and saucer in their
    own colours (not in the flame's green glow)."""
    src = os.environ["E2E_RUN_DIR"]
    program = os.environ["E2E_PROGRAM"]
    folder = tempfile.mkdtemp(prefix="meseta-e2e-")
    try:
        shutil.copytree(os.path.join(src, "models"), os.path.join(folder, "models"))
        work = os.path.join(folder, "juego", "bin", "release")
        os.makedirs(work)
        if picture:
            shutil.copy(os.path.join(src, "juego", "bin", "release", "superficielunar.png"), work)
        damage(os.path.join(folder, "models", "pondra2", "pondra2.3ds"))
        with Game(program=program, run_dir=work, name=name) as g:
            g.wait_window()
            wait_for(g, name, [PLAY], 60)
            # The first frame lights the bar before any material is set; the
            # frames after it draw the bar in plain red.
            _, play = wait_for(g, name + "-bar", [("bar", BARRA, RED, 1000)], 30)
            g.assert_not_blank(play)
            assert count(g, play, BARRA, GREEN) == 0, "the fuel bar is green"
            assert count(g, play, SUELO, GREEN) < 100, "the ground is green"
            g.key("Escape")
            g.expect_exit(0, timeout=30)
            err = g.stderr
            for m in messages + ["Error al cargar el fichero: pondra2.3ds\n"]:
                assert m in err, "%r not in %r" % (m, err)
            assert ": :" not in err, err
            assert g.stdout == "", g.stdout
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def cut(path):
    with open(path, "r+b") as f:
        f.truncate(1000)


def empty(path):
    open(path, "w").close()


def all_tests():
    main()
    without_a_craft("meseta-damaged", cut, False,
                    ["No se pudo cargar la textura superficielunar.png: ", "runs past the end of", "file not read"])
    without_a_craft("meseta-empty", empty, True, ["pondra2.3ds: no triangles to draw\n"])


main_guard(all_tests)

"""meseta end to end: the settings menu takes a click on its wireframe
box, the round under no input sinks to GAME OVER, SPACE starts a new
round, Escape ends the game with 0 and "Mapa.txt" holds the whole dump;
then a run without the picture and with a damaged model."""
import os
import shutil
import subprocess
import tempfile
import time

from harness import Game, main_guard

# Window boxes (x, y, w, h) round the texts, from their raster positions.
COMBUSTIBLE = (16, 8, 130, 20)     # Helvetica 18 at (-0.95, 0.9), red
AJUSTES = (224, 5, 120, 22)        # Times Roman 24 at (-0.3, 0.9), red
WIREFRAME = (224, 56, 220, 22)     # Helvetica 18 at (-0.3, 0.7), white
LUZ_DEL_SOL = (224, 200, 100, 20)  # Helvetica 18 at (-0.3, 0.1), white
GAME_OVER = (224, 100, 160, 24)    # Times Roman 24 at (-0.3, 0.5), red
GANASTE = (160, 100, 320, 24)      # Times Roman 24 at (-0.5, 0.5), white


def count(g, path, box, test):
    """Pixels of a window box that pass an fx test on r, g, b (0..1)."""
    x, y, w, h = box
    gx, gy = g.geometry[0], g.geometry[1]
    r = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, gx + x, gy + y), "+repage",
                        "-fx", "(%s) ? 1 : 0" % test, "-format", "%[fx:round(mean*w*h)]", "info:"],
                       capture_output=True, text=True, check=True, timeout=60)
    return int(r.stdout.strip())


RED = "r > 0.6 && g < 0.3 && b < 0.3"
WHITE = "r > 0.8 && g > 0.8 && b > 0.8"


def wait_for(g, label, checks, timeout):
    """Screenshots until one of the named checks passes; returns (name, shot)."""
    deadline = time.time() + timeout
    while True:
        shot = g.screenshot(label)
        for name, box, test, minimum in checks:
            if count(g, shot, box, test) >= minimum:
                return name, shot
        if g.proc.poll() is not None:
            raise AssertionError("meseta ended (code %s) waiting for %s" % (g.proc.returncode, label))
        if time.time() > deadline:
            raise AssertionError("%s not seen within %s s" % (label, timeout))
        time.sleep(0.3)


def open_menu(g):
    """Opens the settings menu. A round can end before the key is read (the
    craft may start just above high ground): then SPACE starts another
    round and the menu is asked for again at once."""
    for attempt in range(5):
        g.key("m")
        name, shot = wait_for(g, "menu", [("menu", LUZ_DEL_SOL, WHITE, 40), ("lost", GAME_OVER, RED, 60),
                                          ("won", GANASTE, WHITE, 60)], 30)
        if name == "menu":
            return shot
        g.key("space")
    raise AssertionError("the menu never opened")


def main():
    with Game() as g:
        g.wait_window()
        # The menu first: the round stands still behind it.
        menu = open_menu(g)
        assert count(g, menu, COMBUSTIBLE, RED) < 5, "the menu does not clear the play picture"
        assert count(g, menu, AJUSTES, RED) > 40, "no AJUSTES title"
        off = count(g, menu, WIREFRAME, WHITE)
        assert off > 40, "no wireframe line in the menu"
        # Press on the wireframe box and hold until the line changes: the game
        # reads the button state with the press.
        g.move(300, 65)
        time.sleep(0.2)
        g.button_down(1)
        try:
            deadline = time.time() + 30
            while True:
                shot = g.screenshot("menu-click")
                on = count(g, shot, WIREFRAME, WHITE)
                if on < off - 10:  # "ON" is shorter than "OFF"
                    break
                if time.time() > deadline:
                    raise AssertionError("the wireframe line did not change after the click")
                time.sleep(0.3)
        finally:
            g.button_up(1)
        g.move(320, 400)
        g.key("m")
        # The menu stands still until it closes; its white lines would pass
        # for "GANASTE" below, so wait for it to go first.
        g.wait_change(shot, "menu-closed", 30)
        _, play = wait_for(g, "play", [("play", COMBUSTIBLE, RED, 40), ("lost", GAME_OVER, RED, 60),
                                       ("won", GANASTE, WHITE, 60)], 30)
        g.assert_not_blank(play)

        # No input: the craft sinks until the ground ends the round (a level
        # landing on a plateau wins instead: then SPACE starts another round).
        for _ in range(4):
            name, end = wait_for(g, "end", [("lost", GAME_OVER, RED, 60), ("won", GANASTE, WHITE, 60)], 90)
            g.assert_not_blank(end)
            if name == "lost":
                break
            g.key("space")
            wait_for(g, "again", [("play", COMBUSTIBLE, RED, 40)], 30)
        assert name == "lost", "no round was lost"

        # SPACE starts a new round: a new picture (its map piled onto the
        # last one, so it may already be lost again, drawn over it).
        g.key("space")
        deadline = time.time() + 30
        while True:
            again = g.screenshot("new-round")
            if count(g, again, COMBUSTIBLE, RED) >= 40 and Game.differ(end, again):
                break
            if time.time() > deadline:
                raise AssertionError("SPACE did not start a new round")
            time.sleep(0.3)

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


def damaged_files():
    """Without its picture, and with a model cut short, the game says so on
    standard error and plays on (a grey terrain, no craft model)."""
    src = os.environ["E2E_RUN_DIR"]
    program = os.environ["E2E_PROGRAM"]
    folder = tempfile.mkdtemp(prefix="meseta-e2e-")
    try:
        shutil.copytree(os.path.join(src, "models"), os.path.join(folder, "models"))
        work = os.path.join(folder, "juego", "bin", "release")
        os.makedirs(work)
        model = os.path.join(folder, "models", "pondra2", "pondra2.3ds")
        with open(model, "r+b") as f:
            f.truncate(1000)
        with Game(program=program, run_dir=work, name="meseta-damaged") as g:
            g.wait_window()
            _, play = wait_for(g, "damaged", [("play", COMBUSTIBLE, RED, 40), ("lost", GAME_OVER, RED, 60)], 60)
            g.assert_not_blank(play)
            g.key("Escape")
            g.expect_exit(0, timeout=30)
            err = g.stderr
            assert 'No se pudo cargar la textura "superficielunar.png": ' in err, err
            assert "runs past the end of" in err and "file not read" in err, err
            assert "Error al cargar el fichero: : pondra2.3ds" in err, err
            assert g.stdout == "", g.stdout
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def all_tests():
    main()
    damaged_files()


main_guard(all_tests)

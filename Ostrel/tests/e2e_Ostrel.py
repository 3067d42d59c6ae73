"""Ostrel end to end: the menu, a round flown up and looked at from above,
three rounds that crash, Game Over, the menu again, and Exit; then the
program started from another folder, with a damaged font beside it, and
without its height picture.

The overlay texts are added to the picture in red (selected menu item, HUD,
message) or white; the test finds them by counting reddish or white pixels
in the rows where each page draws its lines. A round left alone lasts only
some seconds, so the screen is read raw (one grab, no picture file) to look
often; the pictures kept as artefacts are written from the same grabs.
"""
import os
import shutil
import subprocess
import tempfile
import time

from harness import Game, main_guard

# Window rows (from the top) of the overlay lines: a line at overlay y
# (from the bottom) with a texture of height H fills rows 800 - y - H on.
NEW_GAME = (50, 268, 100, 24)
SETTINGS = (50, 314, 100, 24)
HUD_ROWS = [(50, 18, 80, 24), (50, 64, 80, 24), (50, 110, 200, 24)]  # Nivel, Vidas, Combustible
MESSAGE_START = (50, 238, 200, 44)    # the first words of any message
MESSAGE_TAIL = (380, 238, 220, 44)    # only "Has chocado, intentalo otra vez" reaches here
MESSAGE_ONLY = (160, 238, 100, 24)    # right of the menu's words, above them: any message, no menu
GROUND = (0, 500, 1000, 300)          # the lower part of the window


class Screen:
    """One grab of the X screen as raw RGB bytes."""

    def __init__(self, g):
        r = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=g.env,
                           capture_output=True, check=True, timeout=60)
        self.data = r.stdout
        self.width = 1280
        self.origin = (g.geometry[0], g.geometry[1])

    def save(self, g, label):
        """Writes the grab as a PNG artefact; returns its path."""
        g._shots += 1
        path = "%s/%02d-%s.png" % (g.artifacts, g._shots, label)
        subprocess.run(["convert", "-size", "1280x1024", "-depth", "8", "rgb:-", path], input=self.data,
                       check=True, capture_output=True, timeout=60)
        return path

    def pixels(self, box):
        x, y, w, h = box
        ox, oy = self.origin
        for row in range(oy + y, oy + y + h):
            start = (row * self.width + ox + x) * 3
            line = self.data[start:start + w * 3]
            for i in range(0, len(line), 3):
                yield line[i], line[i + 1], line[i + 2]

    def count(self, box, test):
        return sum(1 for r, g, b in self.pixels(box) if test(r, g, b))

    def reds(self, box):
        # Red text added onto the scene saturates red and leaves green and
        # blue as the scene had them (grey ground, dark sky).
        return self.count(box, lambda r, g, b: r >= 250 and r - max(g, b) >= 40)

    def whites(self, box):
        return self.count(box, lambda r, g, b: r > 230 and g > 230 and b > 230)

    def greys(self, box):
        """Lit ground: grey, neither dark nor coloured."""
        return self.count(box, lambda r, g, b: r > 40 and abs(r - g) < 30 and abs(g - b) < 30)

    def same(self, other, box):
        return list(self.pixels(box)) == list(other.pixels(box))

    def sky_under_ground(self):
        """Columns (every second one) where black sky shows below a run of 16
        rows of ground and fills the window's bottom rows too. From an eye
        above the ground the bottom of the view is the ground round the
        rocket. From an eye inside a slope, the slope's cut edge hangs as a
        grey sheet, and looking down through the hill, whose faces are seen
        from behind and not drawn, the eye sees the sky below it. A lit
        asteroid over the sky (one the rocket crashed into stays put) gives
        ground over sky too, but with the ground below that again."""
        w, h = 1000, 800
        ox, oy = self.origin

        def at(x, y):
            i = ((oy + y) * self.width + ox + x) * 3
            return self.data[i], self.data[i + 1], self.data[i + 2]

        def sky_at_bottom(x):
            # Three rows in four of the last 16 dark: a star may be there.
            return sum(1 for y in range(h - 16, h) if max(at(x, y)) < 10) >= 12

        columns = 0
        for x in range(0, w, 2):
            run, seen = 0, False
            for y in range(h):
                r, g, b = at(x, y)
                if r > 40 and abs(r - g) < 30 and abs(g - b) < 30:
                    run += 1
                    seen = seen or run >= 16
                else:
                    run = 0
                    if seen and max(r, g, b) < 10:
                        columns += sky_at_bottom(x)
                        break
        return columns


def menu_shown(s):
    # A message's large red words also cover the "New Game" rows, and bright
    # rock under them can pass for the white "Settings".
    return s.reds(NEW_GAME) > 60 and s.whites(SETTINGS) > 30 and s.reds(SETTINGS) == 0 and s.reds(MESSAGE_ONLY) == 0


def hud_shown(s):
    return all(s.reds(row) > 40 for row in HUD_ROWS)


def message_shown(s):
    # A message line fills well over a thousand of these pixels.
    return s.reds(MESSAGE_START) > 400 and s.reds(HUD_ROWS[2]) == 0


def wait_for(g, what, test, timeout):
    """Grabs the screen until test(screen) holds; returns the grab."""
    deadline = time.time() + timeout
    while True:
        s = Screen(g)
        if test(s):
            return s
        if g.proc.poll() is not None:
            raise AssertionError("Ostrel ended (code %s) waiting for %s" % (g.proc.returncode, what))
        if time.time() > deadline:
            g.screenshot("timeout-" + what)
            raise AssertionError("%s did not appear within %s s" % (what, timeout))


def assert_eye_above_ground(g, s, what):
    """The view after a crash among the peaks shows ground and sky as seen
    from above the ground. An asteroid over the sky can stand for ground
    with sky below it for a moment, so the view is judged on up to three
    grabs, the asteroids moved on between them; the camera stands still."""
    counts = [s.sky_under_ground()]
    while counts[-1] >= 8:
        if len(counts) == 3:
            s.save(g, "sheet-" + what.replace(" ", "-"))
            raise AssertionError("%s: the camera is inside the ground (sky under ground in %s of 500 columns)"
                                 % (what, counts))
        g.sleep(0.7)  # game time for the asteroids to move on
        s = Screen(g)
        counts.append(s.sky_under_ground())


def main():
    with Game() as g:
        g.wait_window(timeout=240)  # a loaded machine can take long to start the program
        s = wait_for(g, "menu", menu_shown, 240)
        g.assert_not_blank(s.save(g, "start-view"))
        assert s.greys(GROUND) > 20000, "no lit ground in the start view"

        # The menu waits for input, asleep, and Down moves the highlight at once.
        g.assert_sleeps("the menu")
        g.key("Down")
        wait_for(g, "highlight on Settings", lambda s: s.reds(SETTINGS) > 60 and s.reds(NEW_GAME) == 0, 30)
        g.key("Up")  # moves on release
        wait_for(g, "highlight back on New Game", menu_shown, 30)

        g.key("Return")
        s = wait_for(g, "round-1", hud_shown, 60)
        g.assert_not_blank(s.save(g, "round-1"))
        assert s.reds(NEW_GAME) == 0, "the menu is still drawn in the round"

        # A paused round sleeps too.
        g.key("p")
        g.assert_sleeps("a paused round")
        g.key("p")

        # Up on the engine, then the view from above: the ground below as a
        # player searches it for a pad.
        g.key_down("space")
        try:
            # The climb takes game time: the thrust builds a tenth a frame.
            g.sleep(3)
            before = Screen(g)
            g.key("c")
            s = wait_for(g, "view from above", lambda s: not s.same(before, GROUND) and s.greys(GROUND) > 20000, 60)
            g.assert_not_blank(s.save(g, "from-above"))
        finally:
            g.key_up("space")
        g.key("c")

        for life in (1, 2):
            s = wait_for(g, "crash-%d" % life, message_shown, 120)
            s.save(g, "crash-%d" % life)
            assert s.reds(MESSAGE_TAIL) > 500, "crash %d: not the long crash message" % life
            assert_eye_above_ground(g, s, "crash %d" % life)
            g.key("Return")
            wait_for(g, "round-%d" % (life + 1), lambda s: not message_shown(s), 60)

        s = wait_for(g, "game-over", message_shown, 120)
        s.save(g, "game-over")
        assert_eye_above_ground(g, s, "game over")
        assert s.reds(MESSAGE_TAIL) < 150, "the third crash should show the short \"Game Over!\""

        g.key("Return")
        wait_for(g, "menu-again", menu_shown, 60).save(g, "menu-again")
        g.key("Down")
        g.key("Down")
        g.key("Return")
        g.expect_exit(0, timeout=60)
        assert g.stdout == "", "printed on a normal run: %r" % g.stdout
        assert g.stderr == "", "printed on a normal run: %r" % g.stderr[-2000:]


def copy_of_program(work, name, skip=()):
    """The program and its pictures in a folder of their own."""
    program = os.environ["E2E_PROGRAM"]
    src = os.path.dirname(program)
    copy = os.path.join(work, name)
    os.makedirs(os.path.join(copy, "imagenes"))
    shutil.copy(program, copy)
    for entry in os.listdir(os.path.join(src, "imagenes")):
        if entry not in skip:
            shutil.copy(os.path.join(src, "imagenes", entry), os.path.join(copy, "imagenes"))
    return copy


def elsewhere():
    """Started from another working folder by its path: the pictures are
    found beside the program. A damaged font beside it is said once and the
    system's font draws the menu. Without its height picture it ends with 1."""
    program = os.environ["E2E_PROGRAM"]
    work = tempfile.mkdtemp(prefix="ostrel-e2e-")
    try:
        with Game(program=program, run_dir=work, name="Ostrel-elsewhere") as g:
            g.wait_window(timeout=240)
            wait_for(g, "menu from another folder", menu_shown, 240).save(g, "menu-elsewhere")
            for key in ("Down", "Down", "Return"):
                g.key(key)
            g.expect_exit(0, timeout=60)

        copy = copy_of_program(work, "damaged-font")
        with open(os.path.join(os.path.dirname(program), "arial.ttf"), "rb") as f:
            font = f.read()
        with open(os.path.join(copy, "arial.ttf"), "wb") as f:
            f.write(font[:100000])  # opens, and draws no text
        with Game(program=os.path.join(copy, "Ostrel"), run_dir=work, name="Ostrel-damaged-font") as g:
            g.wait_window(timeout=240)
            wait_for(g, "menu in the system's font", menu_shown, 240).save(g, "menu-damaged-font")
            g.key("Down")
            wait_for(g, "highlight on Settings", lambda s: s.reds(SETTINGS) > 60, 30)
            for key in ("Down", "Return"):
                g.key(key)
            g.expect_exit(0, timeout=60)
            expected = "Error loading font: %s/arial.ttf: the font draws no text\n" % copy
            assert g.stdout == expected, "damaged font: %r" % g.stdout

        copy = copy_of_program(work, "no-map", skip=("mapa.png",))
        with Game(program=os.path.join(copy, "Ostrel"), run_dir=work, name="Ostrel-nomap") as g:
            g.expect_exit(1, timeout=240)
            assert g.stdout.startswith("IMG_LoadPNG_RW: "), g.stdout
            assert g.stdout.count("\n") == 1, g.stdout
    finally:
        shutil.rmtree(work, ignore_errors=True)


def all_tests():
    main()
    elsewhere()


main_guard(all_tests)

"""pantallas with a missing or broken asset: one clear line and exit code 1,
never a crash."""
import os
import shutil
import tempfile

from harness import Game, main_guard

CASES = [
    # (what to break, how, expected text on standard error)
    ("fuentes/OCR-A.TTF", "remove", "FT_New_Face failed (there is probably a problem with your font file)"),
    ("fuentes/OCR-A.TTF", "garbage", "FT_New_Face failed (there is probably a problem with your font file)"),
    ("Terreno/terreno6.bmp", "remove", "imageloader: Could not find file"),
    ("Terreno/terreno6.bmp", "truncate", "imageloader: Image file is truncated"),
    ("Modelos/untitled.obj", "remove", "mdlReadOBJ() failed: can't open data file \"Modelos/untitled.obj\"."),
    ("Modelos/untitled.obj", "no-normals", "Modelos/untitled.obj: the model has no vertex normals"),
]


def broken_copy(run_dir, path, how):
    work = tempfile.mkdtemp(prefix="pantallas-assets-")
    for entry in os.listdir(run_dir):
        src = os.path.join(run_dir, entry)
        if os.path.isdir(src):
            shutil.copytree(src, os.path.join(work, entry))
    target = os.path.join(work, path)
    if how == "remove":
        os.remove(target)
    elif how == "garbage":
        with open(target, "wb") as f:
            f.write(b"not a font at all" * 10)
    elif how == "truncate":
        with open(target, "rb") as f:
            data = f.read()
        with open(target, "wb") as f:
            f.write(data[: len(data) // 2])
    elif how == "no-normals":
        with open(target, "w") as f:
            f.write("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")
    return work


def run():
    run_dir = os.environ["E2E_RUN_DIR"]
    program = os.environ["E2E_PROGRAM"]
    for path, how, message in CASES:
        work = broken_copy(run_dir, path, how)
        try:
            with Game(program=program, run_dir=work, name="pantallas-" + how) as g:
                g.expect_exit(1, timeout=60)
                assert message in g.stderr, "%s (%s): %r" % (path, how, g.stderr[-2000:])
                assert "Sanitizer" not in g.stderr, g.stderr[-4000:]
                assert "runtime error" not in g.stderr, g.stderr[-4000:]
        finally:
            shutil.rmtree(work, ignore_errors=True)


main_guard(run)

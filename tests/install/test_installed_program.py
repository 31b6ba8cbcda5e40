#!/usr/bin/env python3
"""Installs the build into a fresh prefix with `cmake --install`, checks what was installed,
and runs the installed program from an empty folder under Xvfb: it finds its font (Init
is successful) and both demonstration graphs in its installed data folder.
argv[1] is cmake, argv[2] the build folder."""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "window"))
from viewer_session import (BLUE, FONT, GREEN, SCENE, SOURCE_ROOT, TOP_TEXT, WELCOME, WHITE,  # noqa: E402
                            check, run_as_is, started)

DATA = "share/graph-path-solver"
# Each installed file and the file it must be a copy of.
INSTALLED = {
    f"{DATA}/verdana.ttf": FONT,
    f"{DATA}/verdana.ttf.copyright": "/usr/share/doc/fonts-dejavu-core/copyright",
    f"{DATA}/GraphTest2.txt": os.path.join(SOURCE_ROOT, "data", "GraphTest2.txt"),
    f"{DATA}/Graph.txt": os.path.join(SOURCE_ROOT, "data", "Graph.txt"),
    "share/man/man1/graph-path-solver.1": os.path.join(SOURCE_ROOT, "docs", "graph-path-solver.1"),
}


def read(path):
    with open(path, "rb") as handle:
        return handle.read()


def install(cmake, build, prefix):
    result = subprocess.run([cmake, "--install", build, "--prefix", prefix],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        print(f"FAILED: cmake --install:\n{result.stdout}")
        sys.exit(1)
    found = sorted(os.path.relpath(os.path.join(folder, name), prefix)
                   for folder, _, names in os.walk(prefix) for name in names)
    expected = sorted(["bin/graph-path-solver", *INSTALLED])
    if found != expected:
        print(f"FAILED: installed {found}, expected {expected}")
        sys.exit(1)
    for installed, source in INSTALLED.items():
        if read(os.path.join(prefix, installed)) != read(source):
            print(f"FAILED: {installed} is not a copy of {source}")
            sys.exit(1)
    return os.path.join(prefix, "bin", "graph-path-solver")


def demonstrations_from_the_installed_data(binary, xvfb):
    with started(binary, xvfb, {}, font=False) as program:
        for demo in ("GraphTest2.txt", "Graph.txt"):
            window = program.wait_for_new_window()
            program.wait_for_output(f"Graph {demo} loaded successfully\n")
            shot = window.settled_screenshot()
            check(shot.count_near(GREEN, region=SCENE) > 0 and
                  shot.count_near(BLUE, region=SCENE) > 0, f"{demo}: no edges drawn")
            check(shot.count_near(WHITE, region=TOP_TEXT) > 0, f"{demo}: no overlay text")
            window.press("Escape")
            program.wait_for_window_gone(window)
        program.wait_for_output(WELCOME)
        check(program.stdout.startswith("Init() was successful\n"
                                        "Graph GraphTest2.txt loaded successfully\n"),
              f"start of output:\n{program.stdout}")
        program.send("quit")
        program.finish()


def main():
    cmake, build = sys.argv[1], os.path.abspath(sys.argv[2])
    prefix = tempfile.mkdtemp(prefix="graph-path-solver-prefix-")
    try:
        run_as_is(demonstrations_from_the_installed_data, install(cmake, build, prefix))
    finally:
        shutil.rmtree(prefix, ignore_errors=True)


if __name__ == "__main__":
    main()

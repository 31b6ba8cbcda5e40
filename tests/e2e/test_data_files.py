#!/usr/bin/env python3
"""Where the program finds its demonstration graphs: the working directory first, then the
installed data folder (../share/graph-path-solver from the program's folder), then beside
the program. Each place gets graphs of its own, so the printed graph tells which place was
used; the reports name the files by their bare names wherever they came from.
argv[1] is the program."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_case import STARTUP_WITHOUT_DEMO_FILES, headless_env  # noqa: E402

PROGRAM = None
PLACES = ("work", "share/graph-path-solver", "bin")  # in the order the program looks
DEMOS_LOADED = (
    "Init() was unsuccessful\n"
    "Graph GraphTest2.txt loaded successfully\n"
    "Could not create 600 x 600 window.\n"
    "Graph Graph.txt loaded successfully\n"
    "Could not create 600 x 600 window.\n"
)
WELCOME = "\nWelcome to the graph path solver. Enter help for commands.\n"


def vertex_line(place, demo):
    """One vertex whose coordinates name the place and the demonstration it was read from."""
    return "VERTEX2 0 %d.000000 %d.000000 0.000000\n" % (PLACES.index(place), demo)


def run(files, directories=(), through_link=False):
    """Runs a copy of the program in root/bin from root/work, with `files` (folder, demo number)
    and directories named like a demonstration file (folder, name) placed under root. Returns
    what `print`, `demo1`, `print` answer after start-up."""
    root = tempfile.mkdtemp(prefix="graph-path-solver-places-")
    try:
        for place in PLACES:
            os.makedirs(os.path.join(root, place))
        program = os.path.join(root, "bin", "graph-path-solver")
        shutil.copy2(PROGRAM, program)
        for place, demo in files:
            name = ("GraphTest2.txt", "Graph.txt")[demo - 1]
            with open(os.path.join(root, place, name), "w") as handle:
                handle.write(vertex_line(place, demo))
        for place, name in directories:
            os.mkdir(os.path.join(root, place, name))
        if through_link:
            # An installation often puts a symbolic link to the program on the PATH.
            os.symlink(program, os.path.join(root, "work", "link"))
            program = os.path.join(root, "work", "link")
        result = subprocess.run([program], cwd=os.path.join(root, "work"),
                                input=b"print\ndemo1\nprint\nquit\n", stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, env=headless_env(), timeout=60)
        assert result.returncode == 0, result.stderr
        return result.stdout.decode("latin-1")
    finally:
        shutil.rmtree(root, ignore_errors=True)


def expected(place1, place2):
    """Both demonstrations loaded from these places, then the graphs printed."""
    return (DEMOS_LOADED + WELCOME + vertex_line(place2, 2)
            + WELCOME + "Graph GraphTest2.txt loaded successfully\n"
            "Could not create 600 x 600 window.\n"
            + WELCOME + vertex_line(place1, 1) + WELCOME)


class DemonstrationFiles(unittest.TestCase):
    def test_first_place_that_holds_a_file_wins(self):
        everywhere = [(place, demo) for place in PLACES for demo in (1, 2)]
        cases = (
            ("working directory first", everywhere, (), "work", "work"),
            ("then the installed data folder", everywhere[2:], (), "share/graph-path-solver",
             "share/graph-path-solver"),
            ("then beside the program", everywhere[4:], (), "bin", "bin"),
            ("each file on its own", [("bin", 1), ("work", 2), ("share/graph-path-solver", 2)],
             (), "bin", "work"),
            ("a directory of that name is passed over",
             [("share/graph-path-solver", 1), ("bin", 1), ("bin", 2)],
             [("work", "GraphTest2.txt"), ("share/graph-path-solver", "Graph.txt")],
             "share/graph-path-solver", "bin"),
        )
        for why, files, directories, place1, place2 in cases:
            with self.subTest(why):
                self.assertEqual(run(files, directories), expected(place1, place2))

    def test_found_through_a_symbolic_link_to_the_program(self):
        self.assertEqual(run([("bin", 1), ("share/graph-path-solver", 2)], through_link=True),
                         expected("bin", "share/graph-path-solver"))

    def test_found_nowhere_is_the_usual_failed_load(self):
        self.assertTrue(run([]).startswith(STARTUP_WITHOUT_DEMO_FILES + WELCOME))


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)

#!/usr/bin/env python3
"""`check` on files that a fixed transcript cannot hold: what `save` wrote of random graphs,
and a file of /proc, which tells no size. argv[1] is the program."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_case import STARTUP_WITHOUT_DEMO_FILES, headless_env, isolated_program  # noqa: E402

PROGRAM = None
WELCOME = "\nWelcome to the graph path solver. Enter help for commands.\n"


def answers(commands):
    """What the program answers to each command line, in a fresh working directory."""
    with tempfile.TemporaryDirectory() as workdir:
        result = subprocess.run([PROGRAM], cwd=workdir, input=commands.encode(),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=headless_env(),
                                timeout=120)
    assert result.returncode == 0, result.stderr
    out = result.stdout.decode("latin-1")
    assert out.startswith(STARTUP_WITHOUT_DEMO_FILES + WELCOME), out[:300]
    return out[len(STARTUP_WITHOUT_DEMO_FILES):].split(WELCOME)[1:-1]


class SavedGraphs(unittest.TestCase):
    def test_a_saved_chain_has_no_problem(self):
        # Random coordinates, rounded to six decimals by the save, like the weights.
        checked = answers("generate 2000 0\nsave g.txt\ncheck g.txt\nquit\n")[2]
        self.assertEqual(checked, "g.txt: 2000 vertices, 1999 edges, 0 problems\n")

    def test_random_edges_give_only_loops_and_repeats_and_leave_the_graph(self):
        before, _, checked, after = answers(
            "generate 300 2000\nprint\nsave g.txt\ncheck g.txt\nprint\nquit\n")[1:]
        self.assertEqual(after, before)
        lines = checked.splitlines()
        for line in lines[:-1]:
            self.assertRegex(line, r"^g\.txt:\d+: (edge from a vertex to itself|"
                                   r"edge \d+-\d+ listed again \(first on line \d+\))$")
        self.assertEqual(lines[-1],
                         "g.txt: 300 vertices, 2299 edges, %d problems" % (len(lines) - 1))


class FilesWithoutASize(unittest.TestCase):
    def test_a_file_of_proc_is_checked_line_by_line(self):
        [checked] = answers("check /proc/self/status\nquit\n")
        lines = checked.splitlines()
        with open("/proc/self/status") as own:
            self.assertEqual(len(lines) - 1, len(own.read().splitlines()))
        for number, line in enumerate(lines[:-1], 1):
            self.assertTrue(
                line.startswith("/proc/self/status:%d: Improper data line. (" % number), line)
        self.assertTrue(re.match(r"/proc/self/status:1: Improper data line\. \(Name:\t", lines[0]))
        self.assertEqual(lines[-1], "/proc/self/status: 0 vertices, 0 edges, %d problems"
                         % (len(lines) - 1))


if __name__ == "__main__":
    with isolated_program(os.path.abspath(sys.argv.pop(1))) as PROGRAM:
        result = unittest.main(verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)

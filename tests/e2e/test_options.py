#!/usr/bin/env python3
"""The options that end the program before it starts: --help, --version, and command lines
it cannot follow. Each is checked for its exact output streams and exit status, and the
usage is checked against the README and the manual page, which must render cleanly.
argv[1] is the program."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_case import headless_env, isolated_program  # noqa: E402

SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROGRAM = None

USAGE = """\
Usage: graph-path-solver [--no-demos] [--] [FILE]
       graph-path-solver --help | --version
Finds shortest paths in a graph of points in 3-D space and shows it in a window.
Commands are read from standard input; enter help for the list.

  --no-demos  do not run the two demonstrations at start-up
  FILE        load FILE after start-up, as the command load FILE does
  --          what follows is a FILE, even when it starts with -
  --help      print this help and exit
  --version   print the version and exit
"""


def run(*arguments):
    """Runs the program in an empty folder with commands waiting on its input."""
    with tempfile.TemporaryDirectory() as workdir:
        result = subprocess.run([PROGRAM, *arguments], cwd=workdir, input=b"print\nquit\n",
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                env=headless_env(), timeout=60)
        left_behind = os.listdir(workdir)
    return result.stdout.decode(), result.stderr.decode(), result.returncode, left_behind


def project_version():
    with open(os.path.join(SOURCE_ROOT, "CMakeLists.txt")) as cmake_lists:
        return re.search(r"project\(graph_path_solver VERSION (\S+)", cmake_lists.read()).group(1)


class EndsBeforeStarting(unittest.TestCase):
    CASES = (
        # (why, arguments, stdout, stderr, exit status)
        ("help", ["--help"], USAGE, "", 0),
        ("help beside the other option", ["--no-demos", "--help"], USAGE, "", 0),
        ("an unknown option after help", ["--help", "--bad", "a", "b"], "",
         "graph-path-solver: unknown option '--bad'\n" + USAGE, 2),
        ("version from the build's project version", ["--version"],
         f"graph-path-solver {project_version()}\n", "", 0),
        ("version after the other option", ["--no-demos", "--version"],
         f"graph-path-solver {project_version()}\n", "", 0),
        ("a file beside version", ["--version", "extra"], "",
         "graph-path-solver: --version takes no FILE, but 'extra' was given\n" + USAGE, 2),
        ("a second file after version", ["--version", "a.txt", "b.txt"], "",
         "graph-path-solver: only one FILE can be given, not both 'a.txt' and 'b.txt'\n"
         + USAGE, 2),
        ("unknown option", ["--verbose"], "",
         "graph-path-solver: unknown option '--verbose'\n" + USAGE, 2),
        ("unknown option after good ones", ["--no-demos", "g.txt", "-x", "--help"], "",
         "graph-path-solver: unknown option '-x'\n" + USAGE, 2),
        ("two files", ["a.txt", "--no-demos", "b.txt"], "",
         "graph-path-solver: only one FILE can be given, not both 'a.txt' and 'b.txt'\n" + USAGE, 2),
    )

    def test_cases(self):
        for why, arguments, stdout, stderr, status in self.CASES:
            with self.subTest(why):
                # Nothing of the program's start-up shows: no Init line, no prompt, no files.
                self.assertEqual(run(*arguments), (stdout, stderr, status, []))


class DocumentedOptions(unittest.TestCase):
    """The README and the manual page describe every option that the usage lists."""

    def test_every_option_is_documented(self):
        options = re.findall(r"^  (--[a-z-]*)", USAGE, re.M)
        self.assertEqual(options, ["--no-demos", "--", "--help", "--version"])
        for document in ("README.md", "docs/graph-path-solver.1"):
            with open(os.path.join(SOURCE_ROOT, document)) as handle:
                text = handle.read().replace("\\-", "-")  # the manual page escapes its dashes
            for option in options:
                with self.subTest(document=document, option=option):
                    pattern = r"(?<![\w-])" + re.escape(option) + r"(?![\w-])"
                    self.assertTrue(re.search(pattern, text), f"{document} does not name {option}")

    def test_manual_page_renders_without_warnings(self):
        page = os.path.join(SOURCE_ROOT, "docs", "graph-path-solver.1")
        result = subprocess.run(["groff", "-man", "-Tutf8", "-ww", "-z", page],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.assertEqual((result.returncode, result.stderr), (0, ""))


if __name__ == "__main__":
    with isolated_program(os.path.abspath(sys.argv.pop(1))) as PROGRAM:
        result = unittest.main(verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)

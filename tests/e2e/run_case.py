#!/usr/bin/env python3
"""Runs the program on one .case file and compares its whole standard output.

A case file is a sequence of sections, each opened by a line that starts with "=== ":

    === args               the program's command-line arguments, one a line (none without it)
    === file NAME          a file placed in the fresh working directory before the run
    === stdin              the command lines typed at the prompt
    === stdout             the exact expected standard output
    === expect file NAME   the exact content NAME must have after the run

Section bodies are taken line by line, each line ending with "\\n". Lines before the first
section are comments. In the stdout section, the line "<<startup without demo files>>"
stands for what start-up prints in a directory that holds neither demonstration graph,
without a display.

The program runs without DISPLAY, so every window request fails in the same way each time.
It runs as a copy kept apart from the build folder, which holds the demonstration graphs
and the font beside the built program.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support"))
from program_copy import isolated_program  # noqa: E402

STARTUP_WITHOUT_DEMO_FILES = (
    "Init() was unsuccessful\n"
    "Graph GraphTest2.txt loaded unsuccessfully\n"
    "Could not create 600 x 600 window.\n"
    "Graph Graph.txt loaded unsuccessfully\n"
    "Could not create 600 x 600 window.\n"
)


def parse_case(path):
    sections = []
    current = None
    with open(path, encoding="utf-8") as case_file:
        for line in case_file:
            if line.startswith("=== "):
                current = [line[4:].rstrip("\n"), ""]
                sections.append(current)
            elif current is not None:
                current[1] += line
    return sections


def headless_env():
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return env


def run_program(binary, workdir, stdin_text, arguments=(), timeout=120):
    return subprocess.run(
        [binary, *arguments], cwd=workdir, input=stdin_text.encode("latin-1"),
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=headless_env(), timeout=timeout)


def first_difference(expected, actual):
    for index, (e, a) in enumerate(zip(expected, actual)):
        if e != a:
            return index
    return min(len(expected), len(actual))


def main():
    binary, case_path = os.path.abspath(sys.argv[1]), sys.argv[2]
    stdin_text, expected, expected_files, arguments = "", None, [], []
    with tempfile.TemporaryDirectory() as workdir:
        for header, body in parse_case(case_path):
            kind, _, name = header.partition(" ")
            if kind == "file":
                with open(os.path.join(workdir, name), "w", encoding="latin-1", newline="") as f:
                    f.write(body)
            elif kind == "args":
                arguments = body.split("\n")[:-1]
            elif kind == "stdin":
                stdin_text = body
            elif kind == "stdout":
                expected = body.replace("<<startup without demo files>>\n",
                                        STARTUP_WITHOUT_DEMO_FILES)
            elif header.startswith("expect file "):
                expected_files.append((header[len("expect file "):], body))
            else:
                sys.exit(f"{case_path}: unknown section '{header}'")
        if expected is None:
            sys.exit(f"{case_path}: no stdout section")

        with isolated_program(binary) as program:
            result = run_program(program, workdir, stdin_text, arguments)
        actual = result.stdout.decode("latin-1")
        failed = False
        if result.returncode != 0:
            print(f"exit status {result.returncode}\n--- stderr\n{result.stderr.decode('latin-1')}")
            failed = True
        if actual != expected:
            at = first_difference(expected, actual)
            print(f"standard output differs at byte {at}")
            print(f"--- expected (from there)\n{expected[at:at + 600]!r}")
            print(f"--- actual (from there)\n{actual[at:at + 600]!r}")
            failed = True
        for name, body in expected_files:
            path = os.path.join(workdir, name)
            content = open(path, encoding="latin-1", newline="").read() if os.path.exists(path) else None
            if content != body:
                print(f"file {name} differs:\n--- expected\n{body}--- actual\n{content}")
                failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

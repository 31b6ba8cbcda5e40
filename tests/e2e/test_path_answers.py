#!/usr/bin/env python3
"""`info`, `path` and `path save` on the demonstration graphs and on a generated graph,
checked against what the program printed and against the graph itself: the path line must
give the total `findpath` printed, the CSV must hold the printed path row by row with the
graph's positions and the lengths so far, and `info` must count what the file holds.
argv[1] is the program."""
import csv
import math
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
WELCOME = "\nWelcome to the graph path solver. Enter help for commands.\n"


def answers(workdir, commands):
    """The program's answer to each command, run in `workdir` without the demonstrations."""
    stdin = "".join(line + "\n" for line in commands + ["quit"])
    result = subprocess.run([PROGRAM, "--no-demos"], cwd=workdir, input=stdin.encode(),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=headless_env(),
                            timeout=120)
    assert result.returncode == 0, result.stderr[-2000:]
    return result.stdout.decode().split(WELCOME)[1:-1]


def parse_graph(text):
    """Positions as written and the forward edges of a graph file or of a `print` listing."""
    positions, edges = [], []
    for line in text.splitlines():
        fields = line.split()
        if line.startswith("VERTEX2 "):
            positions.append(tuple(fields[2:5]))
        elif line.startswith("EDGE2 "):
            edges.append((int(fields[1]), int(fields[2])))
    return positions, edges


def pieces(vertex_count, edges):
    """(count, largest) of the pieces the edges join, by a plain union-find."""
    parent = list(range(vertex_count))

    def root(v):
        while parent[v] != v:
            parent[v] = parent[parent[v]]
            v = parent[v]
        return v

    for a, b in edges:
        parent[root(a)] = root(b)
    sizes = {}
    for v in range(vertex_count):
        sizes[root(v)] = sizes.get(root(v), 0) + 1
    return len(sizes), max(sizes.values())


def distance(a, b):
    """As the program measures: differences, squares summed in x, y, z order, square root."""
    dx, dy, dz = (float(b[i]) - float(a[i]) for i in range(3))
    return math.sqrt(dx * dx + dy * dy + dz * dz)


class PathAnswers(unittest.TestCase):
    def check_session(self, workdir, first_command, start, destination, exact_positions):
        """Runs a search after `first_command` and checks every answer about its path."""
        found, line, saved, info, listing = answers(workdir, [
            first_command, f"findpath {start} {destination}", "path", "path save p.csv", "info",
            "print"])[1:]
        positions, stored = parse_graph(listing)
        forward = [e for i, e in enumerate(stored) if i < len(stored) // 2]

        route = [int(v) for v in re.search(r"\n([0-9 ->]+)\nTotal", found).group(1).split(" -> ")]
        total = re.search(r"Total distance is (\S+)\n", found).group(1)
        self.assertEqual((route[0], route[-1]), (start, destination))
        self.assertEqual(line, f"Path from {start} to {destination}: {len(route)} vertices, "
                               f"length {total}\n")
        self.assertEqual(saved, f"Saved path of {len(route)} vertices to p.csv\n")

        with open(os.path.join(workdir, "p.csv"), newline="") as f:
            rows = list(csv.reader(f))
        self.assertEqual(rows[0], ["step", "vertex", "x", "y", "z", "distance"])
        self.assertEqual(len(rows), len(route) + 1)
        length = 0.0
        for step, (vertex, row) in enumerate(zip(route, rows[1:])):
            if step > 0:
                length += distance(positions[route[step - 1]], positions[vertex])
            self.assertEqual(row[:5], [str(step), str(vertex), *positions[vertex]])
            if exact_positions:
                # The file's positions are the program's to the last bit: so are the lengths.
                self.assertEqual(row[5], "%f" % length)
            else:
                self.assertAlmostEqual(float(row[5]), length, delta=1e-5 * (step + 1))
        self.assertEqual(rows[-1][5], total)

        count, largest = pieces(len(positions), forward)
        lows = ["%f" % min(float(p[axis]) for p in positions) for axis in range(3)]
        highs = ["%f" % max(float(p[axis]) for p in positions) for axis in range(3)]
        self.assertEqual(info.splitlines()[:4], [
            f"Vertices: {len(positions)}", f"Edges: {len(forward)}",
            f"Components: {count}, the largest with {largest} vertices",
            "Bounds: x from %s to %s, y from %s to %s, z from %s to %s" % (
                lows[0], highs[0], lows[1], highs[1], lows[2], highs[2])])
        self.assertEqual(info.splitlines()[-1], line.rstrip("\n"))
        return count

    def test_demonstration_graphs(self):
        for name, start, destination in (("GraphTest2.txt", 0, 7), ("Graph.txt", 3, 200)):
            with self.subTest(name), tempfile.TemporaryDirectory() as workdir:
                with open(os.path.join(SOURCE_ROOT, "data", name)) as source:
                    text = source.read()
                with open(os.path.join(workdir, name), "w") as copy:
                    copy.write(text)
                # The file's own positions are the ones the program holds.
                positions, _ = parse_graph(text)
                self.assertEqual(len(positions), {"GraphTest2.txt": 12, "Graph.txt": 360}[name])
                self.check_session(workdir, f"load {name}", start, destination, True)

    def test_generated_graph(self):
        with tempfile.TemporaryDirectory() as workdir:
            # The chain through every vertex makes it one piece, whatever the random edges.
            count = self.check_session(workdir, "generate 3000 4000", 17, 2950, False)
            self.assertEqual(count, 1)


if __name__ == "__main__":
    with isolated_program(os.path.abspath(sys.argv.pop(1))) as PROGRAM:
        result = unittest.main(verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)

#!/usr/bin/env python3
"""Console checks that a fixed transcript cannot express: random graphs, byte-level input,
answers that depend on the machine, and output order when commands are piped in one by one.
argv[1] is the program."""
import math
import os
import re
import select
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_case import STARTUP_WITHOUT_DEMO_FILES, headless_env, isolated_program  # noqa: E402

PROGRAM = None
WELCOME = "\nWelcome to the graph path solver. Enter help for commands.\n"


def run(stdin_bytes, files=None):
    """Runs the program in a fresh directory; returns (stdout after start-up, exit status)."""
    with tempfile.TemporaryDirectory() as workdir:
        for name, content in (files or {}).items():
            with open(os.path.join(workdir, name), "wb") as f:
                f.write(content)
        result = subprocess.run([PROGRAM], cwd=workdir, input=stdin_bytes, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, env=headless_env(), timeout=120)
    out = result.stdout.decode("latin-1")
    assert out.startswith(STARTUP_WITHOUT_DEMO_FILES), out[:300]
    return out[len(STARTUP_WITHOUT_DEMO_FILES):], result.returncode


def answers(out):
    """The text printed for each command line, in order; when the input ended without
    `quit`, the last entry is the empty text after the last welcome line."""
    assert out.startswith(WELCOME), out[:200]
    return out.split(WELCOME)[1:]


class GeneratedGraphs(unittest.TestCase):
    def listing(self, vertices, edges):
        out, status = run(b"generate %d %d\nprint\nquit\n" % (vertices, edges))
        self.assertEqual(status, 0)
        generated, printed, _ = answers(out)
        self.assertEqual(generated, "")
        vertex_lines = re.findall(r"^VERTEX2 (\d+) (\S+) (\S+) (\S+)$", printed, re.M)
        edge_lines = re.findall(r"^EDGE2 (\d+) (\d+) (\S+)$", printed, re.M)
        self.assertEqual(len(printed.splitlines()), len(vertex_lines) + len(edge_lines))
        return ([(int(i), float(x), float(y), float(z)) for i, x, y, z in vertex_lines],
                [(int(a), int(b), float(w)) for a, b, w in edge_lines])

    def test_print_lists_random_edges_then_chain_then_reverses(self):
        V, E = 40, 25
        vertices, edges = self.listing(V, E)
        self.assertEqual([v[0] for v in vertices], list(range(V)))
        for _, x, y, z in vertices:
            for c in (x, y, z):
                self.assertTrue(-100.0 <= c <= 100.0)
        M = E + V - 1
        self.assertEqual(len(edges), 2 * M)
        self.assertEqual([(a, b) for a, b, _ in edges[E:M]], [(i, i + 1) for i in range(V - 1)])
        for (a, b, w), (ra, rb, rw) in zip(edges[:M], edges[M:]):
            self.assertEqual((ra, rb, rw), (b, a, w))
            _, ax, ay, az = vertices[a]
            _, bx, by, bz = vertices[b]
            # Printed coordinates are rounded to six decimals.
            self.assertAlmostEqual(w, math.dist((ax, ay, az), (bx, by, bz)), delta=2e-5)

    def test_one_vertex_gives_only_loops(self):
        vertices, edges = self.listing(1, 3)
        self.assertEqual(len(vertices), 1)
        self.assertEqual(edges, [(0, 0, 0.0)] * 6)

    def test_two_generations_differ(self):
        out, _ = run(b"generate 30 30\nprint\ngenerate 30 30\nprint\n")
        first, second = answers(out)[1], answers(out)[3]
        self.assertNotEqual(first, second)

    def test_more_than_memory_is_refused_at_once_and_graph_kept(self):
        out, status = run(b"generate 3 0\nprint\ngenerate 1000000000 0\ngenerate 100000000 2000000000\nprint\n")
        self.assertEqual(status, 0)
        _, before, refused, refused_edges, after, _ = answers(out)
        self.assertRegex(refused, r"^Cannot generate 1000000000 vertices and 0 edges: not enough memory "
                                  r"\(it needs about \d+ MiB, and \d+ MiB are available\)\. "
                                  r"The current graph is kept\.\n$")
        self.assertRegex(refused_edges, r"^Cannot generate 100000000 vertices and 2000000000 edges: "
                                        r"not enough memory \(it needs about \d+ MiB")
        self.assertEqual(before, after)


class InputBytes(unittest.TestCase):
    def test_crlf_lines_and_last_line_without_line_end(self):
        out, status = run(b"load g.txt\r\nprint\r\nsave s.txt\rx\nprint",
                          {"g.txt": b"VERTEX2 0 1 2 3\n"})
        self.assertEqual(status, 0)
        # A CR that does not stand right before the line feed stays in the line.
        self.assertEqual(answers(out), ["Graph g.txt loaded successfully\n",
                                        "VERTEX2 0 1.000000 2.000000 3.000000\n", "",
                                        "VERTEX2 0 1.000000 2.000000 3.000000\n", ""])

    def test_end_of_input_ends_like_quit(self):
        for stdin, welcome_lines in ((b"", 1), (b"help", 2), (b"\n\n", 3)):
            out, status = run(stdin)
            self.assertEqual(status, 0)
            self.assertEqual(out.count(WELCOME), welcome_lines)

    def test_nul_byte_in_a_line_is_not_a_command(self):
        out, status = run(b"quit\x00\nload g.txt\x00x\nquit\n", {"g.txt": b"VERTEX2 0 1 2 3\n"})
        self.assertEqual(status, 0)
        self.assertEqual(answers(out), ["", "Graph g.txt loaded unsuccessfully\n", ""])


class FilesWithoutASize(unittest.TestCase):
    def test_a_file_of_proc_is_read_to_its_end(self):
        # /proc/self/status tells the size 0: it is still read, each of its lines reported
        # as any file's improper lines are, and then it replaces the graph as such a file
        # does (no vertex or edge lines: no vertices are left).
        with open("/proc/self/status") as own:
            expected_lines = len(own.read().splitlines())
        out, status = run(b"load triangle.txt\nload /proc/self/status\nprint\nquit\n",
                          {"triangle.txt": b"VERTEX2 0 0 0 0\nVERTEX2 1 1 0 0\nEDGE2 0 1\n"})
        self.assertEqual(status, 0)
        loaded, proc, printed, _ = answers(out)
        self.assertEqual(loaded, "Graph triangle.txt loaded successfully\n")
        lines = proc.splitlines()
        self.assertEqual(lines[-1], "Graph /proc/self/status loaded successfully")
        improper = [line for line in lines if line.startswith("Improper data line. (")]
        self.assertTrue(improper[0].startswith("Improper data line. (Name:\t"), improper[0])
        # Both processes' status files have the same fields, one a line.
        self.assertEqual(len(improper), expected_lines)
        # Without lines of a kind, the counts are the previous graph's.
        self.assertEqual(lines[len(improper):-1], [
            "Actual number of vertices read does not match initial count. (0/2)",
            "Actual number of edges read does not match initial count. (0/1)"])
        self.assertEqual(printed, "")


class PipedOneByOne(unittest.TestCase):
    def test_each_answer_arrives_before_the_next_line_is_read(self):
        with tempfile.TemporaryDirectory() as workdir:
            process = subprocess.Popen([PROGRAM], cwd=workdir, stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, env=headless_env())
            try:
                received = b""

                def next_answer():
                    """Everything up to the next welcome line, which asks for a command."""
                    nonlocal received
                    deadline = time.monotonic() + 30
                    while WELCOME.encode() not in received:
                        ready, _, _ = select.select([process.stdout], [], [], deadline - time.monotonic())
                        self.assertTrue(ready, "no answer while the program waits: %r" % received[-300:])
                        chunk = os.read(process.stdout.fileno(), 65536)
                        self.assertTrue(chunk, "program ended early")
                        received += chunk
                    answer, _, received = received.partition(WELCOME.encode())
                    return answer

                next_answer()
                for command, expected in ((b"generate 4 0", b""), (b"print", b"EDGE2 3 2 "),
                                          (b"load nothing", b"Graph nothing loaded unsuccessfully\n")):
                    process.stdin.write(command + b"\n")
                    process.stdin.flush()
                    self.assertIn(expected, next_answer())
                    self.assertEqual(received, b"")
                process.stdin.write(b"quit\n")
                process.stdin.flush()
                self.assertEqual(process.wait(timeout=30), 0)
            finally:
                if process.poll() is None:
                    process.kill()
                process.wait()


if __name__ == "__main__":
    with isolated_program(os.path.abspath(sys.argv.pop(1))) as PROGRAM:
        result = unittest.main(verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)

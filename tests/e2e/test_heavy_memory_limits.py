#!/usr/bin/env python3
"""Running out of memory as a process under limits meets it: `load`, `check` and `generate`
of a million vertices and two million edges under address-space limits around what they need,
a file that is one line of 600 MB, searches, long lines of input, a data limit. Whatever the
limit, the program must go on and end with status 0, never hang, and whenever it refuses an
operation say "not enough memory" and keep the graph as it was.

Heavy: the files (about 700 MB) are written into a temporary folder and removed afterwards.
The sanitized build cannot run under such limits (its shadow memory alone is larger), so
this test belongs to the plain build only. argv[1] is the program."""
import os
import random
import re
import resource
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_case import headless_env  # noqa: E402

PROGRAM = None
WELCOME = b"\nWelcome to the graph path solver. Enter help for commands.\n"
MiB = 1 << 20
BIG_VERTICES, BIG_EDGES = 1000000, 2000000

SMALL = b"VERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\nVERTEX2 2 3 4 12\nVERTEX2 3 0 0 12\nEDGE2 0 1\nEDGE2 1 2\nEDGE2 2 3\n"
SMALL_LOADED = "Graph small.txt loaded successfully\n"

FIGURES = r"( \(it needs about (?P<needed>\d+) MiB, and (?P<available>\d+) MiB are available\))?"
KEPT = r"\. The current graph is kept\.\n"
SEARCH_REFUSED = ("Graph::FindShortestPath - not enough memory for the search. The previous path is "
                  "kept.\n")
COMMAND_REFUSED = "Cannot run this command: not enough memory.\n"


def write_big_graph(path):
    """1M vertex lines, then 2M edge lines between random vertices."""
    draw = random.Random(9).randrange
    with open(path, "w") as f:
        f.writelines("VERTEX2 %d %d %d %d\n" % (v, draw(1000), draw(1000), draw(1000))
                     for v in range(BIG_VERTICES))
        f.writelines("EDGE2 %d %d\n" % (draw(BIG_VERTICES), draw(BIG_VERTICES))
                     for _ in range(BIG_EDGES))


def write_one_line(path, megabytes):
    block = b"x" * MiB
    with open(path, "wb") as f:
        for _ in range(megabytes):
            f.write(block)


class Session:
    """The program under way in `workdir`, under the given (resource, MiB) limits from its
    start, asked one command at a time. A hang fails the test through the timeouts."""

    def __init__(self, workdir, limits=()):
        def set_limits():
            for kind, megabytes in limits:
                resource.setrlimit(kind, (megabytes * MiB, resource.RLIM_INFINITY))

        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen([PROGRAM, "--no-demos"], cwd=workdir,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self.errors, env=headless_env(),
                                        preexec_fn=set_limits)
        self.pending = b""
        assert self.answer() == "Init() was unsuccessful\n"

    def answer(self, timeout=120):
        """What the program printed before its next prompt."""
        while WELCOME not in self.pending:
            ready, _, _ = select.select([self.process.stdout], [], [], timeout)
            chunk = os.read(self.process.stdout.fileno(), MiB) if ready else b""
            if not chunk:
                self.process.kill()
                self.errors.seek(0)
                raise AssertionError("no prompt (status %s): %r\n%s" % (
                    self.process.wait(), self.pending[-500:], self.errors.read()[-2000:]))
            self.pending += chunk
        text, self.pending = self.pending.split(WELCOME, 1)
        return text.decode("latin-1")

    def ask(self, command):
        self.process.stdin.write(command.encode("latin-1") + b"\n")
        self.process.stdin.flush()
        return self.answer()

    def ask_long_line(self, head, megabytes):
        """Sends `head` followed by `megabytes` MiB of 'x' as one line, from a thread, so that
        a program that stopped reading cannot hold the test."""
        def send():
            try:
                self.process.stdin.write(head.encode())
                block = b"x" * MiB
                for _ in range(megabytes):
                    self.process.stdin.write(block)
                self.process.stdin.write(b"\n")
                self.process.stdin.flush()
            except BrokenPipeError:
                pass

        sender = threading.Thread(target=send, daemon=True)
        sender.start()
        text = self.answer()
        sender.join(timeout=60)
        assert not sender.is_alive()
        return text

    def address_space(self):
        with open("/proc/%d/status" % self.process.pid) as status:
            for line in status:
                if line.startswith("VmSize:"):
                    return int(line.split()[1]) * 1024
        raise AssertionError("no VmSize")

    def limit_address_space(self, limit=resource.RLIM_INFINITY):
        resource.prlimit(self.process.pid, resource.RLIMIT_AS, (limit, resource.RLIM_INFINITY))

    def close(self):
        """Quits; returns the exit status."""
        self.process.stdin.write(b"quit\n")
        self.process.stdin.close()
        rest = self.process.stdout.read()
        status = self.process.wait(timeout=60)
        self.errors.seek(0)
        assert status == 0, (status, rest[-500:], self.errors.read()[-2000:])
        self.process.stdout.close()
        self.errors.close()
        return status


def built_with_sanitizers(program):
    with open(program, "rb") as f:
        return b"__asan_init" in f.read()


def machine_available_mib():
    with open("/proc/meminfo") as meminfo:
        for line in meminfo:
            if line.startswith("MemAvailable:"):
                return int(line.split()[1]) // 1024
    return 0


class MemoryLimits(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The limits, not the machine, must be what runs short.
        if machine_available_mib() < 2048:
            raise unittest.SkipTest("needs 2 GiB of memory available")
        cls.dir = tempfile.mkdtemp(prefix="graph-memory-")
        write_big_graph(os.path.join(cls.dir, "big.txt"))
        with open(os.path.join(cls.dir, "small.txt"), "wb") as f:
            f.write(SMALL)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def open_with_small_graph(self, limits=()):
        """A session with small.txt loaded; with its listing and a search's answer."""
        session = Session(self.dir, limits)
        self.assertEqual(session.ask("load small.txt"), SMALL_LOADED)
        return session, session.ask("print"), session.ask("findpath 0 3")

    def assertKept(self, session, listing, search):
        self.assertEqual(session.ask("print"), listing)
        self.assertEqual(session.ask("findpath 0 3"), search)

    def build_under_limits(self, command, built_answer, refusal, limits_mib):
        """Runs `command` over the small graph under each address-space limit; returns what
        each answered, checking the small graph kept after every refusal and the new graph
        searchable after every build."""
        answers = {}
        for megabytes in limits_mib:
            with self.subTest(command=command, limit_mib=megabytes):
                session, listing, search = self.open_with_small_graph(
                    [(resource.RLIMIT_AS, megabytes)])
                answer = session.ask(command)
                answers[megabytes] = answer
                if answer == built_answer:
                    # Under a tight limit the search may find no room of its own; it says so.
                    report = session.ask("findpath 0 999999")
                    if report != SEARCH_REFUSED:
                        self.assertPathReport(report, 0, 999999)
                else:
                    self.assertRegex(answer, refusal)
                    self.assertKept(session, listing, search)
                session.close()
        return answers

    def assertPathReport(self, report, start, destination):
        """A whole report of a path found from `start` to `destination`."""
        self.assertTrue(report.startswith(
            "\nPrinting path backwards from destination vertex %d to starting vertex %d\n%d <- "
            % (destination, start, destination)), report[:200])
        self.assertRegex(report[-200:], r" -> %d\nTotal distance is \d+\.\d{6}\n$" % destination)

    def assertRefusedAtOnce(self, answer, refusal, limit_mib):
        """Refused by the capacity check, before building: the figures are given."""
        figures = re.match(refusal, answer)
        self.assertTrue(figures and figures.group("needed"), answer)
        self.assertLessEqual(int(figures.group("available")), limit_mib)
        self.assertGreater(int(figures.group("needed")), int(figures.group("available")))

    def test_generate_under_address_space_limits(self):
        refusal = (r"^Cannot generate 1000000 vertices and 2000000 edges: not enough memory"
                   + FIGURES + KEPT + "$")
        answers = self.build_under_limits("generate 1000000 2000000", "", refusal,
                                          [120, 260, 280, 300, 320, 340, 380, 480])
        # Far too little is seen before anything is built; room enough is used.
        self.assertRefusedAtOnce(answers[260], refusal, 260)
        self.assertEqual(answers[480], "")

    def test_load_under_address_space_limits(self):
        refusal = (r"^Cannot load big\.txt: not enough memory" + FIGURES + KEPT
                   + r"Graph big\.txt loaded unsuccessfully\n$")
        answers = self.build_under_limits("load big.txt", "Graph big.txt loaded successfully\n",
                                          refusal, [120, 260, 280, 300, 320, 340, 400])
        self.assertRefusedAtOnce(answers[260], refusal, 260)
        self.assertEqual(answers[400], "Graph big.txt loaded successfully\n")

    def test_check_under_address_space_limits(self):
        # The whole check, or the problems of the lines before memory ran short and the
        # refusal; the graph stays as it was either way.
        checked = r"^(big\.txt:\d+: .*\n)*big\.txt: 1000000 vertices, 2000000 edges, \d+ problems\n$"
        refusal = (r"^(big\.txt:\d+: .*\n)*big\.txt: cannot be checked: not enough memory"
                   + FIGURES + r"\.\n$")
        answers = {}
        for megabytes in [120, 160, 170, 180, 220, 300]:
            with self.subTest(limit_mib=megabytes):
                session, listing, search = self.open_with_small_graph(
                    [(resource.RLIMIT_AS, megabytes)])
                answers[megabytes] = session.ask("check big.txt")
                self.assertRegex(answers[megabytes], "(%s)|(%s)" % (checked, refusal))
                self.assertKept(session, listing, search)
                session.close()
        refused = re.match(refusal, answers[120])
        self.assertTrue(refused and refused.group("needed"), answers[120])
        self.assertRegex(answers[300], checked)

    def test_data_limit_counts_too(self):
        session, listing, search = self.open_with_small_graph([(resource.RLIMIT_DATA, 200)])
        for command, refusal in (
                ("generate 1000000 2000000",
                 r"^Cannot generate 1000000 vertices and 2000000 edges: not enough memory"
                 + FIGURES + KEPT + "$"),
                ("load big.txt", r"^Cannot load big\.txt: not enough memory" + FIGURES + KEPT
                 + r"Graph big\.txt loaded unsuccessfully\n$")):
            self.assertRefusedAtOnce(session.ask(command), refusal, 200)
            self.assertKept(session, listing, search)
        session.close()

    def test_file_of_one_line_too_long_to_hold(self):
        write_one_line(os.path.join(self.dir, "one-line.txt"), 600)
        try:
            session, listing, search = self.open_with_small_graph([(resource.RLIMIT_AS, 400)])
            self.assertEqual(session.ask("load one-line.txt"),
                             "Cannot load one-line.txt: not enough memory. The current graph is "
                             "kept.\nGraph one-line.txt loaded unsuccessfully\n")
            self.assertEqual(session.ask("check one-line.txt"),
                             "one-line.txt: cannot be checked: not enough memory.\n")
            self.assertKept(session, listing, search)
            session.close()
        finally:
            os.unlink(os.path.join(self.dir, "one-line.txt"))

    def test_search_without_room_keeps_nothing_of_itself(self):
        reference = Session(self.dir)
        self.assertEqual(reference.ask("load big.txt"), "Graph big.txt loaded successfully\n")
        expected = reference.ask("findpath 0 999999")
        reference.close()

        # Limited from the start, as a user's shell would, then held to what it has.
        session = Session(self.dir, [(resource.RLIMIT_AS, 4096)])
        self.assertEqual(session.ask("load big.txt"), "Graph big.txt loaded successfully\n")
        # Settling every vertex fills the frontier: its queue must grow.
        session.limit_address_space(session.address_space() + MiB)
        self.assertEqual(session.ask("findpath 0 0"), SEARCH_REFUSED)
        session.limit_address_space()
        self.assertEqual(session.ask("findpath 0 999999"), expected)

        # Along a chain the queue stays small, but the path of a million vertices must be held.
        self.assertEqual(session.ask("generate 1000000 0"), "")
        session.limit_address_space(session.address_space() + MiB)
        self.assertEqual(session.ask("findpath 0 999999"), SEARCH_REFUSED)
        session.limit_address_space()
        report = session.ask("findpath 0 999999")
        self.assertPathReport(report, 0, 999999)
        self.assertIn("\n0 -> 1 -> 2 -> 3 -> ", report)
        session.close()

    def test_lines_of_input_too_long_to_hold(self):
        session, listing, search = self.open_with_small_graph([(resource.RLIMIT_AS, 400)])
        # One is read whole but cannot be copied; the other cannot even be read whole.
        for megabytes in (150, 600):
            with self.subTest(line_mib=megabytes):
                self.assertEqual(session.ask_long_line("print", megabytes), COMMAND_REFUSED)
                self.assertKept(session, listing, search)
        session.close()


if __name__ == "__main__":
    program = os.path.abspath(sys.argv.pop(1))
    if built_with_sanitizers(program):
        print("skipped: the sanitizers cannot run under address-space limits")
        sys.exit(0)
    PROGRAM = program
    result = unittest.main(verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)

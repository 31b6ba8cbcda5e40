#!/usr/bin/env python3
"""A graph file that changes while it is loaded or checked: truncated, replaced by rename or
rewritten in place, while it is counted or while it is read. The load must be refused with
the old graph kept, not give a graph of neither the old file nor the new, and the check must
be refused rather than report the problems of neither. A file that only grows is read as it
was counted. The program is stopped (SIGSTOP) in the pass wanted, found by
the bytes it has read (/proc/PID/io), the file changed, and the program continued.
argv[1] is the program."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_case import headless_env, isolated_program  # noqa: E402

PROGRAM = None
WELCOME = b"\nWelcome to the graph path solver. Enter help for commands.\n"
SMALL = b"VERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\nEDGE2 0 1\n"
SMALL_LISTING = (b"VERTEX2 0 0.000000 0.000000 0.000000\nVERTEX2 1 3.000000 4.000000 0.000000\n"
                 b"EDGE2 0 1 5.000000\nEDGE2 1 0 5.000000\n")
REFUSED = b"Cannot load big.txt: it changed while it was read. The current graph is kept.\n" \
          b"Graph big.txt loaded unsuccessfully\n"
CHECK_REFUSED = b"big.txt: cannot be checked: it changed while it was read.\n"


def bytes_read(pid):
    with open("/proc/%d/io" % pid) as io:
        for line in io:
            if line.startswith("rchar:"):
                return int(line.split()[1])
    raise AssertionError("no rchar in /proc/%d/io" % pid)


def stopped(pid):
    with open("/proc/%d/stat" % pid) as stat:
        return stat.read().rsplit(")", 1)[1].split()[0] == "T"


class MissedMoment(Exception):
    """The program ran past the moment a test wanted to stop it at: the machine, not the
    program, decides that, so the test tries again."""


class Session:
    """The program in `workdir`, its answers read one command at a time."""

    def __init__(self, workdir):
        self.process = subprocess.Popen([PROGRAM, "--no-demos"], cwd=workdir,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, env=headless_env())
        self.pending = b""
        self.answer()  # the start-up lines

    def send(self, line):
        self.process.stdin.write(line + b"\n")
        self.process.stdin.flush()

    def answer(self):
        """Everything printed up to the next prompt."""
        while WELCOME not in self.pending:
            chunk = os.read(self.process.stdout.fileno(), 1 << 20)
            if not chunk:
                raise AssertionError("the program ended: %r" % self.pending[-300:])
            self.pending += chunk
        answer, self.pending = self.pending.split(WELCOME, 1)
        return answer

    def stop_between(self, low, high, deadline=60):
        """Lets the program run until it has read between `low` and `high` bytes, and leaves
        it stopped there: in long steps while it is far from `low`, judged by the rate it
        reads at, and in steps of a millisecond near it."""
        pid = self.process.pid
        end = time.monotonic() + deadline
        rate = 0.0
        while time.monotonic() < end:
            os.kill(pid, signal.SIGSTOP)
            while not stopped(pid):
                time.sleep(0.0002)
            done = bytes_read(pid)
            if done >= low:
                if done > high:
                    raise MissedMoment("the program ran past the moment wanted: %d bytes" % done)
                return
            step = 0.0005
            if rate > 0:
                step = min(0.02, max(step, 0.25 * (low - done) / rate))
            began = time.monotonic()
            os.kill(pid, signal.SIGCONT)
            time.sleep(step)
            os.kill(pid, signal.SIGSTOP)
            while not stopped(pid):
                time.sleep(0.0002)
            rate = (bytes_read(pid) - done) / (time.monotonic() - began)
        raise AssertionError("the program never got that far")

    def finish(self):
        self.send(b"quit")
        self.process.stdin.close()
        self.process.stdout.read()
        self.process.stdout.close()
        return self.process.wait(timeout=60)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.process.stdin.close()
        self.process.stdout.close()


def truncate(path):
    os.truncate(path, os.path.getsize(path) // 2)


def replace(path):
    with open(path + ".new", "wb") as new:
        new.write(SMALL * 1000)
    os.rename(path + ".new", path)


def rewrite(path):
    # The same size, one byte changed, as an editor writing in place would leave it.
    with open(path, "r+b") as f:
        f.seek(os.path.getsize(path) // 3)
        f.write(b"#")


def grow(path):
    with open(path, "ab") as f:
        f.write(b"VERTEX2 0 0 0 0\n" * 1000)


class ChangingFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.big = os.path.join(cls.dir.name, "generated.txt")
        cls.saved = os.path.join(cls.dir.name, "saved.txt")
        result = subprocess.run([PROGRAM, "--no-demos"], cwd=cls.dir.name,
                                # Saved once loaded: a file that a load and a save give back.
                                input=b"generate 200000 800000\nsave first.txt\n"
                                      b"load first.txt\nsave generated.txt\nquit\n",
                                stdout=subprocess.DEVNULL, env=headless_env(), timeout=120)
        assert result.returncode == 0 and os.path.getsize(cls.big) > 20_000_000

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def load_while(self, change, low, high, then=b"print", command=b"load big.txt", attempts=5):
        """Loads big.txt over a small graph (or runs another `command` on it), changes it once
        the program has read between `low` and `high` times the file's size; returns the
        command's answer and the answer to the command `then`."""
        for _ in range(attempts - 1):
            try:
                return self.load_once(change, low, high, then, command)
            except MissedMoment:
                pass
        return self.load_once(change, low, high, then, command)

    def load_once(self, change, low, high, then, command):
        with tempfile.TemporaryDirectory() as workdir:
            big = os.path.join(workdir, "big.txt")
            shutil.copyfile(self.big, big)
            with open(os.path.join(workdir, "small.txt"), "wb") as f:
                f.write(SMALL)
            size = os.path.getsize(big)
            session = Session(workdir)
            try:
                session.send(b"load small.txt")
                self.assertEqual(session.answer(), b"Graph small.txt loaded successfully\n")
                start = bytes_read(session.process.pid)
                session.send(command)
                session.stop_between(start + int(low * size), start + int(high * size))
                change(big)
                os.kill(session.process.pid, signal.SIGCONT)
                loaded = session.answer()
                session.send(then)
                answered = session.answer()
                self.assertEqual(session.finish(), 0)
                if os.path.exists(os.path.join(workdir, "saved.txt")):
                    shutil.copyfile(os.path.join(workdir, "saved.txt"), self.saved)
                return loaded, answered
            finally:
                session.kill()

    # The first pass reads the file once, the second once more: the moments to change it
    # at, in times the file's size read.
    COUNTING, READING = (0.15, 0.85), (1.15, 1.85)
    CHANGES = [
        ("truncated while counted", truncate, COUNTING),
        ("truncated while read", truncate, READING),
        ("replaced while counted", replace, COUNTING),
        ("replaced while read", replace, READING),
        ("rewritten in place while read", rewrite, READING),
    ]

    def test_a_changed_file_is_refused_and_the_graph_kept(self):
        for name, change, moment in self.CHANGES:
            with self.subTest(name):
                loaded, printed = self.load_while(change, *moment)
                # A line cut short may be reported before the refusal.
                self.assertTrue(loaded.endswith(REFUSED), loaded[-400:])
                self.assertEqual(printed, SMALL_LISTING)

    def test_a_check_of_a_changed_file_is_refused(self):
        # A check reads the file as a load does, in the same two passes.
        for name, change, moment in self.CHANGES:
            with self.subTest(name):
                checked, printed = self.load_while(change, *moment, command=b"check big.txt")
                self.assertEqual(checked, CHECK_REFUSED)
                self.assertEqual(printed, SMALL_LISTING)

    def test_a_file_that_only_grew_is_checked_as_counted(self):
        with tempfile.TemporaryDirectory() as workdir:
            shutil.copyfile(self.big, os.path.join(workdir, "big.txt"))
            session = Session(workdir)
            try:
                session.send(b"check big.txt")
                expected = session.answer()
                self.assertEqual(session.finish(), 0)
            finally:
                session.kill()
        self.assertRegex(expected, rb"big\.txt: 200000 vertices, 999999 edges, \d+ problems\n$")
        checked, _ = self.load_while(grow, *self.READING, command=b"check big.txt")
        self.assertEqual(checked, expected)

    def test_a_file_that_only_grew_is_read_as_counted(self):
        # The graph saved again is the file as it was: `save` wrote it in the first place.
        loaded, saved = self.load_while(grow, *self.READING, then=b"save saved.txt")
        self.assertEqual(loaded, b"Graph big.txt loaded successfully\n")
        self.assertEqual(saved, b"")
        with open(self.saved, "rb") as again, open(self.big, "rb") as original:
            self.assertTrue(again.read() == original.read(), "the graph loaded is not the file")


if __name__ == "__main__":
    with isolated_program(os.path.abspath(sys.argv.pop(1))) as PROGRAM:
        result = unittest.main(verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)

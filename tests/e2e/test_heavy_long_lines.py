#!/usr/bin/env python3
"""Lines of hundreds of megabytes in a graph file. The buffer that holds such a line grows
only within the memory the program can still take, control-group limits included: in a
group whose limit the line does not fit, the load is refused, where the kernel would
otherwise end the program. An improper line is echoed without copies of it: the program
holds little more than the line itself. argv[1] is the program."""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_case import STARTUP_WITHOUT_DEMO_FILES, headless_env, isolated_program  # noqa: E402

PROGRAM = None
WELCOME = b"\nWelcome to the graph path solver. Enter help for commands.\n"
MIB = 1 << 20
SMALL = b"VERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\nEDGE2 0 1\n"


def write_long_line_file(path, line_bytes):
    """A vertex line, an improper line of `line_bytes` bytes, and an edge line."""
    with open(path, "wb") as f:
        f.write(b"VERTEX2 0 1 2 3\nVERTEX2 1 4 5 6\nVERTEX2 ")
        block = b"x" * MIB
        for _ in range(line_bytes // MIB):
            f.write(block)
        f.write(b"\nEDGE2 0 1\n")


def mounts():
    with open("/proc/self/mountinfo") as info:
        for line in info:
            before, after = line.split(" - ", 1)
            fields, (kind, _, options) = before.split(), after.split()[:3]
            yield kind, fields[3], fields[4].replace("\\040", " "), options.split(",")


def own_group(hierarchy):
    """The path of this process's group in cgroup v2 (hierarchy "0") or in v1's memory."""
    with open("/proc/self/cgroup") as groups:
        for line in groups:
            number, controllers, path = line.rstrip("\n").split(":", 2)
            if (hierarchy == "0" and number == "0" and not controllers) or \
               (hierarchy == "memory" and "memory" in controllers.split(",")):
                return path
    return None


class MemoryGroup:
    """A control group of this process's own, with a memory limit, for one program run:
    cgroup v1's memory controller where it is mounted, else cgroup v2 with its memory
    controller. None when neither can be made here."""

    @staticmethod
    def make(limit):
        for kind, root, point, options in mounts():
            if kind == "cgroup" and "memory" in options:
                files = ("memory.limit_in_bytes", "cgroup.procs")
                group = own_group("memory")
            elif kind == "cgroup2":
                files = ("memory.max", "cgroup.procs")
                group = own_group("0")
            else:
                continue
            if group is None:
                continue
            below = group[len(root):] if root != "/" and group.startswith(root) else group
            parent = point + below.rstrip("/")
            if not os.path.isdir(parent):
                parent = point
            folder = os.path.join(parent, "graph-test-%d" % os.getpid())
            try:
                os.mkdir(folder)
            except OSError:
                continue
            try:
                with open(os.path.join(folder, files[0]), "w") as f:
                    f.write(str(limit))
                return MemoryGroup(folder, files[1])
            except OSError:
                os.rmdir(folder)
        return None

    def __init__(self, folder, procs):
        self.folder = folder
        self.procs = os.path.join(folder, procs)

    def join(self):
        """For preexec_fn: the child enters the group before it runs the program."""
        with open(self.procs, "w") as f:
            f.write(str(os.getpid()))

    def remove(self):
        os.rmdir(self.folder)


def run(workdir, commands, output, preexec_fn=None):
    """Runs the program on `commands` with its standard output to the file `output`;
    returns its exit status (negative: the signal that ended it) and its peak resident
    memory in bytes."""
    with open(output, "wb") as out:
        process = subprocess.Popen([PROGRAM], cwd=workdir, stdin=subprocess.PIPE, stdout=out,
                                   stderr=subprocess.DEVNULL, env=headless_env(),
                                   preexec_fn=preexec_fn)
        process.stdin.write(b"".join(command + b"\n" for command in commands + [b"quit"]))
        process.stdin.close()
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
    return process.returncode, usage.ru_maxrss * 1024


class LongLines(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.workdir = self.dir.name
        with open(os.path.join(self.workdir, "small.txt"), "wb") as f:
            f.write(SMALL)

    def tearDown(self):
        self.dir.cleanup()

    def test_a_line_beyond_the_groups_limit_is_refused(self):
        group = MemoryGroup.make(300 * MIB)
        if group is None:
            self.skipTest("no control group with a memory limit can be made here")
        output = os.path.join(self.workdir, "out.txt")
        try:
            write_long_line_file(os.path.join(self.workdir, "long.txt"), 600 * MIB)
            status, _ = run(self.workdir, [b"load small.txt", b"load long.txt", b"print"],
                            output, preexec_fn=group.join)
        finally:
            group.remove()
        with open(output, "rb") as f:
            out = f.read()
        # Killed by the kernel, the program would end by SIGKILL with its answers cut short.
        self.assertEqual(status, 0)
        answers = out[len(STARTUP_WITHOUT_DEMO_FILES):].split(WELCOME)[1:]
        self.assertEqual(answers[1], b"Cannot load long.txt: not enough memory. The current "
                                     b"graph is kept.\nGraph long.txt loaded unsuccessfully\n")
        self.assertEqual(answers[2], b"VERTEX2 0 0.000000 0.000000 0.000000\n"
                                     b"VERTEX2 1 3.000000 4.000000 0.000000\n"
                                     b"EDGE2 0 1 5.000000\nEDGE2 1 0 5.000000\n")

    def test_an_improper_line_is_echoed_without_copies(self):
        line = 200 * MIB
        write_long_line_file(os.path.join(self.workdir, "long.txt"), line)
        output = os.path.join(self.workdir, "out.txt")
        status, peak = run(self.workdir, [b"load long.txt"], output)
        self.assertEqual(status, 0)
        # The buffer holds the line, and while it grows its last two sizes; each copy of
        # the line for its echo would add a whole line again.
        self.assertLess(peak, 2 * line, "peak resident memory %d MiB" % (peak // MIB))
        with open(output, "rb") as out:
            text = out.read()
        expected = (b"Improper VERTEX2 (VERTEX2 " + b"x" * line + b")\n"
                    b"Actual number of vertices read does not match initial count. (2/3)\n"
                    b"Graph long.txt loaded successfully\n")
        start = text.index(b"Improper VERTEX2 (")
        self.assertTrue(text[start:].startswith(expected), text[start:start + 100])


if __name__ == "__main__":
    with isolated_program(os.path.abspath(sys.argv.pop(1))) as PROGRAM:
        result = unittest.main(verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)

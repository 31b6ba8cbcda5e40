#!/usr/bin/env python3
"""The prompt on a pseudo-terminal: lines are edited with the arrows, Home, End and the kill
keys, Up walks back through the commands typed, in this run and in earlier ones, and the
history file stays bounded. A history that cannot be read or written is said once on
standard error and the prompt goes on. From a pipe the same lines give the same bytes as
ever, and no history is written. argv[1] is the program."""
import fcntl
import os
import pty
import resource
import select
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_case import headless_env, isolated_program  # noqa: E402
from test_save_faults import as_another_user  # noqa: E402

PROGRAM = None
WELCOME = b"Welcome to the graph path solver. Enter help for commands."
EMPTY_INFO = b"Vertices: 0"
UP, LEFT, HOME, END, KILL_LINE = b"\x1b[A", b"\x1b[D", b"\x1b[H", b"\x1b[F", b"\x15"
HEADER = "_HiStOrY_V2_\n"


def limit_file_size():
    """No file may grow past 10 bytes: not even the history's header line fits."""
    resource.setrlimit(resource.RLIMIT_FSIZE, (10, resource.RLIM_INFINITY))


class Terminal:
    """The program on a pseudo-terminal of 80 columns, started with --no-demos."""

    def __init__(self, env, preexec_fn=None):
        self.controller, terminal = pty.openpty()
        fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        self.process = subprocess.Popen([PROGRAM, "--no-demos"], stdin=terminal, stdout=terminal,
                                        stderr=subprocess.PIPE, env=env, start_new_session=True,
                                        preexec_fn=preexec_fn)
        os.close(terminal)
        self.output = b""
        self.prompts = 0
        self.wait_for_prompt()

    def read_until(self, predicate, timeout=20):
        deadline = time.monotonic() + timeout
        while not predicate(self.output):
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("no answer; the terminal shows %r" % self.output[-400:])
            if select.select([self.controller], [], [], left)[0]:
                try:
                    chunk = os.read(self.controller, 65536)
                except OSError:  # EIO: the program has gone
                    chunk = b""
                if not chunk:
                    raise AssertionError("the program ended; it showed %r" % self.output[-400:])
                self.output += chunk

    def wait_for_prompt(self):
        self.prompts += 1
        self.read_until(lambda out: out.count(WELCOME) >= self.prompts)

    def type_line(self, *keys):
        """Types the keys one after another, then Enter, and waits for the next prompt."""
        for key in keys:
            os.write(self.controller, key)
            time.sleep(0.05)  # each key is read on its own, as a person types
        os.write(self.controller, b"\r")
        self.wait_for_prompt()

    def quit(self):
        os.write(self.controller, b"quit\r")
        errors = self.process.stderr.read().decode()
        self.process.stderr.close()
        status = self.process.wait(timeout=20)
        os.close(self.controller)
        return status, errors


class LineEditing(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.home = self.dir.name
        self.env = headless_env()
        self.env.update(HOME=self.home, TERM="xterm")
        self.env.pop("XDG_STATE_HOME", None)
        self.history = os.path.join(self.home, ".local", "state", "graph-path-solver", "history")

    def tearDown(self):
        self.dir.cleanup()

    def history_lines(self):
        with open(self.history) as f:
            text = f.read()
        self.assertTrue(text.startswith(HEADER))
        # libedit writes a blank as \040, as strvis(3) does.
        return text[len(HEADER):].replace("\\040", " ").splitlines()

    def test_up_recalls_a_command_in_this_run_and_the_next(self):
        terminal = Terminal(self.env)
        terminal.type_line(b"info")
        terminal.type_line(UP)  # the same `info` again
        self.assertEqual(terminal.output.count(EMPTY_INFO), 2)
        self.assertEqual(terminal.quit(), (0, ""))
        # `info` entered twice in a row is kept once.
        self.assertEqual(self.history_lines(), ["info", "quit"])

        terminal = Terminal(self.env)
        terminal.type_line(UP, UP)  # past `quit` to the `info` of the earlier run
        self.assertEqual(terminal.output.count(EMPTY_INFO), 1)
        self.assertEqual(terminal.quit(), (0, ""))

    def test_editing_keys(self):
        terminal = Terminal(self.env)
        cases = [
            # (why, keys)
            ("a letter put in with the cursor moved left", [b"ifo", LEFT, LEFT, b"n"]),
            ("Home and End", [b"nf", HOME, b"i", END, b"o"]),
            ("the line killed before the cursor", [b"quit", KILL_LINE, b"info"]),
        ]
        for count, (why, keys) in enumerate(cases, 1):
            terminal.type_line(*keys)
            self.assertEqual(terminal.output.count(EMPTY_INFO), count, why)
        self.assertEqual(terminal.quit(), (0, ""))
        self.assertEqual(self.history_lines(), ["info", "quit"])

    def test_history_stays_bounded(self):
        os.makedirs(os.path.dirname(self.history))
        with open(self.history, "w") as f:
            f.write(HEADER + "".join("generate %d 1\n" % n for n in range(1, 1500)))
        terminal = Terminal(self.env)
        terminal.type_line(UP)  # the last command of the file
        self.assertEqual(terminal.quit(), (0, ""))
        lines = self.history_lines()
        self.assertEqual(len(lines), 1000)
        self.assertEqual(lines[-2:], ["generate 1499 1", "quit"])

    def test_history_that_cannot_be_kept_is_said_once(self):
        regular_file = os.path.join(self.home, "file")
        with open(regular_file, "w") as f:
            f.write("not a folder\n")
        folder_in_its_place = os.path.join(self.home, "state")
        os.makedirs(os.path.join(folder_in_its_place, "graph-path-solver", "history"))
        written = os.path.join(self.home, "written")
        read_only = os.path.join(self.home, "read-only")
        os.makedirs(os.path.join(read_only, "graph-path-solver"))
        for folder in (self.home, read_only, os.path.join(read_only, "graph-path-solver")):
            os.chmod(folder, 0o555)
        # Root may write anywhere: the program runs as another user then.
        become = None
        if os.geteuid() == 0:
            become = as_another_user
            os.chmod(os.path.dirname(os.path.dirname(PROGRAM)), 0o755)
        cases = [
            # (why, environment changes, limit, what standard error says after the name)
            ("no home", {"HOME": None}, None,
             "neither XDG_STATE_HOME nor HOME names a folder."),
            ("a relative state folder and no home", {"HOME": None, "XDG_STATE_HOME": "state"},
             None, "neither XDG_STATE_HOME nor HOME names a folder."),
            ("a file where the folder would be", {"XDG_STATE_HOME": regular_file}, None,
             "cannot read %s/graph-path-solver/history: Not a directory." % regular_file),
            ("a file-size limit below the history's first line", {"XDG_STATE_HOME": written},
             limit_file_size, "cannot write %s/graph-path-solver/history: File too large. "
             "No file was made." % written),
            ("a folder that the user may not write", {"XDG_STATE_HOME": read_only},
             become, "cannot write %s/graph-path-solver/history: Permission denied. "
             "Nothing was written." % read_only),
            ("a folder in the history's place", {"XDG_STATE_HOME": folder_in_its_place}, None,
             "cannot read %s/graph-path-solver/history: Not a regular file."
             % folder_in_its_place),
        ]
        for why, changes, limit, said in cases:
            with self.subTest(why):
                env = dict(self.env)
                for name, value in changes.items():
                    if value is None:
                        env.pop(name, None)
                    else:
                        env[name] = value
                terminal = Terminal(env, limit)
                terminal.type_line(b"info")
                terminal.type_line(UP)  # this run's history still works
                self.assertEqual(terminal.output.count(EMPTY_INFO), 2)
                self.assertEqual(
                    terminal.quit(),
                    (0, "graph-path-solver: the history of commands is not kept: %s\n" % said))
        self.assertFalse(os.path.exists(os.path.join(self.home, ".local")))
        self.assertEqual(os.listdir(os.path.join(written, "graph-path-solver")), [])

    def test_piped_lines_give_the_same_bytes_and_no_history(self):
        result = subprocess.run([PROGRAM, "--no-demos"], input=b"info\ninfo\nquit\n",
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=self.env,
                                timeout=30)
        info = (b"Vertices: 0\nEdges: 0\nComponents: none\n"
                b"Bounds: none, the graph has no vertices\nMemory: 0.0 KiB (0 bytes)\n"
                b"Viewer: directed, each edge drawn once from its start to its end\nNo path\n")
        welcome = b"\n" + WELCOME + b"\n"
        self.assertEqual(result.stdout,
                         b"Init() was unsuccessful\n" + welcome + info + welcome + info + welcome)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(os.listdir(self.home), [])


if __name__ == "__main__":
    with isolated_program(os.path.abspath(sys.argv.pop(1))) as PROGRAM:
        result = unittest.main(verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)

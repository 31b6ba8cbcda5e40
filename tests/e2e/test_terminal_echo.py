#!/usr/bin/env python3
"""Improper lines of a graph file are echoed in messages. On a terminal their control
bytes must show in caret notation, so that a file cannot retitle or clear the user's
terminal; to a pipe the bytes must arrive exactly as they are. argv[1] is the program."""
import os
import pty
import subprocess
import sys
import tempfile
import tty
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_case import STARTUP_WITHOUT_DEMO_FILES, headless_env, isolated_program  # noqa: E402

PROGRAM = None
WELCOME = b"\nWelcome to the graph path solver. Enter help for commands.\n"
HOSTILE = (b"\x1b]0;owned\x07\n"            # set the terminal's title
           b"VERTEX2 \x1b[2J\x1b[H\n"        # clear the screen
           b"EDGE2 \x07x\x7f\x01\x1f\t1\n"   # bell, delete, the lowest and highest controls
           b"\x00VERTEX2 \x1bc\n"            # reset the terminal, behind a NUL byte
           b"VERTEX2 0 1 2 3\n")
COUNTS = (b"Actual number of vertices read does not match initial count. (1/2)\n"
          b"Actual number of edges read does not match initial count. (0/1)\n"
          b"Graph hostile.txt loaded successfully\n")
COMMANDS = b"load hostile.txt\nquit\n"


def run(stdout_is_terminal):
    """The program's whole output after start-up, with standard output on a pipe or on
    a pseudo-terminal in raw mode (so that the terminal adds no CR of its own)."""
    with tempfile.TemporaryDirectory() as workdir:
        with open(os.path.join(workdir, "hostile.txt"), "wb") as f:
            f.write(HOSTILE)
        if not stdout_is_terminal:
            result = subprocess.run([PROGRAM], cwd=workdir, input=COMMANDS, stdout=subprocess.PIPE,
                                    env=headless_env(), timeout=30)
            assert result.returncode == 0, result.returncode
            out = result.stdout
        else:
            controller, terminal = pty.openpty()
            tty.setraw(terminal)
            process = subprocess.Popen([PROGRAM], cwd=workdir, stdin=subprocess.PIPE,
                                       stdout=terminal, env=headless_env())
            os.close(terminal)
            process.stdin.write(COMMANDS)
            process.stdin.close()
            out = b""
            while True:
                try:
                    chunk = os.read(controller, 65536)
                except OSError:  # EIO: the program closed the terminal's last other end
                    break
                if not chunk:
                    break
                out += chunk
            os.close(controller)
            assert process.wait(timeout=30) == 0
    startup = STARTUP_WITHOUT_DEMO_FILES.encode()
    assert out.startswith(startup), out[:300]
    return out[len(startup):]


class TerminalEcho(unittest.TestCase):
    def test_terminal_sees_control_bytes_in_caret_notation(self):
        self.assertEqual(run(stdout_is_terminal=True),
                         WELCOME + b"Improper data line. (^[]0;owned^G)\n"
                         b"Improper VERTEX2 (VERTEX2 ^[[2J^[[H)\n"
                         b"Improper EDGE2 (EDGE2 ^Gx^?^A^_\t1)\n"
                         b"Improper data line. (^@VERTEX2 ^[c)\n"
                         + COUNTS + WELCOME)

    def test_pipe_gets_the_bytes_as_they_are(self):
        # As before: the message carries the line's bytes up to a NUL byte.
        self.assertEqual(run(stdout_is_terminal=False),
                         WELCOME + b"Improper data line. (\x1b]0;owned\x07)\n"
                         b"Improper VERTEX2 (VERTEX2 \x1b[2J\x1b[H)\n"
                         b"Improper EDGE2 (EDGE2 \x07x\x7f\x01\x1f\t1)\n"
                         b"Improper data line. ()\n"
                         + COUNTS + WELCOME)


if __name__ == "__main__":
    with isolated_program(os.path.abspath(sys.argv.pop(1))) as PROGRAM:
        result = unittest.main(verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)

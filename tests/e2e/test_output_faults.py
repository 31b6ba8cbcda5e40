#!/usr/bin/env python3
"""Standard output that cannot be written: a full device, or a pipe whose reader has gone.
The program must say so once on standard error and end with status 1; with SIGPIPE at its
default, a closed pipe ends it as it ends any Unix tool. Output that can be written gives
status 0 and nothing on standard error. argv[1] is the program."""
import os
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_case import headless_env, isolated_program  # noqa: E402

PROGRAM = None
SESSION = "generate 1000 2000\nprint\nprint\nquit\n"
WITHOUT_QUIT = "generate 1000 2000\nprint\n"


def cannot_write(cause):
    return "graph-path-solver: cannot write to standard output: %s\n" % cause


def ignore_pipe_signal():
    signal.signal(signal.SIGPIPE, signal.SIG_IGN)


def run(arguments, stdin, stdout, preexec_fn=None):
    """Runs the program with `stdout` as its standard output; gives its status and what it
    wrote on standard error."""
    with tempfile.TemporaryDirectory() as workdir:
        result = subprocess.run([PROGRAM, *arguments], cwd=workdir, input=stdin.encode(),
                                stdout=stdout, stderr=subprocess.PIPE, env=headless_env(),
                                timeout=60, preexec_fn=preexec_fn)
    return result.returncode, result.stderr.decode()


def closed_pipe():
    """The writing end of a pipe whose reader has gone."""
    reader, writer = os.pipe()
    os.close(reader)
    return writer


def full_device():
    return os.open("/dev/full", os.O_WRONLY)


class OutputFaults(unittest.TestCase):
    def test_output_that_cannot_be_written_is_reported_once(self):
        cases = [
            # (why, arguments, stdin, standard output, set-up in the child, cause)
            ("print to a full device", ["--no-demos"], SESSION, full_device, None,
             "No space left on device"),
            ("the input ends without quit", ["--no-demos"], WITHOUT_QUIT, full_device, None,
             "No space left on device"),
            ("a closed pipe, SIGPIPE ignored", ["--no-demos"], SESSION, closed_pipe,
             ignore_pipe_signal, "Broken pipe"),
            ("the start-up lines alone", [], "quit\n", full_device, None,
             "No space left on device"),
            ("--help to a full device", ["--help"], "", full_device, None,
             "No space left on device"),
            ("--version to a closed pipe", ["--version"], "", closed_pipe, ignore_pipe_signal,
             "Broken pipe"),
        ]
        for why, arguments, stdin, make_output, preexec_fn, cause in cases:
            output = make_output()
            try:
                status, errors = run(arguments, stdin, output, preexec_fn)
            finally:
                os.close(output)
            self.assertEqual((status, errors), (1, cannot_write(cause)), why)

    def test_a_closed_pipe_ends_the_program_by_sigpipe(self):
        output = closed_pipe()
        try:
            status, errors = run(["--no-demos"], SESSION, output)
        finally:
            os.close(output)
        self.assertEqual((status, errors), (-signal.SIGPIPE, ""))

    def test_output_that_is_written_gives_status_0(self):
        for arguments, stdin in ((["--no-demos"], SESSION), (["--help"], ""), ([], "quit\n")):
            with tempfile.TemporaryFile() as output:
                status, errors = run(arguments, stdin, output)
                output.seek(0)
                written = output.read()
            self.assertEqual((status, errors), (0, ""), arguments)
            self.assertGreater(len(written), 0, arguments)


if __name__ == "__main__":
    with isolated_program(os.path.abspath(sys.argv.pop(1))) as PROGRAM:
        result = unittest.main(verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)

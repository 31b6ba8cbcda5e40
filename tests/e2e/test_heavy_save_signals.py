#!/usr/bin/env python3
"""A save interrupted while it writes: by SIGINT, SIGTERM or SIGHUP, which must end the
program by that signal and leave the folder exactly as it was; and by its folder renamed
meanwhile, which must not keep the save from ending whole in the moved folder.

The graph (a million vertices, four million edges) takes seconds to save, long enough to
catch the program in the middle: the test watches /proc/PID/fd until the program holds its
new file in the target's folder, stops it there with SIGSTOP, does its deed, and lets it go
on with SIGCONT. The program runs twice over: as it is, when it writes an unnamed file
(O_TMPFILE); and with its /proc/self/fd hidden, in a mount namespace of its own, when it
cannot link an unnamed file into a folder and must fall back to a file under a temporary
name. argv[1] is the program."""
import filecmp
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_case import headless_env, isolated_program  # noqa: E402

PROGRAM = None
GENERATE = "generate 1000000 4000000"
OLD = b"VERTEX2 0 1 2 3\n"
# The second save, which nothing interrupts, is the measure of the first.
SAVE_TWICE = [GENERATE, "save folder/g.txt", "save copy.txt", "quit"]
ENDING_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)
DEADLINE = 120  # seconds; only a broken program comes near it
TEMPORARY_PREFIX = ".graph-save-"

# How the program is started: as it is, or with an empty folder over its /proc/self/fd in a
# mount namespace of its own (the PID stays the program's through both exec calls); then it
# cannot link an unnamed file into a folder, and names its new file from the start.
UNNAMED = "unnamed"
NAMED = "named"
HIDE_FDS = 'mount -t tmpfs none "/proc/$$/fd" && exec "$0" "$@"'


def command(naming):
    if naming == UNNAMED:
        return [PROGRAM, "--no-demos"]
    return ["unshare", "--mount", "--propagation", "private", "--", "sh", "-c", HIDE_FDS,
            PROGRAM, "--no-demos"]


def can_hide_fds():
    try:
        return subprocess.run(["unshare", "--mount", "--propagation", "private", "--", "sh",
                               "-c", HIDE_FDS, "true"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0
    except OSError:
        return False


def start(naming, workdir, commands, ignored=()):
    """Starts the program in `workdir` on `commands`; its output goes to files there."""
    def signals_as_given():
        for number in ENDING_SIGNALS:
            signal.signal(number, signal.SIG_IGN if number in ignored else signal.SIG_DFL)

    stdin = "".join(line + "\n" for line in commands)
    outputs = [open(os.path.join(workdir, name), "w+b") for name in ("stdout", "stderr")]
    process = subprocess.Popen(command(naming), cwd=workdir, stdin=subprocess.PIPE,
                               stdout=outputs[0], stderr=outputs[1], env=headless_env(),
                               preexec_fn=signals_as_given)
    process.stdin.write(stdin.encode())
    process.stdin.close()
    return process, outputs


def stop(process, outputs):
    """Ends what a failed test left running."""
    if process.poll() is None:
        process.kill()
        process.wait()
    for output in outputs:
        output.close()


def new_file_held(pid, folder, naming):
    """The name /proc shows for the new file the program holds open in `folder`, of the kind
    `naming` says, or None. (Where the program cannot link an unnamed file, it holds one for
    a moment before it makes a named one: that one does not count.)"""
    try:
        descriptors = os.listdir("/proc/%d/fd" % pid)
    except FileNotFoundError:
        return None
    for fd in descriptors:
        try:
            link = os.readlink("/proc/%d/fd/%s" % (pid, fd))
        except OSError:
            continue
        if os.path.dirname(link) != folder:
            continue
        if naming == UNNAMED and link.endswith(" (deleted)"):
            return link
        if naming == NAMED and os.path.basename(link).startswith(TEMPORARY_PREFIX):
            return link
    return None


def state(pid):
    with open("/proc/%d/stat" % pid) as f:
        return f.read().rsplit(")", 1)[1].split()[0]


class InterruptedSaves(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.workdir = self.dir.name
        self.folder = os.path.join(self.workdir, "folder")
        os.mkdir(self.folder)
        with open(os.path.join(self.folder, "g.txt"), "wb") as f:
            f.write(OLD)

    def tearDown(self):
        self.dir.cleanup()

    def namings(self):
        namings = [UNNAMED]
        if can_hide_fds():
            namings.append(NAMED)
        else:
            print("\nskipped: the named temporary file, which needs a mount namespace (root)",
                  file=sys.stderr)
        return namings

    def reset(self):
        for name in os.listdir(self.workdir):
            if name != "folder":
                os.remove(os.path.join(self.workdir, name))
        for name in os.listdir(self.folder):
            os.remove(os.path.join(self.folder, name))
        with open(os.path.join(self.folder, "g.txt"), "wb") as f:
            f.write(OLD)

    def stop_in_save(self, process, naming):
        """Waits until the program holds its new file in the folder, and stops it there."""
        deadline = time.monotonic() + DEADLINE
        while True:
            self.assertIsNone(process.poll(), "the program ended before its save was seen")
            self.assertLess(time.monotonic(), deadline, "no save seen")
            if new_file_held(process.pid, self.folder, naming) is None:
                continue
            os.kill(process.pid, signal.SIGSTOP)
            while state(process.pid) != "T":
                self.assertLess(time.monotonic(), deadline, "the program does not stop")
            held = new_file_held(process.pid, self.folder, naming)
            if held is not None:
                break
            os.kill(process.pid, signal.SIGCONT)  # it let go of the file meanwhile
        names = sorted(os.listdir(self.folder))
        if naming == UNNAMED:
            self.assertEqual(names, ["g.txt"], "the new file has no name yet")
        else:
            self.assertEqual(names, sorted(["g.txt", os.path.basename(held)]))

    def start(self, naming, commands, ignored=()):
        process, outputs = start(naming, self.workdir, commands, ignored)
        self.addCleanup(stop, process, outputs)
        return process, outputs

    def finish(self, process, outputs):
        status = process.wait(timeout=DEADLINE)
        texts = []
        for output in outputs:
            output.seek(0)
            texts.append(output.read().decode())
        return status, texts[0], texts[1]

    def assertFolderAsItWas(self, why):
        self.assertEqual(os.listdir(self.folder), ["g.txt"], why)
        with open(os.path.join(self.folder, "g.txt"), "rb") as f:
            self.assertEqual(f.read(), OLD, why)

    def test_an_ending_signal_leaves_the_folder_as_it_was(self):
        for naming in self.namings():
            for number in ENDING_SIGNALS:
                why = "%s, %s" % (naming, signal.Signals(number).name)
                self.reset()
                process, outputs = self.start(naming, [GENERATE, "save folder/g.txt", "quit"])
                self.stop_in_save(process, naming)
                os.kill(process.pid, number)
                os.kill(process.pid, signal.SIGCONT)
                status, _, _ = self.finish(process, outputs)
                self.assertEqual(status, -number, why)
                self.assertFolderAsItWas(why)

    def test_an_ignored_signal_stays_ignored(self):
        process, outputs = self.start(UNNAMED, SAVE_TWICE, ignored=(signal.SIGTERM,))
        self.stop_in_save(process, UNNAMED)
        os.kill(process.pid, signal.SIGTERM)
        os.kill(process.pid, signal.SIGCONT)
        status, stdout, stderr = self.finish(process, outputs)
        self.assertEqual((status, stderr), (0, ""))
        self.assertNotIn("Failed", stdout)
        self.assertEqual(os.listdir(self.folder), ["g.txt"])
        self.assertTrue(filecmp.cmp(os.path.join(self.folder, "g.txt"),
                                    os.path.join(self.workdir, "copy.txt"), shallow=False))

    def test_a_folder_renamed_during_the_save_gets_the_file(self):
        moved = os.path.join(self.workdir, "moved")
        for naming in self.namings():
            if os.path.exists(moved):
                os.rename(moved, self.folder)
            self.reset()
            process, outputs = self.start(naming, SAVE_TWICE)
            self.stop_in_save(process, naming)
            os.rename(self.folder, moved)
            os.kill(process.pid, signal.SIGCONT)
            status, stdout, stderr = self.finish(process, outputs)
            self.assertEqual((status, stderr), (0, ""), naming)
            self.assertNotIn("Failed", stdout, naming)
            self.assertFalse(os.path.exists(self.folder), naming)
            self.assertEqual(os.listdir(moved), ["g.txt"], naming)
            self.assertTrue(filecmp.cmp(os.path.join(moved, "g.txt"),
                                        os.path.join(self.workdir, "copy.txt"), shallow=False),
                            naming)


if __name__ == "__main__":
    with isolated_program(os.path.abspath(sys.argv.pop(1))) as PROGRAM:
        result = unittest.main(verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)

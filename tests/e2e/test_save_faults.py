#!/usr/bin/env python3
"""`save` under the faults a user's machine throws: a file-size limit, a full disk, a FIFO
with or without a reader, symbolic links, permissions. The old file must survive every
failed save, nothing may hang, and no temporary file may stay behind. argv[1] is the program."""
import os
import resource
import select
import stat
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_case import STARTUP_WITHOUT_DEMO_FILES, headless_env, isolated_program  # noqa: E402

PROGRAM = None
WELCOME = "\nWelcome to the graph path solver. Enter help for commands.\n"
GRAPH = b"VERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\nVERTEX2 2 3 4 12\nEDGE2 0 1\nEDGE2 1 2\n"
SAVED = (b"VERTEX2 0 0.000000 0.000000 0.000000\nVERTEX2 1 3.000000 4.000000 0.000000\n"
         b"VERTEX2 2 3.000000 4.000000 12.000000\nEDGE2 0 1 5.000000\nEDGE2 1 2 12.000000\n")
OLD = b"the previous content of the file\n"


def run(workdir, commands, preexec_fn=None, timeout=20):
    """Runs the program in `workdir` on `commands` (after loading g.txt); returns the answer
    to each command and the lines on standard error. A hang fails the test through the
    timeout."""
    with open(os.path.join(workdir, "g.txt"), "wb") as f:
        f.write(GRAPH)
    stdin = "".join(line + "\n" for line in ["load g.txt"] + commands + ["quit"])
    result = subprocess.run([PROGRAM], cwd=workdir, input=stdin.encode("latin-1"),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=headless_env(),
                            timeout=timeout, preexec_fn=preexec_fn)
    assert result.returncode == 0, (result.returncode, result.stderr[-2000:])
    out = result.stdout.decode("latin-1")
    assert out.startswith(STARTUP_WITHOUT_DEMO_FILES + WELCOME), out[:400]
    loaded, *rest = out[len(STARTUP_WITHOUT_DEMO_FILES + WELCOME):].split(WELCOME)
    assert loaded == "Graph g.txt loaded successfully\n", loaded
    return rest[:-1], result.stderr.decode("latin-1").splitlines()  # rest[-1] answers `quit`


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, content):
    with open(path, "wb") as f:
        f.write(content)


def limit_file_size():
    """No file may grow past 100 bytes; the saved form of g.txt is longer."""
    resource.setrlimit(resource.RLIMIT_FSIZE, (100, resource.RLIM_INFINITY))


def cannot_open(name):
    return "Failed to open %s for writing.\nWriting to cout :\n%s" % (name, SAVED.decode())


def cause(name, text):
    """The line on standard error beside "Failed to open NAME for writing." """
    return "graph-path-solver: cannot write %s: %s" % (name, text)


def failed_to_write(name, text, left):
    return "Failed to write %s: %s. %s\n" % (name, text, left)


KEPT = "The old file is kept."
NO_FILE = "No file was made."
IN_PLACE = "What was written there is incomplete."


# Names that cannot be saved to, and what standard error says of each. The graph goes to
# standard output, under the message the program has always printed.
CANNOT_OPEN = [
    # (why, name typed, name as the messages show it, cause)
    ("a folder", "folder", "folder", "Is a directory"),
    ("a folder named with a final slash", "folder/", "folder/", "Is a directory"),
    ("a file named with a final slash", "g.txt/", "g.txt/", "Not a directory"),
    ("a new name with a final slash", "new.txt/", "new.txt/", "Is a directory"),
    ("a file taken for a folder", "g.txt/out.txt", "g.txt/out.txt", "Not a directory"),
    ("a missing folder", "missing/out.txt", "missing/out.txt", "No such file or directory"),
    ("an empty name", "", "", "No such file or directory"),
    ("a loop of links", "loop", "loop", "Too many levels of symbolic links"),
    ("a name too long", "n" * 300, "n" * 300, "File name too long"),
    ("a null character, where C strings end", "cut\0off", "cut",
     "The name holds a null character"),
]


def as_another_user():
    """Drops root, to which every folder is writable, for a user to whom it is not."""
    os.setgroups([])
    os.setgid(65534)
    os.setuid(65534)


class InWorkFolder(unittest.TestCase):
    """Each test in a folder of its own, removed after it."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.workdir = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def path(self, name):
        return os.path.join(self.workdir, name)


class SaveFaults(InWorkFolder):

    def assertNoTemporaryFiles(self, expected_names, folder=None):
        expected = expected_names + ([] if folder else ["g.txt"])
        self.assertEqual(sorted(os.listdir(folder or self.workdir)), sorted(expected))

    def test_file_size_limit_keeps_the_old_file(self):
        write(self.path("out.txt"), OLD)
        answers, errors = run(self.workdir, ["save out.txt"], preexec_fn=limit_file_size)
        self.assertEqual(answers, [failed_to_write("out.txt", "File too large", KEPT)])
        self.assertEqual(errors, [])
        self.assertEqual(read(self.path("out.txt")), OLD)
        self.assertNoTemporaryFiles(["out.txt"])

    def test_file_size_limit_leaves_no_new_file_and_smaller_saves_pass(self):
        write(self.path("small.txt"), b"VERTEX2 0 1 2 3\n")
        answers, errors = run(self.workdir,
                              ["save new.txt", "load small.txt", "save small-out.txt"],
                              preexec_fn=limit_file_size)
        self.assertEqual(answers[0], failed_to_write("new.txt", "File too large", NO_FILE))
        self.assertEqual(answers[2], "")
        self.assertEqual(errors, [])
        self.assertEqual(read(self.path("small-out.txt")),
                         b"VERTEX2 0 1.000000 2.000000 3.000000\n")
        self.assertNoTemporaryFiles(["small.txt", "small-out.txt"])

    def test_fifo_without_reader_fails_to_open_at_once(self):
        os.mkfifo(self.path("fifo"))
        answers, errors = run(self.workdir, ["save fifo", "save fifo"], timeout=10)
        self.assertEqual(answers, [cannot_open("fifo")] * 2)
        self.assertEqual(errors, [cause("fifo", "No such device or address")] * 2)
        self.assertTrue(stat.S_ISFIFO(os.lstat(self.path("fifo")).st_mode))
        self.assertNoTemporaryFiles(["fifo"])

    def test_fifo_with_reader_gets_the_graph(self):
        os.mkfifo(self.path("fifo"))
        reader = os.open(self.path("fifo"), os.O_RDONLY | os.O_NONBLOCK)
        try:
            answers, errors = run(self.workdir, ["save fifo"], timeout=10)
            self.assertEqual(answers, [""])
            self.assertEqual(errors, [])
            self.assertEqual(os.read(reader, 65536), SAVED)
        finally:
            os.close(reader)
        self.assertTrue(stat.S_ISFIFO(os.lstat(self.path("fifo")).st_mode))

    def test_fifo_whose_reader_goes_away_is_an_incomplete_write(self):
        # A graph larger than the pipe's buffer: the program is still writing when the
        # reader closes its end, which would end the program with SIGPIPE.
        os.mkfifo(self.path("fifo"))
        reader = os.open(self.path("fifo"), os.O_RDONLY | os.O_NONBLOCK)
        closed = threading.Event()

        def read_a_little_then_close():
            select.select([reader], [], [], 10)
            os.read(reader, 100)
            os.close(reader)
            closed.set()

        thread = threading.Thread(target=read_a_little_then_close)
        thread.start()
        try:
            answers, errors = run(self.workdir, ["generate 5000 5000", "save fifo", "print"],
                                  timeout=30)
        finally:
            thread.join()
        self.assertTrue(closed.is_set())
        self.assertEqual(answers[1], failed_to_write("fifo", "Broken pipe", IN_PLACE))
        self.assertTrue(answers[2].startswith("VERTEX2 0 "))
        self.assertEqual(errors, [])

    def test_devices_behave_as_before(self):
        answers, errors = run(self.workdir, ["save /dev/null", "save /dev/full"])
        self.assertEqual(answers, ["", failed_to_write("/dev/full", "No space left on device",
                                                       IN_PLACE)])
        self.assertEqual(errors, [])

    def test_targets_that_cannot_be_opened_get_the_graph_on_standard_output(self):
        os.mkdir(self.path("folder"))
        os.symlink("loop", self.path("loop"))
        answers, errors = run(self.workdir, ["save " + typed for _, typed, _, _ in CANNOT_OPEN])
        for (why, _, shown, text), answer, error in zip(CANNOT_OPEN, answers, errors):
            self.assertEqual(answer, cannot_open(shown), why)
            self.assertEqual(error, cause(shown, text), why)
        self.assertEqual((len(answers), len(errors)), (len(CANNOT_OPEN), len(CANNOT_OPEN)))
        self.assertNoTemporaryFiles(["folder", "loop"])
        self.assertEqual(os.listdir(self.path("folder")), [])

    def test_read_only_folder_is_left_alone(self):
        # Even a file the user may write is not replaced where its folder is read-only:
        # written in place, it could be left half written.
        os.mkdir(self.path("ro"))
        write(self.path("ro/kept.txt"), OLD)
        os.chmod(self.path("ro/kept.txt"), 0o666)
        os.chmod(self.path("ro"), 0o555)
        become = None
        if os.geteuid() == 0:
            become = as_another_user
            for folder in (self.workdir, os.path.dirname(os.path.dirname(PROGRAM))):
                os.chmod(folder, 0o755)
        try:
            answers, errors = run(self.workdir, ["save ro/kept.txt", "save ro/new.txt"],
                                  preexec_fn=become)
        finally:
            os.chmod(self.path("ro"), 0o755)
        self.assertEqual(answers, [cannot_open("ro/kept.txt"), cannot_open("ro/new.txt")])
        self.assertEqual(errors, [cause("ro/kept.txt", "Permission denied"),
                                  cause("ro/new.txt", "Permission denied")])
        self.assertEqual(read(self.path("ro/kept.txt")), OLD)
        self.assertNoTemporaryFiles(["kept.txt"], folder=self.path("ro"))

    def test_symbolic_links_stay_links_to_the_new_content(self):
        os.mkdir(self.path("real"))
        write(self.path("real/target.txt"), OLD)
        os.symlink("real/target.txt", self.path("link"))     # relative to the link's folder
        os.symlink(self.path("link"), self.path("chain"))    # absolute, to another link
        os.symlink("real/absent.txt", self.path("dangling"))
        answers, errors = run(self.workdir, ["save chain", "save dangling"])
        self.assertEqual(answers, ["", ""])
        self.assertEqual(errors, [])
        for link, target in (("link", "real/target.txt"), ("chain", self.path("link")),
                             ("dangling", "real/absent.txt")):
            self.assertEqual(os.readlink(self.path(link)), target)
            self.assertEqual(read(self.path(link)), SAVED)
        self.assertEqual(sorted(os.listdir(self.path("real"))), ["absent.txt", "target.txt"])
        self.assertNoTemporaryFiles(["real", "link", "chain", "dangling"])

    def test_permissions_are_kept(self):
        for name, mode in (("private.txt", 0o600), ("shared.txt", 0o664), ("odd.txt", 0o751)):
            write(self.path(name), OLD)
            os.chmod(self.path(name), mode)
        answers, errors = run(self.workdir, ["save private.txt", "save shared.txt",
                                             "save odd.txt", "save new.txt"],
                              preexec_fn=lambda: os.umask(0o027))
        self.assertEqual(answers, [""] * 4)
        self.assertEqual(errors, [])
        for name, mode in (("private.txt", 0o600), ("shared.txt", 0o664), ("odd.txt", 0o751),
                           ("new.txt", 0o640)):  # a new file: 0666 less the umask, as before
            self.assertEqual(stat.S_IMODE(os.stat(self.path(name)).st_mode), mode, name)
            self.assertEqual(read(self.path(name)), SAVED)
        self.assertNoTemporaryFiles(["private.txt", "shared.txt", "odd.txt", "new.txt"])


class SaveFaultsOnMounts(unittest.TestCase):
    """Faults of a whole file system, made with a tmpfs of our own: read-only, or full. Only
    root may mount; elsewhere these tests are skipped, saying why."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.workdir = self.dir.name
        self.mounted = os.path.join(self.workdir, "mnt")
        os.mkdir(self.mounted)
        self.addCleanup(self.dir.cleanup)

    def mount(self, *options):
        command = ["mount", "-t", "tmpfs", "-o", ",".join(options), "none", self.mounted]
        try:
            result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        except OSError as error:
            self.skipTest("cannot run mount: %s" % error)
        if result.returncode != 0:
            self.skipTest("cannot mount a tmpfs here: %s" % result.stdout.decode().strip())
        self.addCleanup(subprocess.run, ["umount", "-l", self.mounted])

    def test_read_only_file_system(self):
        self.mount("size=1m")
        write(os.path.join(self.mounted, "kept.txt"), OLD)
        subprocess.run(["mount", "-o", "remount,ro", self.mounted], check=True)
        answers, errors = run(self.workdir, ["save mnt/kept.txt", "save mnt/new.txt"])
        self.assertEqual(answers, [cannot_open("mnt/kept.txt"), cannot_open("mnt/new.txt")])
        self.assertEqual(errors, [cause("mnt/kept.txt", "Read-only file system"),
                                  cause("mnt/new.txt", "Read-only file system")])
        self.assertEqual(read(os.path.join(self.mounted, "kept.txt")), OLD)
        self.assertEqual(os.listdir(self.mounted), ["kept.txt"])

    def test_full_file_system(self):
        # The saved graph (some 150 kB) cannot fit in 64 kB.
        self.mount("size=64k")
        write(os.path.join(self.mounted, "kept.txt"), OLD)
        answers, errors = run(self.workdir, ["generate 3000 3000", "save mnt/kept.txt",
                                             "save mnt/new.txt"])
        full = "No space left on device"
        self.assertEqual(answers[1:], [failed_to_write("mnt/kept.txt", full, KEPT),
                                       failed_to_write("mnt/new.txt", full, NO_FILE)])
        self.assertEqual(errors, [])
        self.assertEqual(read(os.path.join(self.mounted, "kept.txt")), OLD)
        self.assertEqual(os.listdir(self.mounted), ["kept.txt"])


if __name__ == "__main__":
    with isolated_program(os.path.abspath(sys.argv.pop(1))) as PROGRAM:
        result = unittest.main(verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)

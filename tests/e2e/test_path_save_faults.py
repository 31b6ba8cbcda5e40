#!/usr/bin/env python3
"""`path save` under the faults `save` meets (test_save_faults.py): a file-size limit, a full
device, a FIFO with or without a reader, and names that cannot be written. Each failure is
one line, "Failed to write NAME: cause. What is left.", the old file survives, nothing hangs,
no temporary file stays, and the program goes on. argv[1] is the program."""
import os
import stat
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_save_faults as saves  # noqa: E402
from run_case import isolated_program  # noqa: E402
from test_save_faults import OLD, limit_file_size, read, write  # noqa: E402

# The path the search finds in the graph that saves.run loads: 0 -> 1 -> 2.
FIND = "findpath 0 2"
CSV = (b"step,vertex,x,y,z,distance\n"
       b"0,0,0.000000,0.000000,0.000000,0.000000\n"
       b"1,1,3.000000,4.000000,0.000000,5.000000\n"
       b"2,2,3.000000,4.000000,12.000000,17.000000\n")
SAVED = "Saved path of 3 vertices to %s\n"
PATH_LINE = "Path from 0 to 2: 3 vertices, length 17.000000\n"


def failed(name, cause, left):
    return "Failed to write %s: %s. %s\n" % (name, cause, left)


class PathSaveFaults(saves.InWorkFolder):
    def save(self, commands, **options):
        """The answers after the search, and standard error; the path must still be there."""
        answers, errors = saves.run(self.workdir, [FIND] + commands + ["path"], **options)
        self.assertEqual(answers[-1], PATH_LINE)
        return answers[1:-1], errors

    def assertFolderHolds(self, names):
        self.assertEqual(sorted(os.listdir(self.workdir)), sorted(names + ["g.txt"]))

    def test_file_size_limit_keeps_the_old_file_and_makes_no_new_one(self):
        # The CSV is longer than the 100 bytes the limit lets a file grow to.
        write(self.path("old.csv"), OLD)
        answers, errors = self.save(["path save old.csv", "path save new.csv"],
                                    preexec_fn=limit_file_size)
        self.assertEqual(answers, [failed("old.csv", "File too large", "The old file is kept."),
                                   failed("new.csv", "File too large", "No file was made.")])
        self.assertEqual(errors, [])
        self.assertEqual(read(self.path("old.csv")), OLD)
        self.assertFolderHolds(["old.csv"])

    def test_full_device(self):
        answers, errors = self.save(["path save /dev/full"])
        self.assertEqual(answers, [failed("/dev/full", "No space left on device",
                                          "What was written there is incomplete.")])
        self.assertEqual(errors, [])

    def test_fifo_without_reader_fails_at_once(self):
        os.mkfifo(self.path("fifo"))
        answers, _ = self.save(["path save fifo"], timeout=10)
        self.assertEqual(answers, [failed("fifo", "No such device or address",
                                          "Nothing was written.")])
        self.assertTrue(stat.S_ISFIFO(os.lstat(self.path("fifo")).st_mode))
        self.assertFolderHolds(["fifo"])

    def test_fifo_with_reader_gets_the_csv(self):
        os.mkfifo(self.path("fifo"))
        reader = os.open(self.path("fifo"), os.O_RDONLY | os.O_NONBLOCK)
        try:
            answers, _ = self.save(["path save fifo"], timeout=10)
            self.assertEqual(answers, [SAVED % "fifo"])
            self.assertEqual(os.read(reader, 65536), CSV)
        finally:
            os.close(reader)

    def test_names_that_cannot_be_written(self):
        os.mkdir(self.path("folder"))
        write(self.path("kept.csv"), OLD)
        cases = [
            # (why, command, answer)
            ("a folder", "path save folder",
             failed("folder", "Is a directory", "Nothing was written.")),
            ("a missing folder", "path save missing/p.csv",
             failed("missing/p.csv", "No such file or directory", "Nothing was written.")),
            ("a file taken for a folder", "path save kept.csv/p.csv",
             failed("kept.csv/p.csv", "Not a directory", "Nothing was written.")),
            ("no name", "path save", "No file name: enter path save $FILE\n"),
            ("an empty name", "path save ", "No file name: enter path save $FILE\n"),
        ]
        answers, errors = self.save([command for _, command, _ in cases])
        for (why, _, expected), answer in zip(cases, answers):
            self.assertEqual(answer, expected, why)
        self.assertEqual(errors, [])
        self.assertEqual(read(self.path("kept.csv")), OLD)
        self.assertFolderHolds(["folder", "kept.csv"])
        self.assertEqual(os.listdir(self.path("folder")), [])

    def test_replaces_a_file_whole(self):
        write(self.path("p.csv"), OLD * 100)
        answers, _ = self.save(["path save p.csv"])
        self.assertEqual(answers, [SAVED % "p.csv"])
        self.assertEqual(read(self.path("p.csv")), CSV)
        self.assertFolderHolds(["p.csv"])


if __name__ == "__main__":
    with isolated_program(os.path.abspath(sys.argv.pop(1))) as saves.PROGRAM:
        result = unittest.main(verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)

"""A copy of the program in a folder of its own, for tests that must see only the files they
place in its working directory.

Besides its working directory, the program looks for its font and demonstration graphs in
the installed data folder next to it (../share/graph-path-solver) and beside itself. The
build folder holds them beside the built program, so the built program itself would find
them; the copy finds nothing in either place, whatever is installed on the machine.
"""
import contextlib
import os
import shutil
import tempfile


@contextlib.contextmanager
def isolated_program(binary):
    """Yields the path of a copy of `binary` in bin/ of a fresh folder; removed afterwards."""
    root = tempfile.mkdtemp(prefix="graph-path-solver-copy-")
    try:
        copy = os.path.join(root, "bin", os.path.basename(binary))
        os.mkdir(os.path.dirname(copy))
        shutil.copy2(binary, copy)
        yield copy
    finally:
        shutil.rmtree(root, ignore_errors=True)

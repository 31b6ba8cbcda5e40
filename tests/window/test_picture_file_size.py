#!/usr/bin/env python3
"""F12 under a file-size limit (`ulimit -f`), before any save: the picture cannot be written
whole. The program must say so with the cause, leave no file of the picture behind, and go
on: the window keeps its picture and its keys, a second F12 fails the same way, the limit
lifted the next one saves, and the program ends normally. Before the program ignored
SIGXFSZ from its start, the signal ended it at the first F12, leaving an empty file."""
import os
import resource

from test_save_picture import check_saved_picture
from viewer_session import check, close_and_quit, demo_files, run, started

# Far smaller than any picture of the window, which PNG's header alone nearly fills.
LIMIT_BYTES = 64


def test(binary, xvfb):
    with started(binary, xvfb, demo_files()) as program:
        window = program.wait_for_new_window()
        workdir = program.workdir()
        resource.prlimit(program.process.pid, resource.RLIMIT_FSIZE,
                         (LIMIT_BYTES, resource.RLIM_INFINITY))
        on_screen = window.settled_screenshot()

        window.press("F12")
        program.wait_for_output("Could not save picture graph-1.png: File too large\n")
        check(not os.path.exists(os.path.join(workdir, "graph-1.png")),
              "the picture that could not be written was left behind")
        check(window.screenshot().pixels == on_screen.pixels, "the failed save changed the picture")
        # The viewer still answers its keys: P changes the picture, and a second F12 tries the
        # same name again.
        window.press("p")
        check(window.settled_screenshot().pixels != on_screen.pixels, "the window stopped answering")
        window.press("F12")
        program.wait_for_output("Could not save picture graph-1.png: File too large\n", count=2)
        check(sorted(os.listdir(workdir)) == sorted(["verdana.ttf", *demo_files()]),
              f"files left in the working directory: {sorted(os.listdir(workdir))}")

        # Without the limit the same window saves again: a failed save leaves nothing stuck.
        resource.prlimit(program.process.pid, resource.RLIMIT_FSIZE,
                         (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
        larger_points = window.settled_screenshot()
        window.press("F12")
        program.wait_for_output("Saved picture graph-1.png\n")
        check_saved_picture(os.path.join(workdir, "graph-1.png"), larger_points.pixels)

        window.press("Escape")
        program.wait_for_window_gone(window)
        close_and_quit(program, program.wait_for_new_window(), prompts=1)


if __name__ == "__main__":
    run(test)

#!/usr/bin/env python3
"""F12 saves the picture on screen to the first free graph-N.png of the working directory:
600 by 600, the window's very pixels, and never over a file that is there. A save that
cannot be made is reported and the viewer goes on."""
import os
import shutil
import subprocess

from viewer_session import WELCOME, WINDOW_SIZE, check, demo_files, run, started

NOT_OURS = b"a file the user had before"


def check_saved_picture(path, window_pixels):
    size = subprocess.run(["identify", "-format", "%w %h", path], stdout=subprocess.PIPE,
                          text=True, check=True).stdout
    check(size == f"{WINDOW_SIZE} {WINDOW_SIZE}", f"{path} is {size}")
    pixels = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], stdout=subprocess.PIPE,
                            check=True).stdout
    check(pixels == window_pixels, f"{path} differs from the window")


def test(binary, xvfb):
    with started(binary, xvfb, demo_files()) as program:
        workdir = program.workdir()
        with open(os.path.join(workdir, "graph-1.png"), "wb") as handle:
            handle.write(NOT_OURS)

        window = program.wait_for_new_window()  # demo1: graph, box and text
        on_screen = window.settled_screenshot()
        window.press("F12")
        program.wait_for_output("Saved picture graph-2.png\n")
        check_saved_picture(os.path.join(workdir, "graph-2.png"), on_screen.pixels)
        with open(os.path.join(workdir, "graph-1.png"), "rb") as handle:
            check(handle.read() == NOT_OURS, "graph-1.png was written over")
        check(window.screenshot().pixels == on_screen.pixels, "saving changed the picture")

        window.press("F12")
        program.wait_for_output("Saved picture graph-3.png\n")
        check_saved_picture(os.path.join(workdir, "graph-3.png"), on_screen.pixels)

        # The working directory is gone: nowhere to save, and the viewer goes on.
        shutil.rmtree(workdir)
        window.press("F12")
        program.wait_for_output("Could not save picture graph-4.png: No such file or directory\n")
        check(window.screenshot().pixels == on_screen.pixels, "a failed save changed the picture")
        window.press("Escape")
        program.wait_for_window_gone(window)
        window = program.wait_for_new_window()
        window.press("Escape")
        program.wait_for_window_gone(window)
        program.wait_for_output(WELCOME)
        program.send("quit")
        program.finish()


if __name__ == "__main__":
    run(test)

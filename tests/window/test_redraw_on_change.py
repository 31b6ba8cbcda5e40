#!/usr/bin/env python3
"""The viewer draws only when its picture changes. With a picture of 220,000 lines on
screen and nothing moving it, the program stays idle (under a tenth of a core); when another
window has covered part of it, the same picture comes back; holding a key moves it."""
import time

from viewer_session import (SCENE, check, close_and_quit, view_loaded, graph_text,
                            random_cloud, run, started, wait_until)

VERTICES = 10_000
EDGES = 110_000  # shown undirected: 220,000 lines
IDLE_SECONDS = 3.0


def test(binary, xvfb):
    with started(binary, xvfb, {"lines.txt": graph_text(*random_cloud(VERTICES, EDGES, seed=8))}) as program:
        window = view_loaded(program, "lines.txt", "undirected")
        still = window.settled_screenshot()

        # A tick that changes nothing draws nothing: the drawing alone would keep a core
        # busy at this size.
        before = program.cpu_seconds()
        time.sleep(IDLE_SECONDS)
        share = (program.cpu_seconds() - before) / IDLE_SECONDS
        check(share < 0.10, f"an idle window used {share:.0%} of a core")
        check(window.screenshot().pixels == still.pixels, "the idle picture changed")

        # What another window hid is drawn again once it goes.
        window.cover(100, 100, 300, 300)
        wait_until(lambda: window.screenshot().pixels == still.pixels,
                   "the covered part of the picture to come back")

        window.hold("Right", 0.3)
        check(window.settled_screenshot().region(*SCENE) != still.region(*SCENE),
              "holding Right did not move the picture")

        close_and_quit(program, window, prompts=2)


if __name__ == "__main__":
    run(test)

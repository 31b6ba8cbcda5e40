#!/usr/bin/env python3
"""The mouse over a picture of 2,000,000 lines (the graph of test_heavy_picture.py, with its
ladder of marker lines): a drag back and forth shows several quick, reduced pictures, the
wheel too, and the full picture comes back once the mouse rests, the button still held or
not."""
import os
import subprocess

from test_heavy_picture import RUNGS, heavy_graph, rungs_shown
from viewer_session import (DEADLINE, SCENE, check, close_and_quit, view_loaded,
                            graph_text, run, started, wait_until)

DRAG_SECONDS = 3.0


def screenshots_while(window, mover):
    """Screenshots taken for as long as the `xdotool` chain `mover` runs."""
    env = dict(os.environ, DISPLAY=window.xvfb.name)
    process = subprocess.Popen(["xdotool", *mover], env=env)
    shots = []
    try:
        while process.poll() is None:
            shots.append(window.screenshot())
    finally:
        process.wait()
    return shots


def check_moving_pictures(shots, still, what):
    pictures = {shot.pixels for shot in shots}
    check(len(pictures) >= 4, f"{len(pictures)} pictures while {what}")
    fewest = min(rungs_shown(shot) for shot in shots if shot.pixels != still.pixels)
    check(fewest < RUNGS // 2, f"no reduced picture while {what}: at least {fewest} rungs")


def wait_for_full_picture(window, still, what):
    wait_until(lambda: rungs_shown(window.screenshot()) == RUNGS,
               f"the full picture after {what}", DEADLINE)
    moved = window.settled_screenshot()
    check(rungs_shown(moved) == RUNGS and moved.region(*SCENE) != still.region(*SCENE),
          f"the picture after {what} is not the full, moved one")
    return moved


def test(binary, xvfb):
    positions, edges = heavy_graph()
    with started(binary, xvfb, {"heavy.txt": graph_text(positions, edges)}) as program:
        window = view_loaded(program, "heavy.txt", "undirected")
        still = window.settled_screenshot()
        check(rungs_shown(still) == RUNGS, f"the full picture shows {rungs_shown(still)} rungs")

        # A small turn back and forth, a step a frame, so that the ladder stays in view.
        window.focus()
        window.xdotool("mousemove", "--window", str(window.id), "300", "300")
        window.xdotool("mousedown", "1")
        steps = int(DRAG_SECONDS * 60)
        mover = []
        for step in range(steps):
            x = 300 + abs(step % 20 - 10)
            mover += ["mousemove", "--window", str(window.id), str(x), "300", "sleep", "0.016"]
        try:
            check_moving_pictures(screenshots_while(window, mover), still, "dragging")
            # The mouse rests with the button still down: the camera has stopped.
            still = wait_for_full_picture(window, still, "the drag, the button still held")
        finally:
            window.xdotool("mouseup", "1")

        # Four notches farther and four nearer in turn, one notch farther in the end.
        wheel = []
        for _ in range(int(DRAG_SECONDS / 0.4)):
            wheel += ["click", "5", "sleep", "0.05"] * 4 + ["click", "4", "sleep", "0.05"] * 4
        wheel += ["click", "5"]
        check_moving_pictures(screenshots_while(window, wheel), still, "turning the wheel")
        wait_for_full_picture(window, still, "the wheel")

        close_and_quit(program, window, prompts=3)


if __name__ == "__main__":
    run(test)

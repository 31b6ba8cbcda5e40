#!/usr/bin/env python3
"""A picture of 2,000,000 lines (1,000,000 edges shown undirected) under a software
renderer, which takes seconds to draw. Escape and the close button still end the window at
once while it is being drawn. Holding Up moves the view in several quick, reduced pictures,
and the full picture comes back once the key is released.

Full and reduced pictures are told apart by a ladder of 32 marker lines beside the graph,
consecutive in the edge list: a reduced picture keeps every so-many-th edge, and so only a
few rungs of the ladder."""
import time

from viewer_session import (DEADLINE, SCENE, WELCOME, Camera, check, close_and_quit,
                            close_startup_demos, graph_text, random_cloud, run, started,
                            wait_until)

CUBE_VERTICES = 10_000
RANDOM_EDGES = 1_000_000 - 32
RUNGS = 32
LEFT_OF_THE_CUBE = 165  # pixels: only the ladder is drawn left of this, however high the eye
ANSWER_SECONDS = 2.0
HOLD_SECONDS = 3.0


def heavy_graph():
    positions, edges = random_cloud(CUBE_VERTICES, RANDOM_EDGES, seed=3, extent=50)
    rungs = []
    for j in range(RUNGS):
        rungs.append((len(positions), len(positions) + 1))
        positions += [(80.0, -45.0 + 3 * j, 0.0), (130.0, -45.0 + 3 * j, 0.0)]
    middle = len(edges) // 2
    return positions, edges[:middle] + rungs + edges[middle:]


def check_ladder_placement(positions):
    """The test's own premise: up to 300 camera steps up, the ladder stands left of the
    cube with its rungs on separate rows."""
    corners = [(x, y, z) for x in (-50, 50) for y in (-50, 50) for z in (-50, 50)]
    radius = Camera(positions).radius
    for steps in range(0, 301, 30):
        camera = Camera(positions, offset=(0.0, steps * radius / 120, 0.0))
        check(min(camera.pixel(c)[0] for c in corners) > LEFT_OF_THE_CUBE, "cube too far left")
        rows = sorted(camera.pixel(p)[1] for p in positions[CUBE_VERTICES::2])
        check(min(b - a for a, b in zip(rows, rows[1:])) > 2.0, "rungs too close together")


def rungs_shown(shot):
    """How many rungs of the ladder the picture shows: runs of rows with line pixels."""
    _, top, _, bottom = SCENE
    rungs, previous = 0, False
    for y in range(top, bottom):
        row = shot.pixels[y * 600 * 3:(y * 600 + LEFT_OF_THE_CUBE) * 3]
        lit = sum(1 for i in range(0, len(row), 3) if row[i] or row[i + 1] or row[i + 2]) >= 3
        rungs += lit and not previous
        previous = lit
    return rungs


def leaves_at_once(program, leave, what):
    """Opens the window and, while its first picture is being drawn, leaves it."""
    program.send("graph")
    window = program.wait_for_new_window(first_picture=False)
    time.sleep(0.5)
    check(not window.screenshot().anything_drawn(),
          "the first picture was done within half a second: nothing left to interrupt")
    prompts = program.stdout.count(WELCOME)
    asked = time.monotonic()
    leave(window)
    program.wait_for_output(WELCOME, count=prompts + 1)
    program.wait_for_window_gone(window)
    took = time.monotonic() - asked
    check(took < ANSWER_SECONDS,
          f"{what} while drawing took {took:.1f} s to close the window and give the prompt")


def hold_up_watching(window):
    """Holds Up for HOLD_SECONDS, taking screenshots all along; returns them."""
    window.focus()
    window.xdotool("keydown", "Up")
    shots = []
    end = time.monotonic() + HOLD_SECONDS
    try:
        while time.monotonic() < end:
            shots.append(window.screenshot())
    finally:
        window.xdotool("keyup", "Up")
    return shots


def test(binary, xvfb):
    positions, edges = heavy_graph()
    check_ladder_placement(positions)
    with started(binary, xvfb, {"heavy.txt": graph_text(positions, edges)}) as program:
        close_startup_demos(program)
        program.send("load heavy.txt")
        program.send("undirected")
        leaves_at_once(program, lambda window: window.press("Escape"), "Escape")
        leaves_at_once(program, lambda window: window.request_close(), "The close button")

        program.send("graph")
        window = program.wait_for_new_window()
        still = window.settled_screenshot()
        check(rungs_shown(still) == RUNGS, f"the full picture shows {rungs_shown(still)} rungs")

        shots = hold_up_watching(window)
        pictures = {shot.pixels for shot in shots}
        check(len(pictures) >= 4, f"{len(pictures)} pictures in {HOLD_SECONDS} s of Up held")
        fewest = min(rungs_shown(shot) for shot in shots if shot.pixels != still.pixels)
        check(fewest < RUNGS // 2, f"no reduced picture while moving: at least {fewest} rungs")

        wait_until(lambda: rungs_shown(window.screenshot()) == RUNGS,
                   "the full picture after Up was released", DEADLINE)
        moved = window.settled_screenshot()
        check(rungs_shown(moved) == RUNGS and moved.region(*SCENE) != still.region(*SCENE),
              "the picture after the move is not the full, moved one")

        close_and_quit(program, window, prompts=4)


if __name__ == "__main__":
    run(test)

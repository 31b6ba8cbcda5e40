#!/usr/bin/env python3
"""Whole-process measures of the viewer in a real window on a private Xvfb, as a user
meets them: the processor time an idle window takes, how long Escape, pressed while a
2,000,000-line picture is being drawn, takes to give the prompt back, and how many new
pictures a second the same window shows while a camera key is held and while the mouse
orbits the camera. Prints the median and the spread of several runs.

    bench/viewer_responsiveness.py BINARY [RUNS]
"""
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests", "window"))

from viewer_session import (WELCOME, Xvfb, close_startup_demos, graph_text,  # noqa: E402
                            random_cloud, started)

IDLE_SECONDS = 10.0
MOVING_SECONDS = 5.0
# The pointer's path while orbiting: back and forth across the window, a step a frame.
ORBIT_STEPS = int(MOVING_SECONDS * 60)


def idle_share(program):
    """Share of one core that the program takes with its picture on screen and no input."""
    program.send("graph")
    window = program.wait_for_new_window()
    window.settled_screenshot()
    before = program.cpu_seconds()
    time.sleep(IDLE_SECONDS)
    share = (program.cpu_seconds() - before) / IDLE_SECONDS
    leave(program, window)
    return share


def escape_while_drawing(program):
    """Seconds from Escape, half a second into the first picture, to the prompt."""
    program.send("graph")
    window = program.wait_for_new_window(first_picture=False)
    time.sleep(0.5)
    return leave(program, window)


def new_pictures_per_second(window, start, stop):
    """New pictures a second that the window shows between `start()` and `stop()`, counted as
    changes between consecutive screenshots: a lower bound, the same for any way of moving."""
    env = dict(os.environ, DISPLAY=window.xvfb.name)

    def shot():
        return subprocess.run(["xwd", "-silent", "-id", str(window.id)], env=env,
                              stdout=subprocess.PIPE, check=True).stdout

    start()
    changes, previous = 0, shot()
    began = time.monotonic()
    try:
        while time.monotonic() - began < MOVING_SECONDS:
            current = shot()
            changes += current != previous
            previous = current
    finally:
        stop()
    return changes / (time.monotonic() - began)


def moving_pictures(program, how):
    """New pictures a second while the camera moves over the graph loaded, `how` being
    "key" (Up held) or "mouse" (a drag back and forth across the window)."""
    program.send("graph")
    window = program.wait_for_new_window()
    window.settled_screenshot()
    window.focus()
    if how == "key":
        rate = new_pictures_per_second(window, lambda: window.xdotool("keydown", "Up"),
                                       lambda: window.xdotool("keyup", "Up"))
    else:
        moves = []
        for step in range(ORBIT_STEPS):
            x = 150 + abs((step * 4) % 600 - 300)
            moves += ["mousemove", "--window", str(window.id), str(x), "300", "sleep", "0.016"]
        env = dict(os.environ, DISPLAY=window.xvfb.name)
        mover = []

        def start():
            window.xdotool("mousemove", "--window", str(window.id), "150", "300")
            window.xdotool("mousedown", "1")
            mover.append(subprocess.Popen(["xdotool", *moves], env=env))

        def stop():
            mover[0].wait()
            window.xdotool("mouseup", "1")

        rate = new_pictures_per_second(window, start, stop)
    leave(program, window)
    return rate


def leave(program, window):
    prompts = program.stdout.count(WELCOME)
    pressed = time.monotonic()
    window.press("Escape")
    program.wait_for_output(WELCOME, count=prompts + 1)
    return time.monotonic() - pressed


def report(name, values, unit, scale=1.0):
    shown = ", ".join(f"{v * scale:.3g}" for v in values)
    print(f"{name}: median {statistics.median(values) * scale:.3g} {unit} (runs: {shown})",
          flush=True)


def main():
    binary = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    files = {"220k.txt": graph_text(*random_cloud(10_000, 110_000, seed=1)),
             "2M.txt": graph_text(*random_cloud(10_000, 1_000_000, seed=2))}
    with Xvfb() as xvfb, started(binary, xvfb, files) as program:
        close_startup_demos(program)
        program.send("undirected")
        for name, lines in (("220k.txt", "220,000"), ("2M.txt", "2,000,000")):
            program.send(f"load {name}")
            report(f"idle window, {lines} lines", [idle_share(program) for _ in range(runs)],
                   "% of a core", 100.0)
        report("Escape while drawing 2,000,000 lines",
               [escape_while_drawing(program) for _ in range(runs)], "s")
        # Interleaved, so that the machine's load falls on both alike.
        rates = {"key": [], "mouse": []}
        for _ in range(runs):
            for how in rates:
                rates[how].append(moving_pictures(program, how))
        report("new pictures while Up is held, 2,000,000 lines", rates["key"], "a second")
        report("new pictures while orbiting with the mouse, 2,000,000 lines", rates["mouse"],
               "a second")
        program.send("quit")
        program.finish()


if __name__ == "__main__":
    main()

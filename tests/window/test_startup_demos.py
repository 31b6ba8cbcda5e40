#!/usr/bin/env python3
"""Start-up shows both demonstrations, one window after the other, and only then the prompt;
the first window closes with Escape, the second with the window's close request. Without the
demonstration files both windows still open, on the empty graph; without the font they show
the graphs without their text."""
import re

from viewer_session import (BLUE, GREEN, RED, SCENE, WELCOME, WHITE, check, demo_files, run,
                            started)

BOUNDS_LINE = re.compile(r"x = \[-?\d+\.\d{6} , -?\d+\.\d{6}\] , y = \[-?\d+\.\d{6} , -?\d+\.\d{6}\]"
                         r" , z = \[-?\d+\.\d{6} , -?\d+\.\d{6}\]\n")


def scene_colours(window):
    shot = window.settled_screenshot()
    return {name: shot.count_near(colour, region=SCENE)
            for name, colour in (("red", RED), ("green", GREEN), ("blue", BLUE))}


def demonstrations_run_in_turn(binary, xvfb):
    with started(binary, xvfb, demo_files()) as program:
        first = program.wait_for_new_window()
        program.wait_for_output("Graph GraphTest2.txt loaded successfully\n")
        check(program.stdout.startswith("Init() was successful\nGraph GraphTest2.txt loaded "
                                        "successfully\n"), f"start of output:\n{program.stdout}")
        check(BOUNDS_LINE.search(program.stdout), "the first graph's bounds line is missing")
        colours = scene_colours(first)
        check(colours["green"] > 0 and colours["blue"] > 0, f"first demonstration: {colours}")
        check(WELCOME not in program.stdout, "the prompt came while the first window was open")

        first.press("Escape")
        second = program.wait_for_new_window()
        program.wait_for_output("Graph Graph.txt loaded successfully\n")
        check(len(BOUNDS_LINE.findall(program.stdout)) == 2, "the second bounds line is missing")
        check(len(xvfb.viewer_windows()) == 1, "the first window is still open")
        colours = scene_colours(second)
        check(colours["green"] > 0 and colours["blue"] > 0, f"second demonstration: {colours}")
        check(WELCOME not in program.stdout, "the prompt came while the second window was open")

        second.request_close()
        program.wait_for_window_gone(second)
        program.wait_for_output(WELCOME)
        program.send("quit")
        program.finish()


def empty_graph_without_demo_files(binary, xvfb):
    with started(binary, xvfb, {}) as program:
        for demo in ("GraphTest2.txt", "Graph.txt"):
            window = program.wait_for_new_window()
            program.wait_for_output(f"Graph {demo} loaded unsuccessfully\n")
            colours = scene_colours(window)
            check(colours == {"red": 0, "green": 0, "blue": 0},
                  f"the empty graph shows geometry: {colours}")
            window.request_close()
            program.wait_for_window_gone(window)
        program.wait_for_output(WELCOME)
        check("x = [" not in program.stdout, "an empty graph printed a bounds line")
        program.send("quit")
        program.finish()


# Set-up reports the missing font, and the viewer still shows the graphs, only without text.
def no_font(binary, xvfb):
    with started(binary, xvfb, demo_files(), font=False) as program:
        first = program.wait_for_new_window()
        check(program.stdout.startswith("Init() was unsuccessful\n"), program.stdout)
        first.press("Escape")
        program.wait_for_window_gone(first)
        second = program.wait_for_new_window()  # demo2: no box, so nothing white at all
        shot = second.settled_screenshot()
        check(shot.count_near(GREEN) > 0 and shot.count_near(BLUE) > 0, "no edges without font")
        check(shot.count_near(WHITE, tolerance=60) == 0, "text or box drawn without a font")
        second.press("Escape")
        program.wait_for_window_gone(second)
        program.wait_for_output(WELCOME)
        program.send("quit")
        program.finish()


def test(binary, xvfb):
    demonstrations_run_in_turn(binary, xvfb)
    empty_graph_without_demo_files(binary, xvfb)
    no_font(binary, xvfb)


if __name__ == "__main__":
    run(test)

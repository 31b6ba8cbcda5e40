#!/usr/bin/env python3
"""The camera keys: holding Up raises the eye (the picture and the xyz line change, and the
vertices stand where a raised camera puts them); releasing it stops the motion. Escape and
the window's close request both return to the prompt, and every new window starts from the
unmoved camera, even when a key was still held as the last window closed."""
import time

from viewer_session import (BOTTOM_TEXT, RED, SCENE, TOP_TEXT, WELCOME, Camera, check,
                            view_loaded, graph_text, run, started)

POSITIONS = [(-10.0, -4.0, -3.0), (9.0, -6.0, 2.0), (4.0, 8.0, -7.0), (-5.0, 7.0, 8.0),
             (1.0, -1.0, 0.0)]
EDGES = [(0, 1), (1, 2), (2, 3), (3, 0), (4, 2)]


def vertices_match(shot, camera):
    return all(shot.near(*camera.pixel(p), RED, reach=1) for p in POSITIONS)


def raised_by_whole_steps(shot):
    """The numbers of camera steps up (of radius / 120 each) that explain the picture."""
    radius = Camera(POSITIONS).radius
    return [k for k in range(0, 400)
            if vertices_match(shot, Camera(POSITIONS, offset=(0.0, k * radius / 120, 0.0)))]


def test(binary, xvfb):
    with started(binary, xvfb, {"keys.txt": graph_text(POSITIONS, EDGES)}) as program:
        window = view_loaded(program, "keys.txt")
        unmoved = window.settled_screenshot()
        check(raised_by_whole_steps(unmoved)[:1] == [0], "the unmoved camera is not where expected")

        window.hold("Up", 1.0)
        moved = window.settled_screenshot()
        check(moved.region(*SCENE) != unmoved.region(*SCENE), "holding Up did not move the picture")
        check(moved.region(*TOP_TEXT) != unmoved.region(*TOP_TEXT), "the xyz line did not change")
        check(moved.region(*BOTTOM_TEXT) == unmoved.region(*BOTTOM_TEXT), "the counts changed")
        steps = raised_by_whole_steps(moved)
        check(steps and min(steps) > 0, f"no raised camera explains the picture ({steps})")
        time.sleep(0.5)
        check(window.screenshot().pixels == moved.pixels, "the camera moves on after release")

        window.press("Escape")
        program.wait_for_window_gone(window)
        program.wait_for_output(WELCOME, count=3)

        # A fresh window with the camera back where it started; the close request ends it.
        program.send("graph")
        window = program.wait_for_new_window()
        check(window.settled_screenshot().pixels == unmoved.pixels, "the camera was not reset")
        window.request_close()
        program.wait_for_window_gone(window)
        program.wait_for_output(WELCOME, count=4)

        # Up is still down as Escape closes the window and let go only after it is gone.
        program.send("graph")
        window = program.wait_for_new_window()
        window.focus()
        window.xdotool("keydown", "Up")
        window.xdotool("key", "Escape")
        program.wait_for_window_gone(window)
        window.xdotool("keyup", "Up")
        program.wait_for_output(WELCOME, count=5)
        program.send("graph")
        window = program.wait_for_new_window()
        time.sleep(0.5)
        check(window.settled_screenshot().pixels == unmoved.pixels, "a key stayed held")
        # And the key works again in the new window.
        window.hold("Up", 0.5)
        check(window.settled_screenshot().region(*SCENE) != unmoved.region(*SCENE),
              "Up no longer moves the camera")
        window.press("Escape")
        program.wait_for_window_gone(window)

        program.wait_for_output(WELCOME, count=6)
        program.send("quit")
        program.finish()


if __name__ == "__main__":
    run(test)

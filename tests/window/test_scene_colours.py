#!/usr/bin/env python3
"""The picture of a purpose-made graph, checked where the camera puts each part: red
vertices, edges that fade from blue at their start to green at their end, the white box at
the graph's corners, a nearer edge hiding a farther one where they cross (whatever their
drawing order), and the yellow path drawn over an edge that lies in front of it."""
from viewer_session import (BLUE, GREEN, RED, SCENE, WELCOME, WHITE, YELLOW, Camera, check, close,
                            close_startup_demos, graph_text, run, started)

POSITIONS = [
    (-6.0, -8.0, -6.0),   # 0: start of the near edge, which crosses the far one
    (6.0, 6.0, -6.0),     # 1
    (-12.0, -6.0, 0.0),   # 2: the far edge, drawn after the near one
    (12.0, -6.0, 0.0),    # 3
    (-12.0, 8.0, 6.0),    # 4: the path runs from here ...
    (12.0, 8.0, 6.0),     # 5: ... to here
    (2.0, 12.0, -6.0),    # 6: an edge in front of the path
    (2.0, 2.0, -6.0),     # 7
    (-14.0, -14.0, -9.0),  # 8 and 9: lone corners of the box, clear of the other vertices
    (14.0, 15.0, 9.0),
]
ON_THE_BOX = (8, 9)
NEAR_EDGE, FAR_EDGE, PATH_EDGE, EDGE_BEFORE_PATH = (0, 1), (3, 2), (4, 5), (6, 7)
EDGES = [NEAR_EDGE, FAR_EDGE, PATH_EDGE, EDGE_BEFORE_PATH]


def along(camera, edge, fraction):
    a, b = (camera.pixel(POSITIONS[v]) for v in edge)
    return (a[0] + (b[0] - a[0]) * fraction, a[1] + (b[1] - a[1]) * fraction)


def crossing(camera, first, second):
    """Where two edges cross in the picture."""
    (x1, y1), (x2, y2) = (camera.pixel(POSITIONS[v]) for v in first)
    (x3, y3), (x4, y4) = (camera.pixel(POSITIONS[v]) for v in second)
    denominator = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / denominator
    return (x1 + t * (x2 - x1), y1 + t * (y2 - y1)), t


def is_edge_colour(pixel):
    r, g, b = pixel
    return r < 40 and g + b > 200


def box_corners():
    low = [min(p[axis] for p in POSITIONS) for axis in range(3)]
    high = [max(p[axis] for p in POSITIONS) for axis in range(3)]
    return [(x, y, z) for x in (low[0], high[0]) for y in (low[1], high[1])
            for z in (low[2], high[2])]


def check_picture(shot, camera, with_box):
    for index, position in enumerate(POSITIONS):
        if index in ON_THE_BOX and with_box:
            continue  # the box is drawn over them
        # The path goes over everything, its own vertices included.
        colour = YELLOW if index in PATH_EDGE else RED
        check(shot.near(*camera.pixel(position), colour, tolerance=30),
              f"vertex {index} is not {colour}")
    for edge in (NEAR_EDGE, FAR_EDGE, EDGE_BEFORE_PATH):  # the path covers its own edge
        check(shot.near(*along(camera, edge, 0.1), BLUE, tolerance=60),
              f"edge {edge} is not blue near its start")
        check(shot.near(*along(camera, edge, 0.9), GREEN, tolerance=60),
              f"edge {edge} is not green near its end")

    # The near edge crosses the far one close to its blue start, the far edge is green there.
    (x, y), t = crossing(camera, NEAR_EDGE, FAR_EDGE)
    _, t_far = crossing(camera, FAR_EDGE, NEAR_EDGE)
    check(t < 0.3 and t_far > 0.6, f"the test graph's edges cross at {t} and {t_far}")
    r, g, b = shot.at(int(round(x)), int(round(y)))
    check(b > g, f"the farther edge shows over the nearer one: {(r, g, b)} at {(x, y)}")

    # Where the (vertical) edge in front meets the (level) path, the path's pixels win.
    (x, y), _ = crossing(camera, PATH_EDGE, EDGE_BEFORE_PATH)
    check(camera.depth((2.0, 8.0, -6.0)) < camera.depth((2.0, 8.0, 6.0)), "edge not in front")
    x, y = int(round(x)), int(round(y))
    edge_columns = [c for c in range(x - 3, x + 4) if is_edge_colour(shot.at(c, y - 5))]
    path_rows = [r for r in range(y - 3, y + 4) if close(shot.at(x - 8, r), YELLOW, 30)]
    check(edge_columns and path_rows, f"edge columns {edge_columns}, path rows {path_rows}")
    for column in edge_columns:
        for row in path_rows:
            check(close(shot.at(column, row), YELLOW, 30),
                  f"the edge in front hides the path at {(column, row)}: {shot.at(column, row)}")
    check(shot.near(*along(camera, PATH_EDGE, 0.25), YELLOW, reach=1, tolerance=30),
          "the path is not yellow")

    for corner in box_corners():
        seen = shot.near(*camera.pixel(corner), WHITE, reach=2, tolerance=30)
        check(seen == with_box, f"box corner {corner}: white {seen}, box expected {with_box}")
    if not with_box:
        check(shot.count_near(WHITE, tolerance=30, region=SCENE) == 0, "white lines without box")


def show(program, *commands):
    for command in commands:
        program.send(command)
    return program.wait_for_new_window()


def close_window(program, window):
    window.press("Escape")
    program.wait_for_window_gone(window)


def test(binary, xvfb):
    graph = graph_text(POSITIONS, EDGES)
    camera = Camera(POSITIONS)
    # The graph stands in for both demonstrations: the first shows the box, the second not.
    with started(binary, xvfb, {"GraphTest2.txt": graph, "Graph.txt": graph}) as program:
        close_startup_demos(program)

        # demo1 turns the box on for later `graph` commands too.
        close_window(program, show(program, "demo1"))
        window = show(program, "findpath 4 5", "graph")
        check_picture(window.settled_screenshot(), camera, with_box=True)
        close_window(program, window)

        # demo2 turns it off; its load forgot the path.
        window = show(program, "demo2")
        shot = window.settled_screenshot()
        check(shot.count_near(YELLOW, tolerance=30, region=SCENE) == 0, "a path after load")
        check(shot.count_near(WHITE, tolerance=30, region=SCENE) == 0, "a box after demo2")
        close_window(program, window)
        window = show(program, "findpath 4 5", "graph")
        check_picture(window.settled_screenshot(), camera, with_box=False)
        close_window(program, window)

        program.wait_for_output(WELCOME, count=7)
        program.send("quit")
        program.finish()


if __name__ == "__main__":
    run(test)

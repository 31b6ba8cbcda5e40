#!/usr/bin/env python3
"""The camera steered with the mouse and the keys R and F, and the picture changed with B,
P and E. A drag turns the eye about the vertical and tilts it, short of the poles; R brings
back the window's first picture pixel for pixel. The wheel moves the eye by a fixed factor
per notch along its line to the centre, which stays in the middle. F frames the torus of
the second demonstration and a sphere, both clipped by the first view, inside a margin. F1
lists the keys over the picture until pressed again. B
takes the box away and brings it back, also for the next window; P grows the points; E
marks the path's start and end in colours of their own and draws the path wider."""
import math

from viewer_session import (RED, SCENE, TOP_TEXT, WHITE, WINDOW_SIZE, YELLOW, Camera, check,
                            close_to_prompt, demo_files, graph_text, run, started)

MAGENTA = (255, 0, 255)
CYAN = (0, 255, 255)
DEGREES_PER_PIXEL = math.degrees(0.01)
TILT_LIMIT = 1.4  # radians
ZOOM_FACTOR = 1.25
# A framed graph keeps this many pixels clear along every side of the window (a tenth of
# the half-width, less a pixel or two for the rasterisation of points and lines).
FRAME_MARGIN = 27

# An irregular little graph, for the camera model to place each vertex.
POSITIONS = [(-10.0, -4.0, -3.0), (9.0, -6.0, 2.0), (4.0, 8.0, -7.0), (-5.0, 7.0, 8.0),
             (1.0, -1.0, 0.0)]
EDGES = [(0, 1), (1, 2), (2, 3), (3, 0), (4, 2)]


def sphere(rings=12, segments=24, radius=50.0):
    """A sphere of rings and meridians around the origin: (positions, edges); vertex
    ring * segments + segment, ring 0 and the last being circles near the poles."""
    positions, edges = [], []
    for ring in range(rings):
        latitude = math.pi * (ring + 1) / (rings + 1) - math.pi / 2
        for segment in range(segments):
            longitude = 2 * math.pi * segment / segments
            positions.append((radius * math.cos(latitude) * math.sin(longitude),
                              radius * math.sin(latitude),
                              -radius * math.cos(latitude) * math.cos(longitude)))
            here = ring * segments + segment
            edges.append((here, ring * segments + (segment + 1) % segments))
            if ring + 1 < rings:
                edges.append((here, here + segments))
    return positions, edges


def vertices_match(shot, camera, positions):
    """Every vertex that the camera puts inside the window, and there are at least three,
    stands where it puts it."""
    inside = [pixel for pixel in map(camera.pixel, positions)
              if all(2 <= xy <= WINDOW_SIZE - 3 for xy in pixel)]
    return len(inside) >= 3 and all(shot.near(*pixel, RED, reach=1) for pixel in inside)


def scene_coloured(pixel):
    """Red, green, blue, yellow and their blends: the graph, not the white or grey text."""
    return max(pixel) - min(pixel) > 60


def scene_columns_and_rows(shot):
    """The columns and the rows of the window where the graph has coloured pixels."""
    columns, rows = set(), set()
    for y in range(WINDOW_SIZE):
        for x in range(WINDOW_SIZE):
            if scene_coloured(shot.at(x, y)):
                columns.add(x)
                rows.add(y)
    return columns, rows


def check_framed(shot, what):
    columns, rows = scene_columns_and_rows(shot)
    check(columns and rows, f"{what}: nothing drawn")
    inside = range(FRAME_MARGIN, WINDOW_SIZE - FRAME_MARGIN)
    check(min(columns) in inside and max(columns) in inside and min(rows) in inside
          and max(rows) in inside,
          f"{what}: the graph reaches the window's edge (columns {min(columns)} to "
          f"{max(columns)}, rows {min(rows)} to {max(rows)})")
    # Framed, not merely shrunk: the graph fills most of the window one way or the other.
    filled = max(max(columns) - min(columns), max(rows) - min(rows))
    check(filled > 0.75 * WINDOW_SIZE, f"{what}: the framed graph spans only {filled} pixels")


def check_clipped(shot, what):
    """The test's premise: the first view cuts the graph off at the window's edge."""
    columns, rows = scene_columns_and_rows(shot)
    check(min(columns) <= 1 or max(columns) >= WINDOW_SIZE - 2 or min(rows) <= 1
          or max(rows) >= WINDOW_SIZE - 2, f"{what}: the first view does not clip the graph")


def box_and_drag_and_reset(program):
    """The first demonstration: a box, and a camera turned with the mouse."""
    window = program.wait_for_new_window()
    first = window.settled_screenshot()
    boxed = first.count_near(WHITE, tolerance=10, region=SCENE)
    check(boxed > 100, f"the first demonstration shows {boxed} white pixels of its box")

    window.press("b")
    unboxed = window.settled_screenshot()
    check(unboxed.count_near(WHITE, tolerance=10, region=SCENE) == 0, "B left the box on screen")
    check(unboxed.count_near(RED, region=SCENE) > 0, "B took the graph away too")
    window.press("b")
    check(window.settled_screenshot().pixels == first.pixels, "B again did not bring the box back")

    # F1 lists the keys over the picture, in the overlay's white, until pressed again.
    window.press("F1")
    panel = (0, 40, WINDOW_SIZE, 300)
    listed = window.settled_screenshot().count_near(WHITE, tolerance=10, region=panel)
    check(listed > first.count_near(WHITE, tolerance=10, region=panel) + 1000,
          f"F1 did not list the keys ({listed} white pixels where they stand)")
    window.press("F1")
    check(window.settled_screenshot().pixels == first.pixels, "F1 again left the keys listed")

    window.drag((300, 300), (360, 340))
    dragged = window.settled_screenshot()
    check(dragged.region(*SCENE) != first.region(*SCENE), "a drag did not change the picture")
    check(dragged.region(*TOP_TEXT) != first.region(*TOP_TEXT), "the xyz line did not follow")
    window.press("r")
    check(window.settled_screenshot().pixels == first.pixels,
          "R did not bring back the first picture pixel for pixel")
    return window


def turn_and_tilt(program, positions):
    """A drag across turns the eye about the vertical by the pixels dragged; a long drag
    down tilts it only as far as the limit short of the pole above the centre."""
    window = program.wait_for_new_window()
    start = Camera(positions)
    heading, height, distance = start.line_of_sight()
    check(vertices_match(window.settled_screenshot(), start, positions), "unmoved camera")

    window.drag((200, 300), (320, 300), steps=6)
    turned = Camera(positions).seen_from(heading + 1.2, height, distance)
    check(vertices_match(window.settled_screenshot(), turned, positions),
          f"a drag of 120 pixels across did not turn the eye by {120 * DEGREES_PER_PIXEL:.0f} "
          "degrees about the vertical")

    window.drag((300, 100), (300, 500), steps=8)  # four radians down: past the pole
    tilted = Camera(positions).seen_from(heading + 1.2, TILT_LIMIT, distance)
    shot = window.settled_screenshot()
    check(vertices_match(shot, tilted, positions), "the tilt did not stop at its limit")
    window.drag((300, 500), (300, 100), steps=8)  # and four radians up: past the pole below
    tilted = Camera(positions).seen_from(heading + 1.2, -TILT_LIMIT, distance)
    check(vertices_match(window.settled_screenshot(), tilted, positions),
          "the tilt did not stop at its lower limit")
    return window


def zoom(program, positions):
    """Each notch divides or multiplies the eye's distance to the centre by the same factor;
    the centre stays in the middle of the window, so every vertex lands where the camera
    model, which looks at the centre, puts it."""
    window = program.wait_for_new_window()
    start = Camera(positions)
    heading, height, distance = start.line_of_sight()
    first = window.settled_screenshot()
    for notches, net in ((-2, -2), (3, 1), (-1, 0)):
        window.wheel(notches)
        camera = Camera(positions).seen_from(heading, height, distance / ZOOM_FACTOR ** net)
        shot = window.settled_screenshot()
        check(vertices_match(shot, camera, positions),
              f"{net} notches net do not put the eye at {ZOOM_FACTOR}^{-net} of its distance")
        if net == 0:
            check(shot.region(*SCENE) == first.region(*SCENE),
                  "the wheel turned back did not bring back the first picture")
    return window


def frame(program, what):
    window = program.wait_for_new_window()
    first = window.settled_screenshot()
    check_clipped(first, what)
    window.press("f")
    check_framed(window.settled_screenshot(), f"{what} after F")
    return window, first


def points_and_ends(window, first, positions, path):
    """P grows the red areas, 1, 3, 5 pixels, then back to 1; E marks the path's start in
    magenta and its end in cyan, on a path three pixels wide."""
    reds = [first.count_near(RED, tolerance=10, region=SCENE)]
    for _ in range(2):
        window.press("p")
        reds.append(window.settled_screenshot().count_near(RED, tolerance=10, region=SCENE))
    check(reds[0] < reds[1] < reds[2], f"P did not grow the points: {reds} red pixels")
    window.press("p")
    check(window.settled_screenshot().pixels == first.pixels, "a third P did not give 1 pixel")

    for colour in (MAGENTA, CYAN):
        check(first.count_near(colour, tolerance=60) == 0, f"{colour} before E")
    window.press("e")
    marked = window.settled_screenshot()
    camera = Camera(positions)
    start, end = camera.pixel(positions[path[0]]), camera.pixel(positions[path[-1]])
    check(marked.near(*start, MAGENTA, reach=1, tolerance=10), "no magenta square at the start")
    check(marked.near(*end, CYAN, reach=1, tolerance=10), "no cyan square at the end")
    for colour, at in ((MAGENTA, start), (CYAN, end)):
        # A square larger than the largest points, centred on the vertex.
        square = marked.count_near(colour, tolerance=10,
                                   region=(int(at[0]) - 8, int(at[1]) - 8, int(at[0]) + 9,
                                           int(at[1]) + 9))
        check(square >= 49, f"the {colour} square has {square} pixels")
        check(marked.count_near(colour, tolerance=10) == square, f"{colour} elsewhere too")
    thin = first.count_near(YELLOW, tolerance=10, region=SCENE)
    wide = marked.count_near(YELLOW, tolerance=10, region=SCENE)
    check(wide > 2 * thin, f"the marked path has {wide} yellow pixels against {thin}")
    window.press("e")
    check(window.settled_screenshot().pixels == first.pixels, "E again did not unmark the path")


def test(binary, xvfb):
    sphere_positions, sphere_edges = sphere()
    # Across the front of the sphere, which faces the unmoved camera: from a little above
    # and to one side of the middle to a little below and to the other side.
    path_ends = (7 * 24 + 1, 4 * 24 + 23)
    files = dict(demo_files())
    files["sphere.txt"] = graph_text(sphere_positions, sphere_edges)
    files["small.txt"] = graph_text(POSITIONS, EDGES)
    with started(binary, xvfb, files) as program:
        window = box_and_drag_and_reset(program)
        close_to_prompt(program, window, prompts=0)

        window, _ = frame(program, "the torus")
        window.press("b")  # the box, which the second demonstration turned off, is back
        check(window.settled_screenshot().count_near(WHITE, tolerance=10, region=SCENE) > 100,
              "B did not bring in the box")
        close_to_prompt(program, window, prompts=1)

        program.send("load small.txt")
        program.send("graph")
        window = program.wait_for_new_window()
        check(window.settled_screenshot().count_near(WHITE, tolerance=10, region=SCENE) > 50,
              "the box B turned on did not stay on for the next window")
        window.press("b")
        close_to_prompt(program, window, prompts=2)

        program.send("graph")
        close_to_prompt(program, turn_and_tilt(program, POSITIONS), prompts=3)
        program.send("graph")
        close_to_prompt(program, zoom(program, POSITIONS), prompts=4)

        program.send("load sphere.txt")
        program.send(f"findpath {path_ends[0]} {path_ends[1]}")
        program.wait_for_output("Total distance is")
        program.send("graph")
        window, first = frame(program, "the sphere")
        window.press("r")
        check(window.settled_screenshot().pixels == first.pixels, "R did not undo F")
        points_and_ends(window, first, sphere_positions, path_ends)
        close_to_prompt(program, window, prompts=5)

        program.send("quit")
        program.finish()


if __name__ == "__main__":
    run(test)

"""What the window tests share: their own Xvfb, the program with a pipe for its commands,
the viewer window with screenshots, keys and a close request, and where the camera puts
a point of the graph on the screen.

Every wait polls for what a person would wait to see, up to a generous deadline: the tests
check what the viewer shows, never how fast.
"""
import contextlib
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time

try:
    from Xlib import X, display as xdisplay, protocol
except ImportError:  # a Python of its own on PATH, without Debian's packages
    sys.path.append("/usr/lib/python3/dist-packages")
    from Xlib import X, display as xdisplay, protocol

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
WELCOME = "Welcome to the graph path solver. Enter help for commands."
WINDOW_SIZE = 600
DEADLINE = 60.0  # seconds; a sanitizer build draws with a software renderer, slowly
SOFTWARE_GL_DRIVER = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_ROOT = os.path.dirname(os.path.dirname(HERE))

sys.path.insert(0, os.path.join(SOURCE_ROOT, "tests", "support"))
from program_copy import isolated_program  # noqa: E402

RED = (255, 0, 0)
GREEN = (0, 255, 0)
BLUE = (0, 0, 255)
WHITE = (255, 255, 255)
YELLOW = (255, 255, 0)
BLACK = (0, 0, 0)


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def wait_until(predicate, what, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise TestFailure(f"gave up waiting for {what}")
        time.sleep(0.05)


class Xvfb:
    """A private X server on a display number that nobody else uses."""

    def __enter__(self):
        for number in range(70, 400):
            if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            self.process = subprocess.Popen(
                ["Xvfb", f":{number}", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.name = f":{number}"
            end = time.monotonic() + 20
            while self.process.poll() is None and time.monotonic() < end:
                if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                    try:
                        self.connection = xdisplay.Display(self.name)
                        return self
                    except Exception:
                        pass
                time.sleep(0.05)
            self._stop()  # another run took the number first: try the next one
        raise TestFailure("could not start Xvfb")

    def _stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def __exit__(self, *exc):
        try:
            self.connection.close()
        except Exception:
            pass
        self._stop()

    def viewer_windows(self):
        """Ids of the mapped 600 x 600 top-level windows."""
        ids = []
        root = self.connection.screen().root
        for child in root.query_tree().children:
            try:
                attributes = child.get_attributes()
                geometry = child.get_geometry()
            except Exception:
                continue  # destroyed while we looked
            if (attributes.map_state == X.IsViewable and geometry.width == WINDOW_SIZE
                    and geometry.height == WINDOW_SIZE):
                ids.append(child.id)
        return ids


def _preloads_for_sanitizer(binary):
    """What a sanitizer build of `binary` must have preloaded for Mesa's leaks to keep the
    name of their module: the software driver, after the AddressSanitizer runtime where that
    is a library of its own (g++); clang links it into the program. Nothing for a build
    without the sanitizer."""
    listing = subprocess.run(["ldd", binary], stdout=subprocess.PIPE, text=True).stdout
    for line in listing.splitlines():
        name, _, rest = line.strip().partition(" => ")
        if name.startswith("libasan.so"):
            return [rest.split(" (")[0], SOFTWARE_GL_DRIVER]
    with open(binary, "rb") as program:
        if b"__asan_init" in program.read():
            return [SOFTWARE_GL_DRIVER]
    return []


class Program:
    """The solver running in `workdir` on the Xvfb display; commands go to its stdin."""

    def __init__(self, binary, workdir, xvfb):
        env = dict(os.environ)
        env["DISPLAY"] = xvfb.name
        env.pop("WAYLAND_DISPLAY", None)
        # Leaks inside Mesa's GL libraries are not ours to fix: lsan.supp names them. Its
        # software driver is unloaded before the leak check, which would leave its leaks
        # without a module name to match; preloaded, it stays mapped and keeps its name.
        env["LSAN_OPTIONS"] = f"suppressions={os.path.join(HERE, 'lsan.supp')}:print_suppressions=0"
        preloads = _preloads_for_sanitizer(binary)
        if preloads and os.path.exists(SOFTWARE_GL_DRIVER):
            env["LD_PRELOAD"] = " ".join(preloads)
        self.xvfb = xvfb
        self.windows_seen = set()
        self.process = subprocess.Popen([binary], cwd=workdir, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        self._lock = threading.Lock()
        self._stdout = b""
        self._stderr = b""
        self._readers = [
            threading.Thread(target=self._read, args=(self.process.stdout, "_stdout"), daemon=True),
            threading.Thread(target=self._read, args=(self.process.stderr, "_stderr"), daemon=True),
        ]
        for reader in self._readers:
            reader.start()

    def _read(self, stream, field):
        while True:
            chunk = stream.read1(65536)
            if not chunk:
                return
            with self._lock:
                setattr(self, field, getattr(self, field) + chunk)

    @property
    def stdout(self):
        with self._lock:
            return self._stdout.decode("latin-1")

    @property
    def stderr(self):
        with self._lock:
            return self._stderr.decode("latin-1")

    def send(self, line):
        self.process.stdin.write((line + "\n").encode("latin-1"))
        self.process.stdin.flush()

    def wait_for_output(self, text, count=1):
        wait_until(lambda: self.stdout.count(text) >= count or self._ended(),
                   f"{count} x {text!r} on stdout")
        check(self.stdout.count(text) >= count,
              f"the program ended before printing {text!r} {count} times:\n{self.stdout}")

    def _ended(self):
        return self.process.poll() is not None

    def wait_for_new_window(self, first_picture=True):
        """The next viewer window that this program opens, once it shows its first picture
        (or as soon as it is there, when `first_picture` is false)."""
        def new_window():
            check(not self._ended(), f"the program ended instead of opening a window:\n{self.stdout}")
            fresh = [w for w in self.xvfb.viewer_windows() if w not in self.windows_seen]
            return fresh[0] if fresh else None
        window = Window(self.xvfb, wait_until(new_window, "a new viewer window"))
        self.windows_seen.add(window.id)
        if first_picture:
            # Until the first frame the window is black; every frame has text, lines or both.
            wait_until(lambda: window.screenshot().anything_drawn(),
                       "the first picture in the window")
        return window

    def cpu_seconds(self):
        """Processor time the program has used so far, all its threads together."""
        with open(f"/proc/{self.process.pid}/stat") as handle:
            fields = handle.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def workdir(self):
        return os.readlink(f"/proc/{self.process.pid}/cwd")

    def wait_for_window_gone(self, window):
        wait_until(lambda: window.id not in self.xvfb.viewer_windows(), "the window to close")

    def finish(self):
        """Ends the input and checks that the program leaves cleanly."""
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        try:
            code = self.process.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise TestFailure("the program did not end at the end of its input")
        for reader in self._readers:
            reader.join(10)
        check(code == 0, f"exit status {code}\n--- stderr\n{self.stderr}")
        for marker in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"):
            check(marker not in self.stderr, f"sanitizer report:\n{self.stderr}")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class Screenshot:
    def __init__(self, pixels):
        self.pixels = pixels

    def anything_drawn(self):
        return self.pixels.count(0) < len(self.pixels)

    def at(self, x, y):
        offset = (y * WINDOW_SIZE + x) * 3
        return tuple(self.pixels[offset:offset + 3])

    def near(self, x, y, colour, reach=2, tolerance=40):
        """True when a pixel within `reach` of (x, y) has about that colour."""
        x, y = int(round(x)), int(round(y))
        for yy in range(max(0, y - reach), min(WINDOW_SIZE, y + reach + 1)):
            for xx in range(max(0, x - reach), min(WINDOW_SIZE, x + reach + 1)):
                if close(self.at(xx, yy), colour, tolerance):
                    return True
        return False

    def count_near(self, colour, tolerance=40, region=(0, 0, WINDOW_SIZE, WINDOW_SIZE)):
        left, top, right, bottom = region
        count = 0
        for y in range(top, bottom):
            row = self.pixels[(y * WINDOW_SIZE + left) * 3:(y * WINDOW_SIZE + right) * 3]
            for i in range(0, len(row), 3):
                if close((row[i], row[i + 1], row[i + 2]), colour, tolerance):
                    count += 1
        return count

    def region(self, left, top, right, bottom):
        return b"".join(self.pixels[(y * WINDOW_SIZE + left) * 3:(y * WINDOW_SIZE + right) * 3]
                        for y in range(top, bottom))

    def save_png(self, path):
        subprocess.run(["convert", "-size", f"{WINDOW_SIZE}x{WINDOW_SIZE}", "-depth", "8",
                        "rgb:-", path], input=self.pixels, check=True)


def close(pixel, colour, tolerance):
    return all(abs(p - c) <= tolerance for p, c in zip(pixel, colour))


# Where the overlay lines stand: the camera line at the top, the counts line at the bottom.
TOP_TEXT = (0, 0, WINDOW_SIZE, 40)
BOTTOM_TEXT = (0, 560, WINDOW_SIZE, WINDOW_SIZE)
SCENE = (0, 40, WINDOW_SIZE, 560)


class Window:
    def __init__(self, xvfb, window_id):
        self.xvfb = xvfb
        self.id = window_id

    def screenshot(self):
        xwd = subprocess.run(["xwd", "-silent", "-id", str(self.id)], env=self._env(),
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if xwd.returncode != 0:
            raise TestFailure(f"xwd failed: {xwd.stderr.decode(errors='replace')}")
        raw = subprocess.run(["convert", "xwd:-", "-depth", "8", "rgb:-"], input=xwd.stdout,
                             stdout=subprocess.PIPE, check=True).stdout
        check(len(raw) == WINDOW_SIZE * WINDOW_SIZE * 3, f"screenshot of {len(raw)} bytes")
        return Screenshot(raw)

    def settled_screenshot(self):
        """A picture that the next frame repeats: the camera stands still."""
        previous = self.screenshot()
        def same_again():
            nonlocal previous
            current = self.screenshot()
            if current.pixels == previous.pixels:
                return current
            previous = current
            return None
        return wait_until(same_again, "a still picture")

    def _env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.xvfb.name
        return env

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self._env(), check=True,
                       stdout=subprocess.DEVNULL)

    def focus(self):
        self.xdotool("windowfocus", "--sync", str(self.id))

    def press(self, key):
        self.focus()
        self.xdotool("key", key)

    def hold(self, key, seconds):
        self.focus()
        self.xdotool("keydown", key)
        time.sleep(seconds)
        self.xdotool("keyup", key)

    def drag(self, start, end, steps=10):
        """Drags with the left button from `start` to `end`, window pixels, in even steps:
        one pointer motion event each."""
        self.focus()
        self.xdotool("mousemove", "--window", str(self.id), *map(str, start))
        self.xdotool("mousedown", "1")
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step // steps
            y = start[1] + (end[1] - start[1]) * step // steps
            self.xdotool("mousemove", "--window", str(self.id), str(x), str(y))
        self.xdotool("mouseup", "1")

    def wheel(self, notches):
        """Turns the wheel over the window's middle: positive notches away from the user
        (button 4), negative towards (button 5)."""
        self.focus()
        self.xdotool("mousemove", "--window", str(self.id), str(WINDOW_SIZE // 2),
                     str(WINDOW_SIZE // 2))
        button = "4" if notches > 0 else "5"
        for _ in range(abs(notches)):
            self.xdotool("click", button)

    def cover(self, left, top, width, height, seconds=0.3):
        """Puts another window over part of this one for a while, as a dialog or a menu
        would: the X server forgets what lay under it."""
        connection = self.xvfb.connection
        screen = connection.screen()
        cover = screen.root.create_window(left, top, width, height, 0, screen.root_depth,
                                          X.InputOutput, X.CopyFromParent,
                                          background_pixel=screen.white_pixel,
                                          override_redirect=True)
        cover.map()
        connection.sync()
        time.sleep(seconds)
        cover.destroy()
        connection.sync()

    def request_close(self):
        """What a window manager's close button sends: WM_DELETE_WINDOW."""
        connection = self.xvfb.connection
        window = connection.create_resource_object("window", self.id)
        protocols = connection.intern_atom("WM_PROTOCOLS")
        delete = connection.intern_atom("WM_DELETE_WINDOW")
        message = protocol.event.ClientMessage(window=window, client_type=protocols,
                                               data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=0)
        connection.flush()


class Camera:
    """The viewer's camera for a graph of these vertex positions, moved by `offset`: where
    a world point lands in the window, in pixels."""

    def __init__(self, positions, offset=(0.0, 0.0, 0.0)):
        count = len(positions)
        self.center = tuple(sum(p[axis] for p in positions) / count for axis in range(3))
        self.radius = max(math.dist(p, self.center) for p in positions)
        self.eye = (self.center[0] + offset[0], self.center[1] + offset[1] + 2.5,
                    self.center[2] + offset[2] - 2 * self.radius)

    def seen_from(self, heading, height, distance):
        """The same camera moved to look at the centre from `distance` away, turned by
        `heading` radians about the vertical from the low-z side and raised by `height`
        radians."""
        self.eye = (self.center[0] + distance * math.cos(height) * math.sin(heading),
                    self.center[1] + distance * math.sin(height),
                    self.center[2] - distance * math.cos(height) * math.cos(heading))
        return self

    def line_of_sight(self):
        """(heading, height, distance) of the eye as seen from the centre."""
        x, y, z = _sub(self.eye, self.center)
        distance = math.sqrt(x * x + y * y + z * z)
        return math.atan2(x, -z), math.asin(y / distance), distance

    def pixel(self, point):
        forward = _normalise(_sub(self.center, self.eye))
        side = _normalise(_cross(forward, (0.0, 1.0, 0.0)))
        up = _cross(side, forward)
        relative = _sub(point, self.eye)
        x, y, depth = _dot(relative, side), _dot(relative, up), _dot(relative, forward)
        # The frustum is one unit wide and high at distance one.
        ndc_x, ndc_y = 2 * x / depth, 2 * y / depth
        return ((ndc_x + 1) / 2 * WINDOW_SIZE, (1 - ndc_y) / 2 * WINDOW_SIZE)

    def depth(self, point):
        return _dot(_sub(point, self.eye), _normalise(_sub(self.center, self.eye)))


def _sub(a, b):
    return tuple(p - q for p, q in zip(a, b))


def _dot(a, b):
    return sum(p * q for p, q in zip(a, b))


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _normalise(a):
    length = math.sqrt(_dot(a, a))
    return tuple(p / length for p in a)


def random_cloud(vertices, edges, seed, extent=100):
    """Points spread evenly over a cube of half-width `extent` and edges between random pairs
    of them, the same for the same seed: (positions, edges)."""
    rng = random.Random(seed)
    positions = [tuple(rng.uniform(-extent, extent) for _ in range(3)) for _ in range(vertices)]
    links = [(rng.randrange(vertices), rng.randrange(vertices)) for _ in range(edges)]
    return positions, links


def graph_text(positions, edges):
    lines = [f"VERTEX2 {i} {x} {y} {z}" for i, (x, y, z) in enumerate(positions)]
    lines += [f"EDGE2 {a} {b}" for a, b in edges]
    return "\n".join(lines) + "\n"


def make_workdir(files, font=True):
    """A fresh working directory with the font (unless told otherwise) and the given files."""
    workdir = tempfile.mkdtemp(prefix="viewer-window-test-")
    if font:
        shutil.copy(FONT, os.path.join(workdir, "verdana.ttf"))
    for name, text in files.items():
        with open(os.path.join(workdir, name), "w") as handle:
            handle.write(text)
    return workdir


def run(test, binary_argument=None):
    """Runs `test(binary, xvfb)` and exits 0 on success, 1 with the reason otherwise. The
    binary is a copy that sees only the files a test places in its working directory."""
    with isolated_program(os.path.abspath(binary_argument or sys.argv[1])) as binary:
        run_as_is(test, binary)


def run_as_is(test, binary):
    """Like `run`, on `binary` itself, with whatever files it finds around it."""
    try:
        with Xvfb() as xvfb:
            test(binary, xvfb)
    except TestFailure as failure:
        print(f"FAILED: {failure}")
        sys.exit(1)
    print("passed")


@contextlib.contextmanager
def started(binary, xvfb, files, font=True):
    """The program running in a fresh directory that holds `files`; ended and cleaned up
    after the block, whatever happened in it."""
    workdir = make_workdir(files, font)
    program = Program(binary, workdir, xvfb)
    try:
        yield program
    except TestFailure:
        print(f"--- stdout so far\n{program.stdout}\n--- stderr so far\n{program.stderr}")
        raise
    finally:
        program.kill()
        shutil.rmtree(workdir, ignore_errors=True)


def demo_files():
    """The two demonstration graphs of the repository, by the names the program loads."""
    files = {}
    for name in ("GraphTest2.txt", "Graph.txt"):
        with open(os.path.join(SOURCE_ROOT, "data", name)) as handle:
            files[name] = handle.read()
    return files


def close_to_prompt(program, window, prompts):
    """Closes the window with Escape and waits for it to be gone and for the prompt to have
    been shown `prompts` times."""
    window.press("Escape")
    program.wait_for_window_gone(window)
    program.wait_for_output(WELCOME, count=prompts)


def close_and_quit(program, window, prompts):
    """Closes the window with Escape, waits for the prompt to have been shown `prompts`
    times, and ends the program, checking that it leaves cleanly."""
    close_to_prompt(program, window, prompts)
    program.send("quit")
    program.finish()


def close_startup_demos(program):
    """Start-up opens one window per demonstration; this closes both and waits for the prompt."""
    for _ in range(2):
        window = program.wait_for_new_window()
        window.press("Escape")
        program.wait_for_window_gone(window)
    program.wait_for_output(WELCOME)


def view_loaded(program, name, *commands):
    """Closes the start-up demonstrations, loads `name`, sends `commands`, opens the viewer,
    and returns its window."""
    close_startup_demos(program)
    program.send(f"load {name}")
    for command in commands:
        program.send(command)
    program.send("graph")
    return program.wait_for_new_window()

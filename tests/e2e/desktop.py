"""A private X server and real pointer and keyboard events for the end-to-end walk.

Xvfb runs without a window manager: windows appear where the program puts them, and keyboard
focus moves only when someone sets it. Everything that waits polls a condition against a
deadline; the only fixed pause is the short one between two pointer events, without which Qt
would merge consecutive moves into one.
"""

import argparse
import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time
import traceback

from x11_pixels import ScreenReader

EVENT_PAUSE = 0.05   # between two pointer events
POLL_STEP = 0.02
DEFAULT_DEADLINE = 20.0
PR_SET_PDEATHSIG = 1


class WalkFailure(AssertionError):
    """A step of the walk did not give what it should."""


def wait_for(condition, what, deadline=DEFAULT_DEADLINE, watch=None):
    """Polls condition() until it returns a true value, which it returns. what names the
    awaited state in the failure (a function giving text is called only then); watch, if
    given, runs before each poll and raises when waiting has become pointless."""
    end = time.monotonic() + deadline
    while True:
        if watch:
            watch()
        result = condition()
        if result:
            return result
        if time.monotonic() > end:
            text = what() if callable(what) else what
            raise WalkFailure(f"timed out after {deadline:.0f} s waiting for {text}")
        time.sleep(POLL_STEP)


def end_with_parent():
    """For subprocess preexec_fn: the child gets SIGTERM when the walk dies, even by SIGKILL,
    so neither the X server nor the program under test outlives it."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)
    except (OSError, AttributeError):
        pass  # not Linux: the walk's own clean-up still ends them


def report_failure(failure, desktop):
    """Prints a failed run's trace, the windows shown and the failure; returns exit code 1."""
    traceback.print_exc()
    if desktop:
        print(f"windows shown: {desktop.describe_windows()}")
    print(f"FAILED: {failure}")
    return 1


def missing_tools():
    return [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]


SKIPPED = 77


def stop_on_signal(number, _frame):
    # A terminated walk (a CTest timeout, Ctrl+C) still runs its clean-up.
    raise WalkFailure(f"stopped by signal {number}")


class Session:
    """What a walk started and the run ends, whatever happens: its X server and the editor it
    drives (whose output is printed then)."""

    def __init__(self):
        self.desktop = None
        self.walk = None

    def close(self):
        if self.walk:
            self.walk.stop_editor()
            if os.path.exists(self.walk.log_path):
                with open(self.walk.log_path) as log:
                    text = log.read().strip()
                if text:
                    print("editor output:\n" + text)
        if self.desktop:
            self.desktop.close()


def run_walk(doc, folder_prefix, body, pictures=True):
    """A walk's whole run: the command line (--editor, --pictures when the walk needs the
    e2e_pictures program, --keep), skipped without Xvfb or xdotool, a work folder removed at the
    end unless kept. body(arguments, folder, session) walks; what it starts goes into session.
    Returns the exit code: 0 passed, 1 failed, 77 skipped."""
    signal.signal(signal.SIGTERM, stop_on_signal)
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--editor", required=True, help="the tesnik executable")
    if pictures:
        parser.add_argument("--pictures", required=True, help="the e2e_pictures program")
    parser.add_argument("--keep", action="store_true", help="keep the work folder")
    arguments = parser.parse_args()
    arguments.editor = os.path.abspath(arguments.editor)
    missing = missing_tools()
    if missing:
        print(f"SKIPPED: {', '.join(missing)} not installed (scripts/setup installs them)")
        return SKIPPED

    began = time.monotonic()
    folder = os.path.realpath(tempfile.mkdtemp(prefix=folder_prefix))
    session = Session()
    try:
        body(arguments, folder, session)
        print(f"PASSED in {time.monotonic() - began:.1f} s (display {session.desktop.display})")
        return 0
    except Exception as failure:  # noqa: BLE001 -- every failure is reported the same way
        return report_failure(failure, session.desktop)
    finally:
        session.close()
        if arguments.keep:
            print(f"work folder kept: {folder}")
        else:
            shutil.rmtree(folder, ignore_errors=True)


class Window:
    """A top-level window and its place on the screen (no window manager: no frame)."""

    def __init__(self, desktop, window_id):
        self.desktop = desktop
        self.id = window_id
        shell = desktop.xdotool("getwindowgeometry", "--shell", window_id)
        values = dict(line.split("=", 1) for line in shell.split())
        self.left, self.top = int(values["X"]), int(values["Y"])
        self.width, self.height = int(values["WIDTH"]), int(values["HEIGHT"])
        self.client_top = 0  # where the laid-out client area starts below a menu bar

    def screen_point(self, x, y):
        """A point of the window's laid-out client area on the screen."""
        return self.left + x, self.top + self.client_top + y

    def __repr__(self):
        return f"window {self.id} at {self.left},{self.top} size {self.width}x{self.height}"


class Desktop:
    """Xvfb on a free display, with xdotool and a pixel reader bound to it."""

    def __init__(self, width=1024, height=768):
        read_end, write_end = os.pipe()
        # -displayfd: the server picks a free display number and writes it once it is ready.
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=end_with_parent)
        os.close(write_end)
        try:
            self.display_number = self._read_display_number(read_end)
        finally:
            os.close(read_end)
        self.display = f":{self.display_number}"
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("XAUTHORITY", None)
        self.screen = ScreenReader(self.display_number)
        self.watch = None  # checked on every poll, e.g. that the program under test still runs

    def _read_display_number(self, read_end):
        text = b""
        end = time.monotonic() + DEFAULT_DEADLINE
        while not text.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, end - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                raise WalkFailure("Xvfb did not start")
            text += chunk
        return int(text)

    def close(self):
        self.screen.close()
        self.server.terminate()
        try:
            self.server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()

    # xdotool -----------------------------------------------------------------------------

    def xdotool(self, *arguments, check=True):
        done = subprocess.run(["xdotool", *map(str, arguments)], env=self.env,
                              capture_output=True, text=True, timeout=30)
        if check and done.returncode != 0:
            raise WalkFailure(f"xdotool {' '.join(map(str, arguments))} failed: "
                              f"{done.stderr.strip()}")
        return done.stdout

    def visible_windows(self, title):
        """Ids of the mapped windows whose title is exactly title."""
        pattern = "^" + re.escape(title) + "$"
        found = self.xdotool("search", "--onlyvisible", "--name", pattern, check=False)
        return found.split()

    def wait_for_window(self, title, deadline=DEFAULT_DEADLINE):
        ids = wait_for(lambda: self.visible_windows(title), f"the window '{title}'", deadline,
                       self.watch)
        if len(ids) != 1:
            raise WalkFailure(f"{len(ids)} windows named '{title}' are shown")
        return Window(self, ids[0])

    def wait_until_gone(self, title, deadline=DEFAULT_DEADLINE):
        wait_for(lambda: not self.visible_windows(title), f"'{title}' to close", deadline,
                 self.watch)

    def describe_windows(self):
        """The titles of the windows shown, for failure reports."""
        ids = self.xdotool("search", "--onlyvisible", "--name", ".", check=False).split()
        return [self.xdotool("getwindowname", i, check=False).strip() for i in ids]

    def focus(self, window):
        self.xdotool("windowfocus", "--sync", window.id)

    # pointer -----------------------------------------------------------------------------

    def move(self, window, x, y):
        self.xdotool("mousemove", *window.screen_point(x, y))
        time.sleep(EVENT_PAUSE)

    def press(self, button=1):
        self.xdotool("mousedown", button)
        time.sleep(EVENT_PAUSE)

    def release(self, button=1):
        self.xdotool("mouseup", button)
        time.sleep(EVENT_PAUSE)

    def click(self, window, x, y, button=1):
        # Press, pause, release: a click whose release came too fast could reach a modal box
        # that the press opened.
        self.move(window, x, y)
        self.press(button)
        self.release(button)

    def drag(self, window, start, end, button=1, modifier=None):
        """Press at start, move to end, release; with a key such as 'shift' held throughout."""
        if modifier:
            self.key_down(modifier)
        try:
            self.move(window, *start)
            self.press(button)
            self.move(window, *end)
            self.release(button)
        finally:
            if modifier:
                self.key_up(modifier)

    # keyboard ----------------------------------------------------------------------------

    def key(self, *keys, delay=30):
        self.xdotool("key", "--delay", delay, *keys)

    def key_down(self, key):
        self.xdotool("keydown", key)
        time.sleep(EVENT_PAUSE)

    def key_up(self, key):
        self.xdotool("keyup", key)
        time.sleep(EVENT_PAUSE)

    def type_text(self, text):
        self.xdotool("type", "--delay", 15, text)

    # screen ------------------------------------------------------------------------------

    def colour_at(self, window, x, y):
        return self.screen.pixel(*window.screen_point(x, y))

#!/usr/bin/env python3
"""End-to-end walk through Tesnik in a private X server, driven by real pointer and keyboard
events: load three reference pictures through the file dialog, cut glyphs on the canvas and in
the magnifier, align baselines, set the parameters, patch tomb4.exe, save a preset, disturb
the edit, load the preset back, save it again, patch again, undo a stored cut and a preset
load with Ctrl+Z, nudge a rectangle from the keyboard, save in place with Ctrl+S, load a
font.pc it wrote and export it again through File > Export font.pc..., make a sheet from
DejaVu Sans through File > New sheet from a font... and undo it, and quit with unsaved
work through the question (Cancel, then Save) with the magnifier shown.
It checks what the screen shows at each step, the patched bytes against the patch map, both
presets line by line, and that the editor ends.

Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
"""

import json
import os
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, WalkFailure, end_with_parent, run_walk, wait_for  # noqa: E402
from desktop import Window  # noqa: E402
from game_font import GameFont  # noqa: E402
from expected_files import (ENTRY_COUNT, Entry, Parameters, differences, game_stand_in, patched,  # noqa: E402
                            preset_lines)

MAIN_TITLE = "Tesnik / Brodda 0.43"
MAGNIFIER_TITLE = "Magnifier"
PREVIEW_TITLE = "Text preview"
EXE_SIZE = 720_000
TWIPS_PER_PIXEL = 15
STATUS_LINE_TWIPS = 330  # the status line below the laid-out client area

# Colours on screen (red, green, blue).
SHAPE3_PEN = (255, 255, 192)      # the canvas cut rectangle, &H00C0FFFF
SHAPE1_PEN = (255, 255, 128)      # the magnifier cut rectangle, &H0080FFFF
OLD_HIGHLIGHT = (255, 192, 192)   # &H00C0C0FF
PLAIN_BUTTON = (255, 255, 255)
CROSSHAIR_COLOUR_1 = (255, 128, 128)  # the second colour option, &H008080FF
JPEG_TOLERANCE = 16
DOUBLE_CLICK_PAUSE = 0.6  # seconds; longer than Qt's double-click interval (400 ms)
RENDERING_BACKGROUND = (72, 72, 72)   # the text preview's rendering behind the glyphs
PREVIEW_HIGHLIGHT = (255, 230, 0)     # around the selected character in the preview
PREVIEW_SIZE = (500, 400)             # the walk's preview: clear of the main window's panel
GAME_SCREEN = (640, 480)              # the preview's screen when it opens


def px(twips):
    return int(twips / TWIPS_PER_PIXEL + 0.5)


def centre(left, top, width, height):
    """The centre, in window pixels, of a control laid out in twips."""
    return px(left) + px(width) // 2, px(top) + px(height) // 2


# Main window controls, from the layout (twips).
LOAD_BMP = centre(4800, 8400, 1215, 375)
LOAD_PRESET = centre(6120, 8400, 1215, 375)
SAVE_PRESET = centre(7440, 8400, 1215, 375)
PATCH = centre(8760, 8400, 855, 375)
QUIT = centre(9720, 8400, 855, 375)
OLD = (px(9480) + 3, px(6780) + 3)   # inside its 1-pixel border, clear of the caption
NEW = centre(9990, 6780, 500, 300)
MAGNIFIER_TOGGLE = centre(7520, 180, 255, 255)
LIST_FIRST_ROW = (px(8040) + 30, px(240) + 6)
FIELDS = {  # the seven parameter fields
    1: centre(8800, 6795, 615, 285), 2: centre(8000, 6795, 615, 285),
    3: centre(9900, 6140, 585, 285), 4: centre(9900, 7155, 585, 285),
    5: centre(9900, 7515, 585, 285), 6: centre(9900, 7880, 585, 285),
    7: centre(9090, 7880, 585, 285)}
CANVAS_INNER = (px(120) + 2, px(580) + 2)   # inside the 2-pixel border; 2 pixels a unit
NOTICE = (CANVAS_INNER[0] + px(3480) + 2, CANVAS_INNER[1] + px(3480) + 2)  # inside its border
NOTICE_BACKGROUND = (255, 224, 192)         # &H00C0E0FF
PANEL = (px(8010), px(4850))                # the alignment panel: its own pixels
# Magnifier controls (twips in its window); its view's inner area starts 2 pixels in.
MAGNIFIER_INNER = (2, 2)
AXES = centre(2400, 3930, 615, 255)
COLOUR_OPTIONS = [centre(left, 3930, 255, 255) for left in (3060, 3330, 3600)]


def near(colour, expected, tolerance=0):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


class Walk:
    def __init__(self, desktop, editor_path, folder, pictures):
        self.desktop = desktop
        self.editor_path = editor_path
        self.folder = folder
        self.pictures = pictures
        self.exe_path = os.path.join(folder, "tomb4.exe")
        self.start_folder = folder   # the editor's working folder
        self.entries = [Entry() for _ in range(ENTRY_COUNT)]
        self.parameters = Parameters()
        self.rulers = [-500, -20]    # rulers 1 and 2 as laid out, in panel pixels
        self.axes = None             # MagnifierCodz before any click
        self.colour = 0
        self.background = ""
        self.editor = None
        self.log = None
        self.main = None
        self.magnifier = None
        self.magnifier_image_left = 0  # magnified image Left and Top, in view pixels
        self.magnifier_image_top = 0
        self.log_path = os.path.join(folder, "editor.log")
        self.last_list_click = 0.0
        self.preset_name = None      # the preset the title names: the last opened or saved

    # the editor process -------------------------------------------------------------------

    def start_editor(self, *arguments):
        runtime = os.path.join(self.folder, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)  # a second start in one walk reuses it
        env = dict(self.desktop.env, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(self.folder, "config"), HOME=self.folder)
        self.log = open(self.log_path, "w")
        self.editor = subprocess.Popen([self.editor_path, *arguments], cwd=self.start_folder, env=env,
                                       stdout=self.log, stderr=subprocess.STDOUT,
                                       preexec_fn=end_with_parent)
        self.desktop.watch = self.check_editor_alive

    def check_editor_alive(self):
        if self.editor.poll() is not None:
            raise WalkFailure(f"the editor ended early with exit code {self.editor.returncode}")

    def stop_editor(self):
        if self.editor and self.editor.poll() is None:
            self.editor.kill()
            self.editor.wait()
        if self.log:
            self.log.close()

    # small steps ----------------------------------------------------------------------------

    def click(self, point, window=None):
        self.desktop.click(window or self.main, *point)

    def wait_colour(self, window, point, colour, what, tolerance=0):
        wait_for(lambda: near(self.desktop.colour_at(window, *point), colour, tolerance),
                 lambda: f"{what}: colour {colour} at {point}, shown "
                         f"{self.desktop.colour_at(window, *point)}", watch=self.desktop.watch)

    def canvas_point(self, u, v):
        return CANVAS_INNER[0] + 2 * u, CANVAS_INNER[1] + 2 * v

    def view_point(self, x, y):
        return MAGNIFIER_INNER[0] + x, MAGNIFIER_INNER[1] + y

    def panel_point(self, x, y):
        return PANEL[0] + x, PANEL[1] + y

    def through_file_dialog(self, button, title, path):
        """Opens a file dialog with a button, types the full path and accepts it."""
        self.click(button)
        dialog = self.desktop.wait_for_window(title)
        self.desktop.focus(dialog)
        self.desktop.key("ctrl+a")
        self.desktop.type_text(path)
        self.desktop.key("Return")
        self.desktop.wait_until_gone(title)

    def answer_confirmation(self, key):
        box = self.desktop.wait_for_window("Confirm file modifying")
        self.desktop.focus(box)
        self.desktop.key(key)
        self.desktop.wait_until_gone("Confirm file modifying")

    def select_character(self, index):
        """A click in the list, then Home and Down keys, or End and Up keys, to the index."""
        self.desktop.focus(self.main)
        # Two clicks on the list within the double-click time would open Character values.
        time.sleep(max(0.0, self.last_list_click + DOUBLE_CLICK_PAUSE - time.monotonic()))
        self.click(LIST_FIRST_ROW)
        self.last_list_click = time.monotonic()
        keys = ["Home"] + ["Down"] * index if index <= 60 else \
            ["End"] + ["Up"] * (ENTRY_COUNT - 1 - index)
        self.desktop.key(*keys, delay=8)

    def type_into_field(self, number, text):
        self.click(FIELDS[number])
        self.desktop.key("ctrl+a")
        self.desktop.type_text(text)

    # steps of the road -----------------------------------------------------------------------

    def start(self, *arguments, preset_name=None, modified=False):
        """Starts the editor, with arguments such as files to open, and waits for its window,
        titled after the preset it opens, if any, and marked modified when a picture named
        after the preset replaced the one the preset names."""
        with open(self.exe_path, "wb") as exe:
            exe.write(game_stand_in(EXE_SIZE))
        self.start_editor(*arguments)
        self.preset_name = preset_name
        self.main = self.desktop.wait_for_window(self.title(modified=modified))
        # The menu bar sits above the laid-out client area, which keeps its size; the status
        # line below it.
        menu_height = self.main.height - px(8865) - px(STATUS_LINE_TWIPS)
        if self.main.width != px(10665) or not 10 <= menu_height <= 60:
            raise WalkFailure(f"main {self.main}: client area should be {px(10665)}x{px(8865)} "
                              "below a menu bar")
        self.main.client_top = menu_height
        self.wait_colour(self.main, OLD, OLD_HIGHLIGHT, "OLD highlighted at start")

    def load_pictures(self):
        for picture in self.pictures:
            self.through_file_dialog(LOAD_BMP, "Load reference font bitmap", picture["path"])
            self.background = picture["path"]
            tolerance = JPEG_TOLERANCE if picture["path"].endswith(".jpg") else 0
            for where, colour in (("quarter", picture["quarter"]),
                                  ("three_quarters", picture["three_quarters"])):
                unit = 64 if where == "quarter" else 192
                self.wait_colour(self.main, self.canvas_point(unit, unit), tuple(colour),
                                 f"{os.path.basename(picture['path'])} on the canvas",
                                 tolerance)

    def wait_for_canvas_cut_start(self, u, v):
        """The cut rectangle of one canvas unit (2 x 2 pixels) at u, v, and nothing beside."""
        x, y = self.canvas_point(u, v)

        def started():
            block = self.desktop.screen.region(*self.main.screen_point(x, y), 3, 3)
            inside = block[0][0] == block[1][1] == block[0][1] == SHAPE3_PEN
            return inside and block[0][2] != SHAPE3_PEN and block[2][0] != SHAPE3_PEN
        wait_for(started, f"the cut to start at canvas unit {u},{v}", watch=self.desktop.watch)

    def cut_on_canvas(self, index, u, v, width, height):
        self.select_character(index)
        start = self.canvas_point(u, v)
        self.desktop.move(self.main, *start)
        self.desktop.press(1)
        # The first move with the left button held sets the anchor: half a unit right of the
        # press, still in unit u. It must reach the editor before the move that grows the cut.
        self.desktop.move(self.main, start[0] + 1, start[1])
        self.wait_for_canvas_cut_start(u, v)
        self.desktop.move(self.main, *self.canvas_point(u + width, v + height))
        self.desktop.release(1)
        self.store_cut()
        self.entries[index].x, self.entries[index].y = u, v
        self.entries[index].width, self.entries[index].height = width, height

    def store_cut(self):
        """A right press stores the cut rectangle into the selected entry."""
        self.desktop.press(3)
        self.desktop.release(3)

    def align(self, index, pointer_y):
        """Drags the preview with its bottom edge to the pointer; a right press stores it."""
        entry = self.entries[index]
        self.desktop.drag(self.main, self.panel_point(80, 30), self.panel_point(81, pointer_y))
        # Left and bottom edge snap to the even pixel at or before the pointer.
        left, top = 80, pointer_y - 2 * entry.height - (pointer_y % 2)
        self.desktop.move(self.main, *self.panel_point(80, 40))
        self.desktop.press(3)
        self.desktop.release(3)
        entry.baseline = int((top - 52) / 2)
        # The preview shows the cut's corner of the reference picture (the GIF).
        self.wait_colour(self.main, self.panel_point(left + 1, top + 1),
                         self.gif_colour(entry.y), f"the preview of entry {index}")

    def gif_colour(self, v):
        """The GIF's colour at canvas row v: its upper half, then its lower half."""
        gif = self.pictures[-1]
        return tuple(gif["quarter"] if v < 128 else gif["three_quarters"])

    def move_rulers(self):
        self.desktop.drag(self.main, self.panel_point(100, 10), self.panel_point(100, 20), button=2)
        self.rulers[1] = 20
        self.desktop.drag(self.main, self.panel_point(100, 10), self.panel_point(100, 60), button=2,
                          modifier="shift")
        self.rulers[0] = 60

    def show_magnifier(self):
        self.click(MAGNIFIER_TOGGLE)
        self.magnifier = self.desktop.wait_for_window(MAGNIFIER_TITLE)
        expected = (self.main.left - 32, self.main.top - 32)
        if (self.magnifier.left, self.magnifier.top) != expected:
            raise WalkFailure(f"magnifier {self.magnifier}: should open at {expected}, "
                              f"32 pixels left of and above the main window")
        # Unpanned, the view shows canvas units 0..63: the top half of the GIF.
        self.wait_colour(self.magnifier, self.view_point(100, 100), self.gif_colour(25),
                         "the reference picture in the magnifier")

    def set_axes(self):
        self.click(AXES, self.magnifier)
        self.click(COLOUR_OPTIONS[1], self.magnifier)
        self.axes, self.colour = 1, 1
        # The crosshair follows the pointer, in the chosen colour.
        self.desktop.move(self.magnifier, *self.view_point(200, 200))
        self.wait_colour(self.magnifier, self.view_point(200, 230), CROSSHAIR_COLOUR_1,
                         "the vertical crosshair line")

    def pan_magnifier(self, u, v):
        """A Shift-move over the canvas centres the magnifier on even units near u, v."""
        self.desktop.key_down("shift")
        try:
            self.desktop.move(self.main, *self.canvas_point(u, v))
        finally:
            self.desktop.key_up("shift")
        self.magnifier_image_left = self.pan_offset(u)
        self.magnifier_image_top = self.pan_offset(v)
        # The view now shows canvas unit v at its middle.
        self.wait_colour(self.magnifier, self.view_point(128, 128), self.gif_colour(v),
                         "the panned magnifier")

    @staticmethod
    def pan_offset(unit):
        if unit <= 32:
            return 0
        if unit >= 224:
            return -768
        return 128 - 8 * (unit // 2)

    def view_unit(self, x, y):
        return ((x - self.magnifier_image_left) // 4, (y - self.magnifier_image_top) // 4)

    def wait_for_view_cut_start(self, x, y):
        """The magnifier's 4 x 4 cut rectangle on the 4-pixel grid under x, y."""
        left, top = self.view_point(x // 4 * 4, y // 4 * 4)

        def started():
            block = self.desktop.screen.region(*self.magnifier.screen_point(left, top), 5, 5)
            inside = block[0][0] == block[3][3] == SHAPE1_PEN
            return inside and block[0][4] != SHAPE1_PEN and block[4][0] != SHAPE1_PEN
        wait_for(started, f"the magnifier cut to start at view pixel {x},{y}",
                 watch=self.desktop.watch)

    def cut_in_magnifier(self, index, start, end):
        """A cut in the view whose first move is at pixel start and last at pixel end. With
        start at 4k + 2 the crosshair lines miss the pixels that show the cut has started."""
        self.select_character(index)
        self.desktop.move(self.magnifier, *self.view_point(start[0] - 1, start[1]))
        self.desktop.press(1)
        self.desktop.move(self.magnifier, *self.view_point(*start))
        self.wait_for_view_cut_start(*start)
        self.desktop.move(self.magnifier, *self.view_point(*end))
        self.desktop.release(1)
        self.store_cut()
        u, v = self.view_unit(*start)
        end_u, end_v = self.view_unit(*end)
        e = self.entries[index]
        e.x, e.y, e.width, e.height = u, v, end_u - u, end_v - v

    def set_parameters(self):
        self.desktop.focus(self.main)
        self.type_into_field(3, "3x")    # becomes 3 when the focus leaves it
        self.type_into_field(4, "0.1")
        self.type_into_field(5, "0.8")
        self.type_into_field(6, "1.5")
        self.type_into_field(7, "2")
        self.type_into_field(2, "640")
        self.wait_colour(self.main, OLD, PLAIN_BUTTON, "OLD plain once the width reads 640")
        self.click(OLD)
        self.wait_colour(self.main, OLD, OLD_HIGHLIGHT, "OLD highlighted after OLD")
        p = self.parameters
        p.baseline_abs, p.spacing, p.squashed_text_factor = "3", "0.1", "0.8"
        p.add_pixels_right, p.add_pixels_left = "1.5", "2"
        p.resolution1, p.resolution2 = "240", "512"

    def choose_new_resolution(self):
        self.click(NEW)
        self.wait_colour(self.main, OLD, PLAIN_BUTTON, "OLD plain after NEW")
        self.desktop.focus(self.main)
        self.type_into_field(1, "480")
        self.click(FIELDS[4])            # the focus leaves the height field
        self.parameters.resolution1, self.parameters.resolution2 = "480", "800"

    def patch(self, original):
        """Cancels a first confirmation, then patches; returns the file as expected. The
        first patch keeps the game's original in tomb4.exe.bak; later ones leave it alone."""
        backup_before = self.read_backup()
        self.click(PATCH)
        self.answer_confirmation("Escape")
        if self.read_exe() != original:
            raise WalkFailure("Cancel in the confirmation changed tomb4.exe")
        expected = patched(original, self.entries, self.parameters)
        if self.read_backup() != backup_before:
            raise WalkFailure("Cancel in the confirmation touched tomb4.exe.bak")
        self.click(PATCH)
        self.answer_confirmation("Return")
        wait_for(lambda: self.colour_near_notice() == NOTICE_BACKGROUND,
                 lambda: f"the notice ' EXE patched! ': colour {NOTICE_BACKGROUND} at {NOTICE}, "
                         f"shown {self.colour_near_notice()}", watch=self.desktop.watch)
        wait_for(lambda: self.read_exe() == expected,
                 lambda: "tomb4.exe patched as the patch map says; "
                         + "; ".join(differences(self.read_exe(), expected)),
                 watch=self.desktop.watch)
        wanted_backup = backup_before if backup_before is not None else original
        if self.read_backup() != wanted_backup:
            raise WalkFailure("tomb4.exe.bak should hold the file as it was before the first patch")
        return expected

    def colour_near_notice(self):
        return self.desktop.colour_at(self.main, *NOTICE)

    def read_backup(self):
        path = self.exe_path + ".bak"
        if not os.path.exists(path):
            return None
        with open(path, "rb") as backup:
            return backup.read()

    def read_exe(self):
        with open(self.exe_path, "rb") as exe:
            return exe.read()

    def save_preset(self, name):
        path = os.path.join(self.folder, name)
        self.through_file_dialog(SAVE_PRESET, "Save Tesnik preset", path)
        wait_for(lambda: os.path.exists(path), f"the preset {name}", watch=self.desktop.watch)
        self.check_preset(path, name)
        self.preset_name = name
        return path

    def preset_problem(self, path, name):
        """What differs between the preset file and the walk's edit, or None."""
        if not os.path.exists(path):
            return f"{name} is missing"
        with open(path, "rb") as preset:
            content = preset.read()
        expected = preset_lines(self.background, self.parameters, self.rulers, self.axes,
                                self.colour, self.entries)
        lines = content.split(b"\r\n")
        if lines[-1] != b"":
            return f"{name} does not end with CR LF"
        actual = [line.decode("utf-8", "replace") for line in lines[:-1]]
        for number, (a, e) in enumerate(zip(actual, expected), start=1):
            if a != e:
                return f"{name} line {number}: '{a}' instead of '{e}'"
        if len(actual) != len(expected):
            return f"{name} has {len(actual)} lines instead of {len(expected)}"
        return None

    def check_preset(self, path, name):
        """The preset holds the walk's edit line by line, once the editor has written it."""
        wait_for(lambda: self.preset_problem(path, name) is None,
                 lambda: self.preset_problem(path, name), watch=self.desktop.watch)

    def title(self, modified):
        """The program's name, then the preset's file name, with a * while work is unsaved."""
        named = MAIN_TITLE + (f" - {self.preset_name}" if self.preset_name else "")
        return named + "*" if modified else named

    def wait_for_title(self, modified):
        """The main window's title carries the modified mark exactly while work is unsaved."""
        self.desktop.wait_for_window(self.title(modified))

    def undo_cut(self, index, u, v, width, height):
        """A cut stored over an entry, then Ctrl+Z with the focus on the character list."""
        kept = Entry(**vars(self.entries[index]))
        self.cut_on_canvas(index, u, v, width, height)
        self.wait_for_title(modified=True)
        self.select_character(index)
        self.desktop.key("ctrl+z")
        self.entries[index] = kept
        self.wait_for_title(modified=False)

    def nudge(self, index):
        """Moves, widens and raises an entry from the keyboard, each step stored at once."""
        self.select_character(index)
        self.desktop.key("ctrl+Right", "ctrl+Right", "ctrl+Right", "ctrl+Down",
                         "ctrl+shift+Right", "ctrl+shift+Right", "alt+Up")
        e = self.entries[index]
        e.x, e.y, e.width, e.baseline = e.x + 3, e.y + 1, e.width + 2, e.baseline - 1
        self.wait_for_title(modified=True)

    def save_in_place(self, path):
        """Ctrl+S writes the preset last saved without asking."""
        self.desktop.key("ctrl+s")
        self.check_preset(path, os.path.basename(path) + " saved in place")
        self.wait_for_title(modified=False)

    def undo_load(self, path):
        """Loads a preset, then Ctrl+Z with the focus on the list puts the edit back whole."""
        before = self.preset_name
        self.through_file_dialog(LOAD_PRESET, "Load Tesnik preset", path)
        self.preset_name = os.path.basename(path)
        self.wait_for_title(modified=False)
        self.select_character(0)
        self.desktop.key("ctrl+z")
        # Back to the edit before the load, which differs from the loaded preset.
        self.preset_name = before
        self.wait_for_title(modified=True)
        return self.save_preset("undone.tps")

    def answer_box(self, title, key):
        box = self.desktop.wait_for_window(title)
        self.desktop.focus(box)
        self.desktop.key(key)
        self.desktop.wait_until_gone(title)

    def disturb(self):
        """Changes that the preset load must undo: a cut, a field and a ruler."""
        self.cut_on_canvas(32, 150, 200, 5, 5)
        self.desktop.focus(self.main)
        self.type_into_field(4, "0.5")
        self.parameters.spacing = "0.5"
        self.desktop.drag(self.main, self.panel_point(100, 10), self.panel_point(100, 30), button=2)
        self.rulers[1] = 30

    def load_preset(self, path, saved_entries, saved_parameters, saved_rulers):
        self.through_file_dialog(LOAD_PRESET, "Load Tesnik preset", path)
        self.preset_name = os.path.basename(path)
        self.entries, self.parameters, self.rulers = saved_entries, saved_parameters, saved_rulers
        # The loader writes integer fields back as integers: 1.5 comes back as 2.
        self.parameters.add_pixels_right = "2"

    def quit_through_question(self, index, preset):
        """An unsaved nudge; Quit asks; Cancel keeps the editor, Save writes the preset in
        place and quits."""
        self.select_character(index)
        # The entry's right edge is at the canvas's: a move right stops, a move left is taken.
        self.desktop.key("ctrl+Right", "ctrl+Left")
        self.entries[index].x -= 1
        self.wait_for_title(modified=True)
        self.click(QUIT)
        self.answer_box("Tesnik", "Escape")
        time.sleep(0.5)
        self.check_editor_alive()
        self.wait_for_title(modified=True)
        self.click(QUIT)
        box = self.desktop.wait_for_window("Tesnik")
        self.desktop.focus(box)
        self.desktop.watch = None             # the editor is to end now
        self.desktop.key("Return")            # Save, the default button
        self.wait_for_end()
        problem = self.preset_problem(preset, os.path.basename(preset) + " saved on quitting")
        if problem:
            raise WalkFailure(problem)

    def wait_for_end(self):
        try:
            code = self.editor.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise WalkFailure("the editor did not end after Quit") from None
        if code != 0:
            raise WalkFailure(f"the editor ended with exit code {code}")

    def run(self):
        steps = []

        def step(name, action, *arguments):
            began = time.monotonic()
            result = action(*arguments)
            steps.append((name, time.monotonic() - began))
            return result

        step("start", self.start)
        original = self.read_exe()
        step("load BMP, JPEG and GIF", self.load_pictures)
        canvas_cuts = [(32, 20, 30, 12, 14, 41), (64, 40, 50, 10, 9, 76),
                       (15, 70, 10, 9, 13, 77), (105, 230, 220, 26, 20, 70)]
        for index, u, v, width, height, pointer_y in canvas_cuts:
            step(f"cut and align entry {index} on the canvas", self.cut_and_align,
                 index, u, v, width, height, pointer_y)
        step("move the rulers", self.move_rulers)
        step("show the magnifier", self.show_magnifier)
        step("axes and colour", self.set_axes)
        step("cut entry 91 in the magnifier", self.cut_in_magnifier, 91, (22, 26), (34, 74))
        step("pan the magnifier", self.pan_magnifier, 150, 150)
        step("cut entry 90 in the magnifier", self.cut_in_magnifier, 90, (82, 102), (126, 162))
        step("align entry 90 below the panel", self.align, 90, 100)
        step("set the parameters, OLD", self.set_parameters)
        patched_once = step("patch in legacy mode", self.patch, original)
        step("NEW and a typed height", self.choose_new_resolution)
        preset = step("save a preset", self.save_preset, "work.tps")
        saved = ([Entry(**vars(e)) for e in self.entries], Parameters(**vars(self.parameters)),
                 list(self.rulers))
        step("disturb the edit", self.disturb)
        step("load the preset", self.load_preset, preset, *saved)
        step("save the loaded preset", self.save_preset, "again.tps")
        step("patch in custom mode", self.patch, patched_once)
        step("undo a stored cut with Ctrl+Z", self.undo_cut, 15, 100, 100, 8, 8)
        step("nudge entry 64 from the keyboard", self.nudge, 64)
        step("save in place with Ctrl+S", self.save_in_place, os.path.join(self.folder, "again.tps"))
        step("undo a preset load with Ctrl+Z", self.undo_load, preset)
        step("text preview: a word, a click, a baseline", self.text_preview)
        sliced = step("auto-slice a drawn sheet", self.auto_slice_sheet)
        step("load a font.pc and export it again", self.font_pc_round_trip)
        step("a sheet from DejaVu Sans, saved, then undone", self.sheet_from_font)
        step("quit with unsaved work through the question, the magnifier shown",
             self.quit_through_question, 105, sliced)
        return steps

    # the text preview ----------------------------------------------------------------------

    def text_preview(self):
        """Ctrl+T opens the preview beside the main window; the word "Aa" typed into it is drawn
        at 1x on the player's 640 x 480 screen as the patched game draws it; a click on its a selects
        that character; a baseline stored for it in the panel moves it, and an undo puts it
        back."""
        self.desktop.focus(self.main)
        self.desktop.key("ctrl+t")
        preview = self.desktop.wait_for_window(PREVIEW_TITLE)
        self.put_main_back()
        screen_width, screen_height = map(int, self.desktop.xdotool("getdisplaygeometry").split())
        if preview.left < 0 or preview.top < 0 or preview.left + preview.width > screen_width \
                or preview.top + preview.height > screen_height:
            raise WalkFailure(f"preview {preview}: should open whole on the "
                              f"{screen_width}x{screen_height} screen")
        capital, small = self.entries[32], self.entries[64]
        # The walk makes the preview smaller and moves it to the screen's left edge, below the
        # top of the canvas and clear of the list and the panel; the game screen scrolls inside
        # it, its top left corner, where the word is, in sight.
        corner = self.canvas_point(small.x, small.y)
        place = (0, self.main.screen_point(*corner)[1] + 4)
        size = PREVIEW_SIZE
        if place[1] + size[1] > screen_height:
            raise WalkFailure(f"no room for the preview {preview} below the canvas at {place}")
        self.desktop.xdotool("windowsize", "--sync", preview.id, *size)
        self.desktop.xdotool("windowmove", "--sync", preview.id, *place)
        preview = wait_for(lambda: self.window_at(preview.id, place),
                           f"the preview moved to {place}", watch=self.desktop.watch)

        self.desktop.focus(preview)
        self.click((preview.width // 2, 20), preview)   # into the sample text
        # Zoom 1x (after Fit, 1/4x and 1/2x): one screen pixel per game pixel.
        self.desktop.key("alt+z", "Home", "Down", "Down", "Down")
        self.click((preview.width // 2, 20), preview)
        self.desktop.key("ctrl+a")
        self.desktop.type_text("Aa")
        game = GameFont(self.entries, self.parameters, GAME_SCREEN)
        origin = wait_for(lambda: self.screen_origin(preview),
                          lambda: f"the game screen's ground; left, top, width, height: "
                                  f"{self.rendering_box(preview)}", watch=self.desktop.watch)
        # A plain string: the pen starts at x = 8, the line's highest glyph 8 pixels down.
        small_left = origin[0] + 8 + game.width(capital)
        column = small_left + game.width(small) // 2
        gif = self.gif_colour(small.y)

        def small_top():
            rows = self.desktop.screen.region(*preview.screen_point(column, origin[1]), 1, 64)
            return next((y for y, row in enumerate(rows) if row[0] == gif), None)

        def wait_small_top(what):
            line_top = min(game.y_offset(capital), game.y_offset(small))
            expected = 8 - line_top + game.y_offset(small)
            wait_for(lambda: small_top() == expected,
                     lambda: f"{what}: the a's top {expected} pixels down the game screen, "
                             f"shown at {small_top()} (the screen at {origin}, column {column})",
                     watch=self.desktop.watch)
        wait_small_top("'Aa' set with the table")

        # A click on the a selects it: it is outlined in the preview, and the baseline stored
        # next goes to it (the magnifier covers the canvas here).
        self.click((column, origin[1] + small_top() + 1), preview)
        edge = (small_left - 1, origin[1] + small_top() + 1)
        self.wait_colour(preview, edge, PREVIEW_HIGHLIGHT, "the a outlined in the preview")

        # A new baseline five units higher moves the a up; the undo moves it back.
        old_baseline = small.baseline
        # The pointer row at which the preview's bottom puts the baseline five units higher.
        self.align(64, 2 * (old_baseline - 5) + 52 + 2 * small.height)
        if small.baseline != old_baseline - 5:
            raise WalkFailure(f"the a's baseline should be {old_baseline - 5}, not {small.baseline}")
        wait_small_top("the a after its new baseline")
        self.desktop.focus(self.main)
        self.desktop.key("ctrl+z")
        small.baseline = old_baseline
        wait_small_top("the a after the undo")
        # Out of the way of the main window's buttons for the steps that follow.
        low = (0, screen_height - 8)
        self.desktop.xdotool("windowmove", "--sync", preview.id, *low)
        wait_for(lambda: self.window_at(preview.id, low), f"the preview moved to {low}",
                 watch=self.desktop.watch)

    def put_main_back(self):
        """On a screen without room for a tool window beside it the main window makes room at
        an edge; the walk puts it back where its steps expect it."""
        home, client_top = (self.main.left, self.main.top), self.main.client_top
        self.desktop.xdotool("windowmove", "--sync", self.main.id, *home)
        self.main = wait_for(lambda: self.window_at(self.main.id, home), "the main window back in its place",
                             watch=self.desktop.watch)
        self.main.client_top = client_top

    def window_at(self, window_id, place):
        window = Window(self.desktop, window_id)
        return window if (window.left, window.top) == place else None

    def rendering_box(self, window):
        """Left, top, width and height, in window pixels, of the game screen's ground in
        sight: its runs of 32 pixels or more, which neither the grey edges of letters nor the
        colour swatches (16 pixels wide, one of them with a row of the ground's grey) make."""
        rows = self.desktop.screen.region(*window.screen_point(0, 0), window.width, window.height)
        xs, ys = [], []
        for y, row in enumerate(rows):
            run = 0
            for x, colour in enumerate(row + [None]):
                if colour == RENDERING_BACKGROUND:
                    run += 1
                    continue
                if run >= 32:
                    xs += [x - run, x - 1]
                    ys.append(y)
                run = 0
        if not xs:
            return None
        return min(xs), ys[0], max(xs) - min(xs) + 1, ys[-1] - ys[0] + 1

    def screen_origin(self, window):
        """The game screen's top left corner in window pixels: its first 8 rows are ground,
        and so are its first 8 columns down to the text, so the ground's box starts there."""
        box = self.rendering_box(window)
        return box[:2] if box and box[2] >= 64 and box[3] >= 64 else None

    # the sheet of glyph blocks that auto-slicing cuts up: 3 rows of 10 cells from (8, 150),
    # below the part of the canvas the magnifier covers, each cell 24 x 28 units, one black
    # block a cell at varying places and sizes, some with a dot above; 256 pixels across, so
    # a pixel is a canvas unit
    SHEET_GRID = {"origin": (8, 150), "cell": (24, 28), "columns": 10, "count": 30}

    def sheet_glyphs(self):
        """Each glyph's blocks and the rectangle of its ink, (left, top, right, bottom)."""
        (ox, oy), (cw, ch) = self.SHEET_GRID["origin"], self.SHEET_GRID["cell"]
        glyphs = []
        for index in range(self.SHEET_GRID["count"]):
            column, row = index % self.SHEET_GRID["columns"], index // self.SHEET_GRID["columns"]
            left = ox + cw * column + 2 + column % 4
            top = oy + ch * row + 5 + (column + row) % 5
            right = left + 4 + (3 * column + row) % 9
            bottom = top + 7 + (column + 2 * row) % 10
            blocks = [(left, top, right, bottom)]
            if column % 5 == 1:  # a dot above, as on an i
                blocks.append((left + 1, top - 4, left + 2, top - 3))
                top -= 4
            glyphs.append((blocks, (left, top, right, bottom)))
        return glyphs

    def write_sheet(self, path):
        """A 24-bit BMP, white with the glyph blocks in black."""
        side = 256
        pixels = [[255] * side for _ in range(side)]
        for blocks, _ in self.sheet_glyphs():
            for left, top, right, bottom in blocks:
                for y in range(top, bottom + 1):
                    for x in range(left, right + 1):
                        pixels[y][x] = 0
        rows = b"".join(bytes(value for value in pixels[y] for _ in range(3))
                        for y in reversed(range(side)))
        header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
        with open(path, "wb") as sheet:
            sheet.write(header + info + rows)

    def auto_slice_sheet(self):
        """Auto-slices a drawn sheet by grid through Edit > Auto-slice..., applies it, undoes and
        redoes it from the keyboard, and saves a preset of it."""
        path = os.path.join(self.folder, "sheet.bmp")
        self.write_sheet(path)
        self.through_file_dialog(LOAD_BMP, "Load reference font bitmap", path)
        self.background = path
        glyphs = self.sheet_glyphs()
        last = len(glyphs) - 1
        corner = self.canvas_point(glyphs[last][1][0], glyphs[last][1][1])
        self.wait_colour(self.main, corner, (0, 0, 0), "the drawn sheet on the canvas")
        # The list keeps the focus: the keys below are no field's.
        self.select_character(last)
        self.desktop.key("alt+e")
        self.desktop.key("a")
        dialog = self.desktop.wait_for_window("Auto-slice")
        self.put_main_back()
        self.desktop.focus(dialog)
        grid = self.SHEET_GRID
        # From the mode (grid): origin x, origin y, cell width and height, columns, then past
        # the first character to the count, then past trim, tolerance and alpha threshold to
        # the sheet's baselines, which go off: the baselines are kept.
        for value in (grid["origin"][0], grid["origin"][1], grid["cell"][0], grid["cell"][1],
                      grid["columns"]):
            self.desktop.key("Tab", "ctrl+a")
            self.desktop.type_text(str(value))
        self.desktop.key("Tab", "Tab", "ctrl+a")
        self.desktop.type_text(str(grid["count"]))
        self.desktop.key("Tab", "Tab", "Tab", "Tab", "space")
        self.desktop.key("Return")
        self.desktop.wait_until_gone("Auto-slice")
        # The selected character's new cut shows on the canvas; undo takes it away, redo back.
        self.wait_colour(self.main, corner, SHAPE3_PEN, f"the sliced cut of entry {last}")
        self.desktop.focus(self.main)  # back from the dialog; the list has the focus inside
        self.desktop.key("ctrl+z")
        self.wait_colour(self.main, corner, (0, 0, 0), "the slicing undone")
        self.desktop.key("ctrl+shift+z")
        self.wait_colour(self.main, corner, SHAPE3_PEN, "the slicing redone")
        for index, (_, (left, top, right, bottom)) in enumerate(glyphs):
            entry = self.entries[index]
            entry.x, entry.y, entry.width, entry.height = left, top, right - left, bottom - top
        return self.save_preset("sliced.tps")

    FONT_PC_COLOUR = (200, 40, 90)  # the left half of the walk's font.pc; the right is clear

    def font_pc_round_trip(self):
        """Loads a font.pc that the walk wrote (the game's font picture: 256 x 256 pixels of
        bytes B, G, R, A from the top) as the reference picture, exports it through
        File > Export font.pc... and checks that the same 262,144 bytes come out."""
        red, green, blue = self.FONT_PC_COLOUR
        page = bytearray()
        for y in range(256):
            for x in range(256):
                # The clear half keeps a colour of its own: the export must not lose it.
                page += bytes((blue, green, red, 255)) if x < 128 else bytes((x, y, 7, 0))
        source = os.path.join(self.folder, "font.pc")
        with open(source, "wb") as out:
            out.write(page)
        self.through_file_dialog(LOAD_BMP, "Load reference font bitmap", source)
        self.background = source
        # Low on the canvas: the magnifier, when shown, covers its upper left.
        self.wait_colour(self.main, self.canvas_point(64, 200), self.FONT_PC_COLOUR,
                         "the font.pc on the canvas")
        self.desktop.focus(self.main)
        self.desktop.key("alt+f")
        self.desktop.key("e")
        # The picture has its own alpha and is 256 x 256: nothing to choose, Return exports.
        self.answer_box("Export font.pc", "Return")
        exported = os.path.join(self.folder, "exported.pc")
        dialog = self.desktop.wait_for_window("Save font.pc")
        self.desktop.focus(dialog)
        self.desktop.key("ctrl+a")
        self.desktop.type_text(exported)
        self.desktop.key("Return")
        self.desktop.wait_until_gone("Save font.pc")

        def exported_bytes():
            if not os.path.exists(exported):
                return None
            with open(exported, "rb") as written:
                return written.read()
        wait_for(lambda: exported_bytes() == bytes(page),
                 lambda: f"exported.pc should hold the 262,144 bytes of font.pc; it holds "
                         f"{len(exported_bytes() or b'')} bytes"
                         + (", others" if exported_bytes() and len(exported_bytes()) == len(page) else ""),
                 watch=self.desktop.watch)

    # the sheet from a font -------------------------------------------------------------------

    SHEET_FONT = ("DejaVu Sans", 24, "AHWgopx")

    def helper(self, *arguments):
        """What the helper program (make_pictures.cpp) prints, read as JSON."""
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        done = subprocess.run([self.helper_program, *arguments], capture_output=True, text=True,
                              timeout=60, env=env)
        if done.returncode != 0:
            raise WalkFailure(f"{self.helper_program} {arguments[0]} failed: {done.stderr.strip()}")
        return json.loads(done.stdout)

    @staticmethod
    def entry_of(letter):
        """The list's entry of a letter: the capitals from 32, the small letters from 64."""
        return 32 + ord(letter) - ord("A") if letter.isupper() else 64 + ord(letter) - ord("a")

    def sheet_from_font(self):
        """File > New sheet from a font...: DejaVu Sans at 24 pixels through the dialog, saved as
        a PNG and applied. The saved preset names the PNG and the custom resolution, and holds
        for a few letters the rectangles the font's own metrics give (the helper computes them
        with Qt's font classes, not with the editor); the PNG is 256 x 256 and its ink fills
        those rectangles from top to bottom. Ctrl+Z then takes the whole sheet back as one
        step, which the preset saved on quitting shows."""
        family, size, letters = self.SHEET_FONT
        expected = self.helper("--glyphs", family, str(size), letters)
        self.desktop.focus(self.main)
        self.desktop.key("alt+f")
        self.desktop.key("f")
        dialog = self.desktop.wait_for_window("New sheet from a font")
        self.desktop.focus(dialog)
        # The font's box has the focus: past the font file button to the pixel size.
        self.desktop.key("Tab", "Tab", "ctrl+a")
        self.desktop.type_text(str(size))
        time.sleep(1)  # the sheet is made again once the burst of keys is over
        self.desktop.key("Return")
        png = os.path.join(self.folder, "dejavu.png")
        save = self.desktop.wait_for_window("Save the sheet")
        self.desktop.focus(save)
        self.desktop.key("ctrl+a")
        self.desktop.type_text(png)
        self.desktop.key("Return")
        self.desktop.wait_until_gone("New sheet from a font")
        wait_for(lambda: os.path.exists(png), "the sheet's PNG", watch=self.desktop.watch)

        preset = os.path.join(self.folder, "dejavu.tps")
        self.through_file_dialog(SAVE_PRESET, "Save Tesnik preset", preset)

        def lines():
            if not os.path.exists(preset):
                return None
            with open(preset, "rb") as saved:
                text = saved.read().decode("utf-8")
            return text.split("\r\n") if text.endswith("\r\n") and text.count("\r\n") >= 118 else None
        wait_for(lines, "the preset dejavu.tps", watch=self.desktop.watch)
        values = dict(line.split("=", 1) for line in lines() if line)
        for key, value in (("Background", png), ("Resolution1", "600"), ("Resolution2", "800"),
                           ("AddPixelsLeft", "0"), ("AddPixelsRight", "0"), ("BaselineAbs", "0")):
            if values.get(key) != value:
                raise WalkFailure(f"dejavu.tps: {key}={values.get(key)} instead of {value}")
        rects = []
        for letter in letters:
            x, y, width, height, baseline = (round(float(v)) for v in
                                             values[f"{self.entry_of(letter):03d}"].split(","))
            want = expected[letter]
            got = {"height": height, "baseline": baseline}
            if want["from_pen"]:
                got["width"] = width  # the advance or the ink, where the ink starts at the pen
            for key, value in got.items():
                if value != want[key]:
                    raise WalkFailure(f"dejavu.tps: {letter} has {key} {value}; the font gives "
                                      f"{want[key]}")
            rects.append(f"{x},{y},{width + 1},{height + 1}")
        ink = self.helper("--ink", png, *rects)
        if (ink["width"], ink["height"]) != (256, 256):
            raise WalkFailure(f"dejavu.png is {ink['width']} x {ink['height']}, not 256 x 256")
        for letter, found in zip(letters, ink["rects"]):
            if not found["top"] or not found["bottom"] or found["above"] or found["below"]:
                raise WalkFailure(f"dejavu.png: the ink of {letter} does not fill its rectangle "
                                  f"from top to bottom: {found}")

        # One step takes the sheet, its table and its texts back.
        self.desktop.focus(self.main)
        self.desktop.key("ctrl+z")
        self.wait_colour(self.main, self.canvas_point(64, 200), self.FONT_PC_COLOUR,
                         "the font.pc on the canvas again")

    def cut_and_align(self, index, u, v, width, height, pointer_y):
        self.cut_on_canvas(index, u, v, width, height)
        self.align(index, pointer_y)


def make_pictures(program, folder):
    done = subprocess.run([program, folder], capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise WalkFailure(f"{program} failed: {done.stderr.strip()}")
    return json.loads(done.stdout)


def walk_whole_road(arguments, folder, session):
    pictures = make_pictures(arguments.pictures, folder)
    session.desktop = Desktop()
    session.walk = Walk(session.desktop, arguments.editor, folder, pictures)
    session.walk.helper_program = os.path.abspath(arguments.pictures)
    for name, seconds in session.walk.run():
        print(f"{seconds:6.2f} s  {name}")


def main():
    return run_walk(__doc__, "tesnik-walk-", walk_whole_road)

if __name__ == "__main__":
    sys.exit(main())

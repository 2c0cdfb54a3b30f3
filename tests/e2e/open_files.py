#!/usr/bin/env python3
"""Files named on the command line, as a file manager starts the editor (`tesnik %F`), in a
private X server: `tesnik PRESET` opens the editor with the preset loaded (its picture shown,
Ctrl+S writes it in place); `tesnik PRESET JPEG GIF` shows the last picture; an unknown word
that names no file is a usage error of the command line, without a window.

Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, WalkFailure, run_walk  # noqa: E402
from editor_walk import Walk, make_pictures  # noqa: E402
from expected_files import ENTRY_COUNT, Entry, Parameters, preset_lines  # noqa: E402

USAGE_ERROR = 2
NUDGED = 64
AXES = 0  # as the editor writes it back once a preset set it


def write_preset(path, background, entries):
    lines = preset_lines(background, Parameters(), [-500, -20], AXES, 0, entries)
    with open(path, "wb") as preset:
        preset.write("".join(line + "\r\n" for line in lines).encode("utf-8"))


def show_picture(walk, picture):
    """The picture's two halves at a quarter and three quarters of the canvas."""
    tolerance = 16 if picture["path"].endswith(".jpg") else 0
    for unit, colour in ((64, picture["quarter"]), (192, picture["three_quarters"])):
        walk.wait_colour(walk.main, walk.canvas_point(unit, unit), tuple(colour),
                         f"{os.path.basename(picture['path'])} on the canvas", tolerance)


def opens_preset(desktop, editor, folder, pictures, preset, entries):
    bmp = pictures[0]
    walk = Walk(desktop, editor, os.path.join(folder, "preset"), pictures)
    os.makedirs(walk.folder)
    try:
        walk.start(preset, preset_name=os.path.basename(preset))
        show_picture(walk, bmp)
        # Loaded as a preset: Ctrl+S writes it in place, without asking where.
        walk.entries, walk.background, walk.axes = entries, bmp["path"], AXES
        walk.nudge(NUDGED)
        walk.save_in_place(preset)
    finally:
        walk.stop_editor()


def last_picture_wins(desktop, editor, folder, pictures, preset):
    walk = Walk(desktop, editor, os.path.join(folder, "pictures"), pictures)
    os.makedirs(walk.folder)
    try:
        # Another picture than the preset's: Save would write another Background.
        walk.start(preset, pictures[1]["path"], pictures[2]["path"],
                   preset_name=os.path.basename(preset), modified=True)
        show_picture(walk, pictures[2])
    finally:
        walk.stop_editor()


def unknown_word_is_usage_error(editor, folder):
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    done = subprocess.run([editor, "no-such-file.tps"], cwd=folder, env=env, capture_output=True,
                          text=True, timeout=30)
    if done.returncode != USAGE_ERROR or not done.stderr.strip():
        raise WalkFailure(f"an unknown word: exit code {done.returncode} (should be "
                          f"{USAGE_ERROR}), error output '{done.stderr.strip()}'")


def open_files(arguments, folder, session):
    unknown_word_is_usage_error(arguments.editor, folder)
    pictures = make_pictures(arguments.pictures, folder)
    entries = [Entry() for _ in range(ENTRY_COUNT)]
    entries[NUDGED] = Entry(40, 30, 12, 14, 3)
    preset = os.path.join(folder, "work.tps")
    write_preset(preset, pictures[0]["path"], entries)
    session.desktop = Desktop()
    opens_preset(session.desktop, arguments.editor, folder, pictures, preset, entries)
    last_picture_wins(session.desktop, arguments.editor, folder, pictures, preset)


def main():
    return run_walk(__doc__, "tesnik-open-", open_files)

if __name__ == "__main__":
    sys.exit(main())

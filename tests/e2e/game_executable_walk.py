#!/usr/bin/env python3
"""The installed editor's road to a patched game, in a private X server: started in an empty
folder (as from the desktop menu, with no tomb4.exe beside it), File > Game executable...
chooses a tomb4.exe elsewhere, a preset opened from a third folder gives the table, and Patch
writes the chosen file after the confirmation, keeping its original as tomb4.exe.bak. The
status line below the laid-out area says at the start that there is no game, then shows the
choice, then the patch; the title names the preset.

Then a second run, started in another game folder that holds its own tomb4.exe (a game
folder per level project): that one is the target, not the one the first run remembered, and
Patch writes it and leaves the first alone.

Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, WalkFailure, run_walk, wait_for  # noqa: E402
from editor_walk import (LOAD_PRESET, MAIN_TITLE, NOTICE_BACKGROUND, PATCH, QUIT, STATUS_LINE_TWIPS,  # noqa: E402
                         Walk, make_pictures, px)
from expected_files import ENTRY_COUNT, Entry, Parameters, differences, patched  # noqa: E402
from open_files import write_preset  # noqa: E402

INK = 400  # the sum of red, green and blue below which a pixel is text, not ground


class StatusLine:
    """The status line's pixels: the window's bottom rows, below the laid-out area."""

    def __init__(self, walk):
        self.walk = walk

    def pixels(self):
        main = self.walk.main
        height = px(STATUS_LINE_TWIPS)
        return self.walk.desktop.screen.region(main.left + 4, main.top + main.height - height + 2,
                                               main.width - 8, height - 4)

    def has_text(self):
        return any(sum(colour) < INK for row in self.pixels() for colour in row)


def choose_game_executable(walk, path):
    """File > Game executable... (Alt+F, G), the full path typed into its open dialog."""
    walk.desktop.focus(walk.main)
    walk.desktop.key("alt+f")
    walk.desktop.key("g")
    dialog = walk.desktop.wait_for_window("Game executable")
    walk.desktop.focus(dialog)
    walk.desktop.key("ctrl+a")
    walk.desktop.type_text(path)
    walk.desktop.key("Return")
    walk.desktop.wait_until_gone("Game executable")


def read(path):
    if not os.path.exists(path):
        return None
    with open(path, "rb") as content:
        return content.read()


def road(walk, game_exe, preset, entries):
    status = StatusLine(walk)
    walk.exe_path = game_exe    # the fixture goes there, not into the start folder
    walk.start()
    if os.path.exists(os.path.join(walk.start_folder, "tomb4.exe")):
        raise WalkFailure("the start folder should hold no tomb4.exe")
    wait_for(status.has_text, "the status line to say there is no game yet", watch=walk.desktop.watch)
    no_game = status.pixels()
    original = read(game_exe)

    choose_game_executable(walk, game_exe)
    wait_for(lambda: status.has_text() and status.pixels() != no_game,
             "the status line to name the game executable chosen", watch=walk.desktop.watch)
    chosen = status.pixels()

    walk.through_file_dialog(LOAD_PRESET, "Load Tesnik preset", preset)
    walk.preset_name = os.path.basename(preset)
    walk.wait_for_title(modified=False)

    walk.click(PATCH)
    walk.answer_confirmation("Return")
    wait_for(lambda: walk.colour_near_notice() == NOTICE_BACKGROUND, "the notice ' EXE patched! '",
             watch=walk.desktop.watch)
    expected = patched(original, entries, Parameters())
    wait_for(lambda: read(game_exe) == expected,
             lambda: "the chosen tomb4.exe patched as the patch map says; "
                     + "; ".join(differences(read(game_exe), expected)), watch=walk.desktop.watch)
    if read(game_exe + ".bak") != original:
        raise WalkFailure("tomb4.exe.bak beside the chosen file should hold it as it was")
    if os.listdir(walk.start_folder) != [] and "tomb4.exe" in os.listdir(walk.start_folder):
        raise WalkFailure("the patch wrote a tomb4.exe into the start folder")
    wait_for(lambda: status.has_text() and status.pixels() != chosen,
             "the status line to tell the patch", watch=walk.desktop.watch)

    title = walk.desktop.xdotool("getwindowname", walk.main.id).strip()
    if title != f"{MAIN_TITLE} - {os.path.basename(preset)}":
        raise WalkFailure(f"the title is '{title}'; it should name the preset")


def quit_editor(walk):
    """Quit with nothing unsaved: the run's choices are kept for the next."""
    walk.desktop.watch = None
    walk.click(QUIT)
    walk.wait_for_end()
    walk.log.close()


def second_game_folder(walk, first_exe, second_folder, preset, entries):
    """A start in a game folder with its own tomb4.exe: it is patched, not the remembered one."""
    status = StatusLine(walk)
    first_before = read(first_exe)
    walk.start_folder = second_folder
    walk.exe_path = os.path.join(second_folder, "tomb4.exe")
    walk.start()
    # The status line names the target from the start.
    wait_for(status.has_text, "the status line to name the start folder's game", watch=walk.desktop.watch)
    original = read(walk.exe_path)

    walk.through_file_dialog(LOAD_PRESET, "Load Tesnik preset", preset)
    walk.preset_name = os.path.basename(preset)
    walk.wait_for_title(modified=False)
    walk.click(PATCH)
    walk.answer_confirmation("Return")
    expected = patched(original, entries, Parameters())
    wait_for(lambda: read(walk.exe_path) == expected,
             lambda: "the second folder's tomb4.exe patched; " + "; ".join(differences(read(walk.exe_path), expected)),
             watch=walk.desktop.watch)
    if read(walk.exe_path + ".bak") != original:
        raise WalkFailure("tomb4.exe.bak in the second folder should hold its tomb4.exe as it was")
    if read(first_exe) != first_before:
        raise WalkFailure("the game the first run remembered was patched instead of the start folder's")


def game_executable_road(arguments, folder, session):
    pictures = make_pictures(arguments.pictures, folder)
    # Cuts whose baselines and bottoms differ, as the patch needs.
    entries = [Entry() for _ in range(ENTRY_COUNT)]
    entries[32] = Entry(20, 30, 12, 14, -3)
    entries[64] = Entry(40, 50, 10, 9, 2)
    entries[15] = Entry(70, 10, 9, 13, 0)
    work = os.path.join(folder, "work")
    os.makedirs(work)
    preset = os.path.join(work, "table.tps")
    write_preset(preset, pictures[0]["path"], entries)
    game_exe = os.path.join(folder, "game", "tomb4.exe")
    os.makedirs(os.path.dirname(game_exe))
    session.desktop = Desktop()
    session.walk = Walk(session.desktop, arguments.editor, folder, pictures)
    session.walk.start_folder = os.path.join(folder, "start")
    os.makedirs(session.walk.start_folder)
    road(session.walk, game_exe, preset, entries)
    quit_editor(session.walk)
    second = os.path.join(folder, "game2")
    os.makedirs(second)
    second_game_folder(session.walk, game_exe, second, preset, entries)


def main():
    return run_walk(__doc__, "tesnik-game-", game_executable_road)

if __name__ == "__main__":
    sys.exit(main())

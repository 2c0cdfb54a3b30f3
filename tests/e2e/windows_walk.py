#!/usr/bin/env python3
"""The Windows editor's road, under Wine with the windows platform in a private X server:
tesnik-editor.exe is started in a game folder with a preset named on its command line, a glyph
is cut on the canvas and stored with the mouse, Ctrl+S saves the preset in place and Patch
writes the game folder's tomb4.exe after the confirmation. The patched file must equal what
this build's `tesnik patch` writes from the same saved preset, byte for byte.

Usage: windows_walk.py --editor LINUX_TESNIK --windows-editor TESNIK_EDITOR_EXE --pictures E2E_PICTURES
       --wine-prefix-script scripts/wine_prefix
Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool, Wine or Windows build).
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import SKIPPED, Desktop, WalkFailure, end_with_parent, run_walk, wait_for  # noqa: E402
from editor_walk import NOTICE_BACKGROUND, PATCH, Walk, make_pictures  # noqa: E402
from expected_files import ENTRY_COUNT, Entry  # noqa: E402
from open_files import show_picture, write_preset  # noqa: E402

WINDOWS_EDITOR = WINE_PREFIX_SCRIPT = None
CUT = (12, (30, 40, 14, 18))  # the entry cut with the mouse, and its rectangle in canvas units


class WineWalk(Walk):
    """The walk's steps with the Windows editor started under Wine in a prefix of the walk's
    own, made by the prefix script and removed when the editor is stopped."""

    def __init__(self, desktop, editor, folder, pictures, prefix, prefix_script):
        super().__init__(desktop, editor, folder, pictures)
        self.prefix = prefix
        self.prefix_script = prefix_script

    def make_prefix(self):
        made = subprocess.run([self.prefix_script, "make", self.prefix], capture_output=True, text=True)
        if made.returncode != 0:
            raise WalkFailure(f"no Wine prefix: {made.stderr.strip()}")

    def start_editor(self, *arguments):
        env = dict(self.desktop.env, WINEPREFIX=self.prefix, WINEDEBUG="-all", LC_ALL="C.UTF-8",
                   WINEDLLOVERRIDES="mscoree,mshtml=", TMPDIR=self.prefix + ".tmp",
                   HOME=self.folder)
        wine = shutil.which("wine64") or "/usr/lib/wine/wine64"
        self.log = open(self.log_path, "w")
        self.editor = subprocess.Popen([wine, self.editor_path, *arguments], cwd=self.start_folder, env=env,
                                       stdout=self.log, stderr=subprocess.STDOUT,
                                       preexec_fn=end_with_parent)
        self.desktop.watch = self.check_editor_alive

    def stop_editor(self):
        super().stop_editor()
        subprocess.run([self.prefix_script, "remove", self.prefix], check=False)


def windows_road(arguments, folder, session):
    pictures = make_pictures(arguments.pictures, folder)
    entries = [Entry() for _ in range(ENTRY_COUNT)]
    entries[32] = Entry(20, 30, 12, 14, -3)
    entries[64] = Entry(40, 50, 10, 9, 2)
    game = os.path.join(folder, "game")
    os.makedirs(game)
    preset = os.path.join(game, "table.tps")
    write_preset(preset, pictures[0]["path"], entries)

    session.desktop = Desktop()
    walk = session.walk = WineWalk(session.desktop, WINDOWS_EDITOR, game, pictures, os.path.join(folder, "wine"),
                                   WINE_PREFIX_SCRIPT)
    walk.make_prefix()
    walk.exe_path = os.path.join(game, "tomb4.exe")
    # Started in the game folder with the preset named as a double click in Explorer names it.
    walk.start(preset, preset_name="table.tps")
    show_picture(walk, pictures[0])
    with open(walk.exe_path, "rb") as exe:
        original = exe.read()

    index, (u, v, width, height) = CUT
    walk.entries, walk.background, walk.axes = entries, pictures[0]["path"], 0
    walk.cut_on_canvas(index, u, v, width, height)
    walk.wait_for_title(modified=True)
    walk.save_in_place(preset)

    walk.click(PATCH)
    walk.answer_confirmation("Return")
    wait_for(lambda: walk.colour_near_notice() == NOTICE_BACKGROUND, "the notice ' EXE patched! '",
             watch=walk.desktop.watch)

    # The Linux command line patches a copy of the original from the preset the Windows editor
    # saved: both files must be the same, byte for byte.
    linux_exe = os.path.join(folder, "linux", "tomb4.exe")
    os.makedirs(os.path.dirname(linux_exe))
    with open(linux_exe, "wb") as exe:
        exe.write(original)
    done = subprocess.run([arguments.editor, "patch", preset, "--exe", linux_exe], capture_output=True, text=True)
    if done.returncode != 0:
        raise WalkFailure(f"tesnik patch failed: {done.stdout}{done.stderr}")
    with open(linux_exe, "rb") as exe:
        expected = exe.read()
    wait_for(lambda: walk.read_exe() == expected,
             "the Windows editor's tomb4.exe to equal the Linux command line's", watch=walk.desktop.watch)
    if walk.read_backup() != original:
        raise WalkFailure("tomb4.exe.bak should hold the game's original")


def main():
    global WINDOWS_EDITOR, WINE_PREFIX_SCRIPT
    # The Windows-side options are taken here; run_walk reads the rest.
    rest = []
    options = {"--windows-editor": None, "--wine-prefix-script": None}
    words = iter(sys.argv[1:])
    for word in words:
        if word in options:
            options[word] = next(words, None)
        else:
            rest.append(word)
    sys.argv[1:] = rest
    WINDOWS_EDITOR = options["--windows-editor"] and os.path.abspath(options["--windows-editor"])
    WINE_PREFIX_SCRIPT = options["--wine-prefix-script"]
    if not WINDOWS_EDITOR or not os.path.exists(WINDOWS_EDITOR):
        print(f"SKIPPED: the Windows editor {WINDOWS_EDITOR} is not built (scripts/setup --windows builds it)")
        return SKIPPED
    if not (shutil.which("wine64") or os.path.exists("/usr/lib/wine/wine64")):
        print("SKIPPED: wine64 is not installed (scripts/setup installs it)")
        return SKIPPED
    return run_walk(__doc__, "tesnik-windows-", windows_road)


if __name__ == "__main__":
    sys.exit(main())

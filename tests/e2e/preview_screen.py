#!/usr/bin/env python3
"""The text preview shows its screen whole, as a user first opens it: on a 1280 x 1024 desktop
Ctrl+T opens the preview large enough for the player's 640 x 480 screen at one screen pixel per
game pixel, its bottom rows (where the title menu's last line stands) in sight, nothing to
scroll. Made larger, with room for more than 1x but not for 2x, Fit keeps the game's pixels at
one screen pixel each instead of a fractional scale.

Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, WalkFailure, run_walk, wait_for  # noqa: E402
from editor_walk import PREVIEW_TITLE, Walk  # noqa: E402

DESKTOP = (1280, 1024)
GAME_SCREEN = (640, 480)


def preview_shows_its_screen(desktop, editor, folder):
    walk = Walk(desktop, editor, folder, [])
    os.makedirs(folder)
    try:
        walk.start()
        desktop.focus(walk.main)
        desktop.key("ctrl+t")
        preview = desktop.wait_for_window(PREVIEW_TITLE)
        if preview.left < 0 or preview.top < 0 or preview.left + preview.width > DESKTOP[0] \
                or preview.top + preview.height > DESKTOP[1]:
            raise WalkFailure(f"preview {preview}: should open whole on the desktop")
        # The ground of the game screen in sight, from its top left corner to its bottom right.
        def whole_screen_in(window):
            box = walk.rendering_box(window)
            return box if box and box[2:] == GAME_SCREEN else None

        box = wait_for(lambda: whole_screen_in(preview),
                       lambda: f"the whole {GAME_SCREEN} screen at 1x in {preview}; its ground in "
                               f"sight (left, top, width, height): {walk.rendering_box(preview)}",
                       watch=desktop.watch)
        print(f"the preview {preview.width}x{preview.height} shows the game screen at {box[:2]}")

        # Room for about 1.2x: Fit stays at the whole zoom of 1x.
        desktop.xdotool("windowmove", "--sync", preview.id, 0, 0)
        desktop.xdotool("windowsize", "--sync", preview.id, preview.width + 130, preview.height + 100)
        larger = desktop.wait_for_window(PREVIEW_TITLE)
        if larger.width <= preview.width:
            raise WalkFailure(f"{larger}: the preview should have grown from {preview}")
        box = wait_for(lambda: whole_screen_in(larger),
                       lambda: f"the {GAME_SCREEN} screen at 1x (Fit at a whole zoom) in {larger}; its ground "
                               f"in sight: {walk.rendering_box(larger)}",
                       watch=desktop.watch)
        print(f"grown to {larger.width}x{larger.height}, Fit still shows the game screen at 1x at {box[:2]}")
    finally:
        walk.stop_editor()


def preview_screen(arguments, folder, session):
    session.desktop = Desktop(*DESKTOP)
    preview_shows_its_screen(session.desktop, arguments.editor, os.path.join(folder, "empty"))


def main():
    return run_walk(__doc__, "tesnik-preview-", preview_screen, pictures=False)

if __name__ == "__main__":
    sys.exit(main())

"""The sizes the patched game draws a glyph at on one screen, worked out by the walk itself from
the records the patch writes (expected_files) and the game's text routine (tomb4's InitFont):
h' = trunc(h x (H - 1) x 1/R1), w' = trunc(w x (W - 1) x 1/R2), YOffset' likewise with the
height's factor, every product a single; R1, R2 are 240 and 512 in legacy mode, else the two
resolution fields."""

import struct

from expected_files import glyph_record, nearest, table_statistics, to_single


class GameFont:
    def __init__(self, entries, parameters, screen):
        r1, r2 = float(parameters.resolution1), float(parameters.resolution2)
        width, height = screen
        self.height_scale = to_single(to_single(height - 1) * to_single(1 / r1))
        self.width_scale = to_single(to_single(width - 1) * to_single(1 / r2))
        self.entries = entries
        self.parameters = parameters

    def record(self, entry):
        """(w, h, YOffset) as the patch writes them for the table as it stands."""
        p = self.parameters
        data = glyph_record(entry, table_statistics(self.entries), nearest(float(p.baseline_abs)),
                            float(p.add_pixels_right), float(p.add_pixels_left))
        return struct.unpack("<hhh", data[8:14])

    def width(self, entry):
        return int(to_single(self.record(entry)[0] * self.width_scale))

    def height(self, entry):
        return int(to_single(self.record(entry)[1] * self.height_scale))

    def y_offset(self, entry):
        return int(to_single(self.record(entry)[2] * self.height_scale))

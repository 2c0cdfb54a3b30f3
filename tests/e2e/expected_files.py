"""The bytes of the patched tomb4.exe and the lines of a preset, worked out from the edits
that the walk made, with nothing taken from the editor's own code.
"""

import struct
from dataclasses import dataclass

ENTRY_COUNT = 106
RECORDS_OFFSET = 0x0ACD98
X_SHIFT_PER_PIXEL = 0.003921568   # the decimal constant of the glyph records, not 1/255

# The patch map: the values both modes write, and those of each mode.
HEADER = [(0x0A7360, "0000E043"), (0x0A73A8, "00006043")]
LEGACY = [(0x0A727C, "0000003B"), (0x0A7280, "8988883B"), (0x062FA6, "9090909090909090")] + \
    [(offset, "7C724A00") for offset in (0x062A80, 0x0630E7, 0x063104, 0x06315F, 0x063180)] + \
    [(offset, "80724A00") for offset in (0x062A5B, 0x062AA3)]
CUSTOM_POINTERS = \
    [(offset, "A62F4600") for offset in (0x062A80, 0x0630E7, 0x063104, 0x06315F, 0x063180)] + \
    [(offset, "AA2F4600") for offset in (0x062A5B, 0x062AA3)]


def game_stand_in(size):
    """A stand-in for tomb4.exe: "MZ", a pattern, and where the patch writes, text constants
    and a character table as the game has them (the patch refuses a file without them)."""
    data = bytearray(b"MZ" + bytes(i * 7 % 251 for i in range(2, size)))
    data[0x0A7278:0x0A7284] = struct.pack("<fff", 0.075, 1 / 512, 1 / 240)
    data[0x0A728C:0x0A7298] = struct.pack("<fff", 240, 512, 0.75)
    for i in range(ENTRY_COUNT):
        data[RECORDS_OFFSET + 16 * i:RECORDS_OFFSET + 16 * (i + 1)] = \
            struct.pack("<ffhhhBB", i % 16 / 16, i // 16 / 16, 8, 12 + i % 3, -10 + i % 5, i % 5 * 2, 8)
    return bytes(data)


@dataclass
class Entry:
    """One glyph entry as the walk made it, in whole canvas units."""
    x: int = 0
    y: int = 0
    width: int = 0
    height: int = 0
    baseline: int = 0


@dataclass
class Parameters:
    """The seven parameter texts; the walk types plain numbers only."""
    resolution1: str = "240"
    resolution2: str = "512"
    baseline_abs: str = "0"
    spacing: str = "0.075"
    squashed_text_factor: str = "0.75"
    add_pixels_right: str = "0"
    add_pixels_left: str = "0"


def single(value):
    """IEEE 754 single precision, least significant byte first; negative values as zero."""
    return bytes(4) if value < 0 else struct.pack("<f", value)


def to_single(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def signed_byte(value):
    return value % 256 if -128 <= value <= 127 else 0


def nearest(value):
    """The nearest integer, halves to the even neighbour."""
    return round(value)


def glyph_record(entry, statistics, baseline_abs, right, left):
    min_baseline, top_step, min_bottom, bottom_step = statistics
    x = round(entry.x / 255 - left * X_SHIFT_PER_PIXEL, 6)
    x_clamped = x < 0
    y = round(entry.y / 255, 6)
    width = nearest((entry.width + 1) + right + (0 if x_clamped else left))
    top_rank = signed_byte(nearest((entry.baseline - min_baseline) / top_step))
    bottom_rank = signed_byte(nearest((entry.height + entry.baseline - min_bottom) / bottom_step))
    return (single(x) + single(y) +
            struct.pack("<hhhBB", width, entry.height + 1, entry.baseline + baseline_abs,
                        top_rank, bottom_rank))


def table_statistics(entries):
    baselines = [e.baseline for e in entries]
    bottoms = [e.height + e.baseline for e in entries]
    top_step = to_single((max(baselines) - min(baselines)) / 8)
    bottom_step = (max(bottoms) - min(bottoms)) / 14
    if top_step == 0 or bottom_step == 0:
        raise ValueError("the walk must leave baselines and bottoms that differ")
    return min(baselines), top_step, min(bottoms), bottom_step


def patch_writes(entries, parameters):
    """(offset, bytes) of every write of one patch, in the order of the patch map."""
    r1, r2 = float(parameters.resolution1), float(parameters.resolution2)
    writes = [(offset, bytes.fromhex(text)) for offset, text in HEADER]
    if r1 == 240 and r2 == 512:
        writes += [(offset, bytes.fromhex(text)) for offset, text in LEGACY]
    else:
        writes += [(0x062FA6, single(1 / r2)), (0x062FAA, single(1 / r1))]
        writes += [(offset, bytes.fromhex(text)) for offset, text in CUSTOM_POINTERS]
    writes += [(0x0A728C, single(r1)), (0x0A7290, single(r2)),
               (0x0A7278, single(float(parameters.spacing))),
               (0x0A7294, single(float(parameters.squashed_text_factor)))]
    statistics = table_statistics(entries)
    baseline_abs = nearest(float(parameters.baseline_abs))
    right, left = float(parameters.add_pixels_right), float(parameters.add_pixels_left)
    for index, entry in enumerate(entries):
        writes.append((RECORDS_OFFSET + 16 * index,
                       glyph_record(entry, statistics, baseline_abs, right, left)))
    return writes


def patched(original, entries, parameters):
    content = bytearray(original)
    for offset, data in patch_writes(entries, parameters):
        content[offset:offset + len(data)] = data
    return bytes(content)


def zero_pad(text):
    return text.rjust(3, "0")


def preset_lines(background, parameters, rulers, axes, colour, entries):
    """The 118 lines of a preset, without their line ends."""
    p = parameters
    lines = [f"Background={background}", f"Resolution1={p.resolution1}",
             f"Resolution2={p.resolution2}", f"Ruler1={rulers[0]}", f"Ruler2={rulers[1]}",
             f"BaselineAbs={p.baseline_abs}", f"Spacing={p.spacing}",
             f"SquashedTextFactor={p.squashed_text_factor}",
             f"AddPixelsRight={p.add_pixels_right}", f"AddPixelsLeft={p.add_pixels_left}",
             f"MagnifierCodz={'' if axes is None else axes}", f"MagnifierCodzColour={colour}"]
    for index, e in enumerate(entries):
        fields = ",".join(zero_pad(str(value)) for value in (e.x, e.y, e.width, e.height))
        lines.append(f"{index:03d}={fields},{e.baseline}")
    return lines


def differences(actual, expected, limit=8):
    """Where two byte strings differ, as short text lines."""
    if len(actual) != len(expected):
        return [f"length {len(actual)} instead of {len(expected)}"]
    found = []
    for offset, (a, b) in enumerate(zip(actual, expected)):
        if a != b:
            found.append(f"offset 0x{offset:06X}: {a:02X} instead of {b:02X}")
            if len(found) == limit:
                found.append("...")
                break
    return found

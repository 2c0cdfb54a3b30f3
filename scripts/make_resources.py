#!/usr/bin/python3
"""Draws Tesnik's built-in pictures into resources/.

Run with Debian's python3 and python3-pil; the glyphs come from fonts-dejavu-core.
The output is deterministic: running the script again rewrites the same bytes.

  resources/font_sheet.png      256 x 256, 16 greys: the 106 characters of the table
  resources/logo.png            25 x 25, 16 colours: an orange five-armed swirl on white
  resources/magnifier_face.png  12 x 13, 16 colours: a magnifying glass
  resources/tesnik.ico          32 x 32, one 256-colour image: the program's icon (the desktop's
                                icons are scaled from it)
  resources/window_icon.png     the same 32 x 32 pixels, as the window shows them

The pictures are PNG with a palette: Qt reads PNG without loading an image plugin, which keeps
the editor's start short. The font sheet's grid is described in resources/font_sheet_cells.md, which this script
writes as well. The characters are taken, in order, from core/glyph_catalogue.cpp.
"""

import math
import re
import struct
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

ROOT = Path(__file__).resolve().parent.parent
RESOURCES = ROOT / "resources"
FONTS = Path("/usr/share/fonts/truetype/dejavu")

# Font sheet grid.
SHEET_SIZE = 256
CELL = 16
PER_ROW = 16
BASELINE = 12  # letters stand on row 11 of their cell; descenders use rows 12..15
GLYPH_PX = 12  # DejaVu Sans pixel size: capitals are 9 pixels high
SUPERSAMPLE = 8  # drawn shapes are drawn this much larger, then reduced
GREYS = 16  # palette: index i is grey 255 - 17 * i, 0 the white ground, 15 black


def catalogue_captions():
    """The 106 captions of the character list, in index order."""
    source = (ROOT / "core" / "glyph_catalogue.cpp").read_text(encoding="utf-8")
    body = re.search(r"kCaptions\s*=\s*\{(.*?)\};", source, re.S)
    if not body:
        raise SystemExit("kCaptions not found in core/glyph_catalogue.cpp")
    literals = re.findall(r'"((?:[^"\\]|\\.)*)"', body.group(1))
    captions = [re.sub(r"\\(.)", r"\1", text).rstrip(" ") for text in literals]
    if len(captions) != 106:
        raise SystemExit(f"expected 106 captions, found {len(captions)}")
    return captions


# Named entries that a font character shows well. Accents stand alone, as the game draws
# them over a letter.
NAMED_CHARACTERS = {
    "Combining Acute Accent": "\u00b4",
    "Circumflex": "\u02c6",
    "Diaeresis": "\u00a8",
    "Tilde": "\u02dc",
    "Combining Comma Above": "\u02bc",
    "Cedilla c": "\u00e7",
    "Dotless i": "\u0131",
    "Reversed Question Mark": "\u00bf",
    "Reversed Exclamation Mark": "\u00a1",
}

# Shoulder buttons: small bold text.
SMALL_TEXT = {"PSX R1": "R1", "PSX R2": "R2", "PSX L1": "L1", "PSX L2": "L2"}


# Drawn symbols, in cell pixels (floats) on a 16 x 16 cell; they stand on the baseline and
# reach up to about the capitals' height.
def draw_cross(d, s):
    w = 1.6 * s
    d.line([(3.5 * s, 3 * s), (12.5 * s, 12 * s)], fill=255, width=round(w))
    d.line([(12.5 * s, 3 * s), (3.5 * s, 12 * s)], fill=255, width=round(w))


def draw_square(d, s):
    d.rectangle([3.5 * s, 3 * s, 12.5 * s, 12 * s], outline=255, width=round(1.4 * s))


def draw_circle(d, s):
    d.ellipse([3 * s, 2.5 * s, 13 * s, 12.5 * s], outline=255, width=round(1.4 * s))


def draw_triangle(d, s):
    points = [(8 * s, 2.5 * s), (13.5 * s, 12 * s), (2.5 * s, 12 * s)]
    d.polygon(points, outline=255, width=round(1.4 * s))


def arrow_points(s):
    """An upward arrow: a triangular head over a stem, inside rows 3..12."""
    head = [(8, 3), (13, 8), (10, 8), (10, 12), (6, 12), (6, 8), (3, 8)]
    return [(x * s, y * s) for x, y in head]


def draw_arrow(turns):
    def draw(d, s):
        points = arrow_points(s)
        cx, cy = 8 * s, 7.5 * s
        for _ in range(turns):  # a quarter turn anticlockwise each time
            points = [(cx + (y - cy), cy - (x - cx)) for x, y in points]
        d.polygon(points, fill=255)
    return draw


DRAWN_SHAPES = {
    "PSX Cross": draw_cross,
    "PSX Square": draw_square,
    "PSX Circle": draw_circle,
    "PSX Triangle": draw_triangle,
    "Up": draw_arrow(0),
    "Left": draw_arrow(1),
    "Down": draw_arrow(2),
    "Right": draw_arrow(3),
}


def text_cell(text, font):
    """Coverage (0 none .. 255 full) of text in a cell, on the baseline, centred by its ink."""
    left, top, right, bottom = font.getbbox(text, anchor="ls")
    x = (CELL - (right - left)) // 2 - left
    cell = Image.new("L", (CELL, CELL), 0)
    ImageDraw.Draw(cell).text((x, BASELINE), text, font=font, fill=255, anchor="ls")
    return cell


def shape_cell(draw):
    big = Image.new("L", (CELL * SUPERSAMPLE, CELL * SUPERSAMPLE), 0)
    draw(ImageDraw.Draw(big), SUPERSAMPLE)
    return big.resize((CELL, CELL), Image.Resampling.BOX)


def check_fits(caption, cell):
    box = cell.getbbox()
    if box is None:
        raise SystemExit(f"{caption!r}: nothing drawn")
    if box[0] < 1 or box[2] > CELL - 1 or box[3] > CELL:
        raise SystemExit(f"{caption!r}: ink {box} leaves its cell")


def grey_palette(count):
    return [v for i in range(count) for v in (255 - 17 * i,) * 3]


def coverage_to_indexes(coverage, levels):
    """Maps coverage 0..255 to palette indexes 0..levels-1 (nearest level)."""
    step = 255 / (levels - 1)
    return coverage.point(lambda v: round(v / step))


def make_font_sheet():
    regular = ImageFont.truetype(str(FONTS / "DejaVuSans.ttf"), GLYPH_PX)
    small = ImageFont.truetype(str(FONTS / "DejaVuSansCondensed-Bold.ttf"), 8)
    sheet = Image.new("L", (SHEET_SIZE, SHEET_SIZE), 0)
    for index, caption in enumerate(catalogue_captions()):
        if caption in DRAWN_SHAPES:
            cell = shape_cell(DRAWN_SHAPES[caption])
        elif caption in SMALL_TEXT:
            cell = text_cell(SMALL_TEXT[caption], small)
        elif caption in NAMED_CHARACTERS:
            cell = text_cell(NAMED_CHARACTERS[caption], regular)
        elif len(caption) == 1:
            cell = text_cell(caption, regular)
        else:
            raise SystemExit(f"no drawing for the caption {caption!r}")
        check_fits(caption, cell)
        sheet.paste(cell, ((index % PER_ROW) * CELL, (index // PER_ROW) * CELL))
    save_indexed(coverage_to_indexes(sheet, GREYS), grey_palette(GREYS), "font_sheet.png")


def save_indexed(indexes, palette, name):
    """Saves an image of palette indexes ('L' mode) as a PNG with exactly that palette."""
    image = indexes.convert("P")
    image.putpalette(palette)
    image.save(RESOURCES / name, format="PNG", optimize=False, compress_level=9)


def blend_palette(ground, ink, levels):
    """levels colours from ground (index 0) to ink (last index)."""
    return [round(g + (i - g) * k / (levels - 1))
            for k in range(levels) for g, i in zip(ground, ink)]


def make_logo():
    """Five tapering arms that curl around the centre, in orange on white."""
    size, s = 25, SUPERSAMPLE * 2
    big = Image.new("L", (size * s, size * s), 0)
    d = ImageDraw.Draw(big)
    cx = cy = size * s / 2
    reach = 11.6 * s
    for arm in range(5):
        start = arm * 2 * math.pi / 5 - math.pi / 2
        steps = 160
        for k in range(steps + 1):
            t = k / steps
            r = reach * t
            angle = start + 2.6 * t  # the arm turns clockwise as it leaves the centre
            x, y = cx + r * math.cos(angle), cy + r * math.sin(angle)
            w = s * (2.1 * (1 - t) + 0.4)  # thick at the centre, tapering to the tip
            d.ellipse([x - w, y - w, x + w, y + w], fill=255)
    d.ellipse([cx - 2.2 * s, cy - 2.2 * s, cx + 2.2 * s, cy + 2.2 * s], fill=255)
    coverage = big.resize((size, size), Image.Resampling.BOX)
    orange = (240, 120, 0)
    save_indexed(coverage_to_indexes(coverage, 16), blend_palette((255, 255, 255), orange, 16),
                 "logo.png")


# Pixel art of the magnifier toggle's face: '.' white ground, 'K' rim, 'g' glass,
# 'w' glint, 'H' handle, 'h' the handle's lit edge.
MAGNIFIER_FACE = [
    "..KKKKK.....",
    ".KgggggK....",
    "KgwwggggK...",
    "KgwgggggK...",
    "KgggggggK...",
    "KgggggggK...",
    "KgggggggK...",
    ".KgggggKK...",
    "..KKKKKKhH..",
    ".......hHHH.",
    "........hHHH",
    ".........hHH",
    "..........H.",
]
MAGNIFIER_COLOURS = {
    ".": (255, 255, 255),
    "K": (48, 48, 56),
    "g": (200, 228, 250),
    "w": (255, 255, 255),
    "H": (96, 60, 32),
    "h": (176, 128, 80),
}


def make_magnifier_face():
    keys = list(MAGNIFIER_COLOURS)
    indexes = Image.new("L", (12, 13), 0)
    for y, row in enumerate(MAGNIFIER_FACE):
        assert len(row) == 12, row
        for x, key in enumerate(row):
            indexes.putpixel((x, y), keys.index(key))
    palette = [v for key in keys for v in MAGNIFIER_COLOURS[key]]
    palette += [0] * (16 * 3 - len(palette))
    save_indexed(indexes, palette, "magnifier_face.png")


def make_icon_picture():
    """The window icon as RGBA: a glyph on a white tile inside an orange cut rectangle."""
    size, s = 32, SUPERSAMPLE
    big = Image.new("RGBA", (size * s, size * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    d.rounded_rectangle([1 * s, 1 * s, 31 * s - 1, 31 * s - 1], radius=5 * s,
                        fill=(255, 255, 255, 255), outline=(128, 128, 128, 255), width=s)
    font = ImageFont.truetype(str(FONTS / "DejaVuSans-Bold.ttf"), 19 * s)
    d.text((16 * s, 23 * s), "A", font=font, fill=(32, 32, 32, 255), anchor="ms")
    d.rectangle([6 * s, 6 * s, 26 * s - 1, 26 * s - 1], outline=(240, 120, 0, 255), width=s)
    return big.resize((size, size), Image.Resampling.BOX)


def make_icon():
    """Writes a one-image ICO: 32 x 32, 8 bits per pixel (256 colours), with its AND mask."""
    picture = make_icon_picture()
    opaque = [a >= 128 for a in picture.getchannel("A").getdata()]
    rgb = Image.new("RGB", picture.size, (255, 255, 255))
    rgb.paste(picture, mask=picture.getchannel("A"))
    indexed = rgb.quantize(colors=256, method=Image.Quantize.MEDIANCUT,
                           dither=Image.Dither.NONE)
    palette = indexed.getpalette()[:256 * 3]
    palette += [0] * (256 * 3 - len(palette))
    width = height = 32
    pixels = list(indexed.getdata())

    colour_rows, mask_rows = [], []
    for y in reversed(range(height)):  # bitmaps are stored bottom-up
        colour_rows.append(bytes(pixels[y * width:(y + 1) * width]))
        bits = 0
        for x in range(width):  # a set bit lets the screen show through
            bits = (bits << 1) | (0 if opaque[y * width + x] else 1)
        mask_rows.append(bits.to_bytes(width // 8, "big"))
    colour_table = b"".join(bytes((palette[3 * i + 2], palette[3 * i + 1], palette[3 * i], 0))
                            for i in range(256))
    pixel_data = b"".join(colour_rows) + b"".join(mask_rows)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 8, 0, len(pixel_data),
                         0, 0, 256, 0)
    image = header + colour_table + pixel_data
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 0, 0, 1, 8, len(image), 6 + 16)
    (RESOURCES / "tesnik.ico").write_bytes(directory + entry + image)

    # The icon's pixels as the ICO gives them: the palette's colour where the mask is opaque,
    # nothing elsewhere.
    shown = Image.new("RGBA", picture.size)
    shown.putdata([tuple(palette[3 * index:3 * index + 3]) + (255,) if solid else (0, 0, 0, 0)
                   for index, solid in zip(pixels, opaque)])
    shown.save(RESOURCES / "window_icon.png", format="PNG", optimize=False, compress_level=9)


CELLS_NOTE = f"""# The built-in font sheet

`font_sheet.png` is drawn by `scripts/make_resources.py`: {SHEET_SIZE} x {SHEET_SIZE} pixels,
{GREYS} greys, dark glyphs on a white ground. It shows on the canvas until a reference bitmap
is loaded, one pixel per canvas unit.

- Cells are {CELL} x {CELL} pixels, {PER_ROW} to a row. Character i of the character list
  (the order of `core/glyph_catalogue.cpp`) fills the cell whose top-left corner is
  x = {CELL} * (i mod {PER_ROW}), y = {CELL} * (i div {PER_ROW}): rows 0 to 5 are full, row 6
  holds indexes 96 to 105, and the rest of the sheet is empty.
- Every glyph stands on a common baseline: letters sit on pixel row {BASELINE - 1} of their cell,
  descenders reach down to row {CELL - 1}. Each glyph is centred across its cell by its ink
  and keeps at least one empty column on either side.
- Letters, digits, punctuation, the accents (standing alone) and the special letters are
  DejaVu Sans at {GLYPH_PX} pixels; the controller symbols (Cross, Square, Circle,
  Triangle) and the arrows (Up, Left, Down, Right) are drawn shapes; R1, R2, L1 and L2 are
  small condensed bold text.
"""


def main():
    RESOURCES.mkdir(exist_ok=True)
    make_font_sheet()
    make_logo()
    make_magnifier_face()
    make_icon()
    (RESOURCES / "font_sheet_cells.md").write_text(CELLS_NOTE, encoding="utf-8")


if __name__ == "__main__":
    main()

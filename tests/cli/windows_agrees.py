#!/usr/bin/env python3
"""The Windows tesnik.exe, run under Wine, and the Linux tesnik patch a fixture executable to
the same bytes, read the same preset back, and each patches from the preset the other saved;
both write the same font.pc from BMP, PNG and GIF sheets and the same PNG back from it.
Usage: windows_agrees.py LINUX_TESNIK WINDOWS_TESNIK_EXE WINE_RUN WINE_PREFIX_SCRIPT
Exits 77 (skipped) only where Wine or the Windows build is missing."""
import os
import shutil
import subprocess
import sys
import struct
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from patch_fixture import SIZE, entries, game_stand_in, preset_text  # noqa: E402

LINUX, WINDOWS, WINE_RUN, WINE_PREFIX = (os.path.abspath(argument) for argument in sys.argv[1:5])


def check(condition, what):
    if not condition:
        print("FAILED:", what)
        sys.exit(1)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def bmp_24(width, height, pixel):
    """A 24-bit BMP, bottom row first; pixel(x, y) gives (r, g, b)."""
    stride = (width * 3 + 3) // 4 * 4
    rows = b"".join(bytes(c for x in range(width) for c in reversed(pixel(x, y))).ljust(stride, b"\0")
                    for y in reversed(range(height)))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54) + header + rows


def png_rgba(width, height, pixel):
    """An RGBA PNG; pixel(x, y) gives (r, g, b, a)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def gif_256(width, height, index, palette, transparent):
    """A GIF of 256 colours whose codes stay 9 bits wide: a clear code before every 254 pixels."""
    codes, clear = [], 256
    pixels = [index(x, y) for y in range(height) for x in range(width)]
    for start in range(0, len(pixels), 254):
        codes += [clear] + pixels[start:start + 254]
    codes.append(257)
    bits = sum(code << (9 * i) for i, code in enumerate(codes))
    data = bits.to_bytes((9 * len(codes) + 7) // 8, "little")
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
    control = b"\x21\xf9\x04\x01\0\0" + bytes([transparent]) + b"\0"
    return (b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF7, 0, 0) + bytes(c for rgb in palette for c in rgb) +
            control + b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0) + b"\x08" + blocks + b"\0;")


def font_pictures_agree(folder, run):
    """Both sides write the same font.pc from each kind of sheet, and the same PNG back."""
    sheets = {
        "sheet.bmp": bmp_24(300, 200, lambda x, y: (40, 60, 80) if (x // 9 + y // 13) % 3 else (x % 256, y, 200)),
        "sheet.png": png_rgba(200, 300, lambda x, y: (x % 256, y % 256, (x * y) % 256, (x + 2 * y) % 256)),
        "sheet.gif": gif_256(64, 64, lambda x, y: (x * 7 + y) % 256,
                             [(i, 255 - i, (i * 3) % 256) for i in range(256)], 5),
    }
    for side in ("linux", "windows"):
        for name, data in sheets.items():
            write(os.path.join(folder, side, name), data)
    # The choices matter for an opaque sheet; the others are read as they are. Under Wine each
    # run costs a second or two, so the cases are few.
    cases = (("sheet.bmp", []), ("sheet.bmp", ["--scale", "nearest"]),
             ("sheet.bmp", ["--ground", "opaque", "--black-transparent"]), ("sheet.png", []),
             ("sheet.gif", ["--scale", "nearest"]))
    for number, (name, options) in enumerate(cases):
        page = f"{number}.pc"
        for side in ("linux", "windows"):
            run(side, "font-pc", name, page, *options)
        written = {side: read(os.path.join(folder, side, page)) for side in ("linux", "windows")}
        check(len(written["linux"]) == 262144, f"{name} {options} gives a font picture")
        check(written["linux"] == written["windows"], f"both write the same font.pc from {name} {options}")
    # The picture back out, and in again to the same bytes.
    for page in ("0.pc", "3.pc"):
        for side in ("linux", "windows"):
            run(side, "font-picture", page, page + ".png")
            run(side, "font-pc", page + ".png", page + ".again")
            check(read(os.path.join(folder, side, page + ".again")) == read(os.path.join(folder, side, page)),
                  f"{side}: {page} in and out")
        pictures = {side: read(os.path.join(folder, side, page + ".png")) for side in ("linux", "windows")}
        check(pictures["linux"] == pictures["windows"], f"both write the same picture of {page}")
    for side in ("linux", "windows"):
        write(os.path.join(folder, side, "short.pc"), bytes(1000))
        run(side, "font-picture", "short.pc", "short.png", expected=1)
        run(side, "font-pc", "sheet.png", expected=2)


def main():
    if not (shutil.which("wine64") or os.access("/usr/lib/wine/wine64", os.X_OK)):
        print("wine64 is not installed: skipped")
        sys.exit(77)
    if not os.path.isfile(WINDOWS):
        print(f"{WINDOWS} is not built (scripts/test builds it): skipped")
        sys.exit(77)

    with tempfile.TemporaryDirectory() as folder:
        prefix = os.path.join(folder, "wine-prefix")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}

        def attempt(side, *arguments):
            command = [LINUX] if side == "linux" else [WINE_RUN, prefix, WINDOWS]
            return subprocess.run([*command, *arguments], cwd=os.path.join(folder, side), env=env,
                                  capture_output=True, text=True, encoding="utf-8", timeout=180)

        def run(side, *arguments, expected=0):
            done = attempt(side, *arguments)
            check(done.returncode == expected,
                  f"{side} {' '.join(arguments)}: {done.returncode} {done.stdout} {done.stderr}")

        def agree(*arguments):
            """Both sides give the same exit code and messages, each naming the paths given in
            its platform's form (Windows' with backslashes); returns Linux's."""
            done = {side: attempt(side, *arguments) for side in ("linux", "windows")}
            linux, windows = done["linux"], done["windows"]
            expected = linux.stderr
            for path in (argument for argument in arguments if "/" in argument):
                expected = expected.replace(path, path.replace("/", "\\"))
            check((linux.returncode, expected) == (windows.returncode, windows.stderr),
                  f"{' '.join(arguments)}: linux {linux.returncode} {linux.stderr!r}, "
                  f"windows {windows.returncode} {windows.stderr!r}")
            return linux.returncode, linux.stderr

        def both(name):
            return [read(os.path.join(folder, side, name)) for side in ("linux", "windows")]

        try:
            original = game_stand_in(SIZE)
            preset = preset_text(entries()).encode("ascii")
            for side in ("linux", "windows"):
                os.mkdir(os.path.join(folder, side))
                write(os.path.join(folder, side, "tomb4.exe"), original)
                write(os.path.join(folder, side, "font.tps"), preset)

            # The same preset patches to the same bytes, and both keep the same backup.
            for side in ("linux", "windows"):
                run(side, "patch", "font.tps")
            patched = read(os.path.join(folder, "linux", "tomb4.exe"))
            check(patched != original, "the Linux patch wrote the table")
            check(read(os.path.join(folder, "windows", "tomb4.exe")) == patched, "both write the same bytes")
            check(read(os.path.join(folder, "windows", "tomb4.exe.bak")) == original, "the Windows backup")

            # Both read the same preset back, byte for byte (CR LF line ends on both).
            for side in ("linux", "windows"):
                run(side, "import", "tomb4.exe", "back.tps")
            saved = {side: read(os.path.join(folder, side, "back.tps")) for side in ("linux", "windows")}
            check(saved["linux"] == saved["windows"], "both save the same preset")
            check(saved["linux"] == preset, "the saved preset is the one patched with")

            # Each patches a fresh copy from the preset the other saved.
            for side, other in (("linux", "windows"), ("windows", "linux")):
                write(os.path.join(folder, side, "tomb4.exe"), original)
                write(os.path.join(folder, side, "other.tps"), saved[other])
                run(side, "patch", "other.tps", "--no-backup")
                check(read(os.path.join(folder, side, "tomb4.exe")) == patched, f"{side} patches from {other}'s preset")

            # A leftover of a backup killed part-way blocks neither patch, and is left as it was.
            for side in ("linux", "windows"):
                write(os.path.join(folder, side, "tomb4.exe"), original)
                os.remove(os.path.join(folder, side, "tomb4.exe.bak"))
                write(os.path.join(folder, side, "tomb4.exe.bak.tmp"), b"leftover")
            code, _ = agree("patch", "font.tps")
            check(code == 0, "a leftover temporary file blocks no patch")
            check(both("tomb4.exe") == [patched, patched] and both("tomb4.exe.bak") == [original, original],
                  "both patch and back up past the leftover")
            check(both("tomb4.exe.bak.tmp") == [b"leftover", b"leftover"], "the leftover is not written")

            # Names outside any code page: the arguments reach the files whole, and messages show them.
            for side in ("linux", "windows"):
                os.mkdir(os.path.join(folder, side, "日本"))
                write(os.path.join(folder, side, "日本", "tomb4.exe"), original)
                write(os.path.join(folder, side, "日本", "p.tps"), preset)
            code, _ = agree("patch", "日本/p.tps", "--exe", "日本/tomb4.exe", "--no-backup")
            check(code == 0 and both(os.path.join("日本", "tomb4.exe")) == [patched, patched], "patched by wide names")
            code, message = agree("patch", "日本/missing.tps", "--exe", "日本/tomb4.exe")
            check(code == 1 and "'日本/missing.tps'" in message, f"the name shows: {message!r}")

            # Every command takes such names the one way: the font commands as patch and import.
            code, _ = agree("import", "日本/tomb4.exe", "日本/ü.tps")
            presets = both(os.path.join("日本", "ü.tps"))
            check(code == 0 and presets[0] == presets[1], "imported by wide names")
            for side in ("linux", "windows"):
                write(os.path.join(folder, side, "café.png"),
                      png_rgba(32, 32, lambda x, y: (x * 8, y * 8, 90, 255 if (x + y) % 5 else 0)))
            code, _ = agree("font-pc", "café.png", "ü.pc")
            pages = both("ü.pc")
            check(code == 0 and len(pages[0]) == 262144 and pages[0] == pages[1], "font-pc by wide names")
            code, _ = agree("font-picture", "ü.pc", "日本/ü.png")
            pictures = both(os.path.join("日本", "ü.png"))
            check(code == 0 and pictures[0] == pictures[1], "font-picture by wide names")
            for side in ("linux", "windows"):
                check(sorted(os.listdir(os.path.join(folder, side, "日本"))) == ["p.tps", "tomb4.exe", "ü.png", "ü.tps"],
                      f"{side}: no name written through a code page")
            code, message = agree("font-pc", "日本/missing.png", "ü.pc")
            check(code == 1 and "日本/missing.png" in message, f"the picture's name shows: {message!r}")
            code, message = agree("font-pc", "café.png", "tomb4.exe", "--force")
            check(code == 1 and "tomb4.exe is the game's program or its backup" in message, f"the program: {message!r}")

            # A pipe given as the preset is refused on both, never read as an empty preset.
            for side in ("linux", "windows"):
                os.mkfifo(os.path.join(folder, side, "pipe.tps"))
            code, message = agree("patch", "pipe.tps")
            check(code == 1 and "It is not a regular file: pipe.tps" in message, f"a pipe: {message!r}")

            font_pictures_agree(folder, run)
        finally:
            subprocess.run([WINE_PREFIX, "remove", prefix], check=False)
    print("the Windows and the Linux command lines agree: ok")


if __name__ == "__main__":
    main()

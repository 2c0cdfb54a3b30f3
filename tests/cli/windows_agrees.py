#!/usr/bin/env python3
"""The Windows tesnik.exe, run under Wine, and the Linux tesnik patch a fixture executable to
the same bytes, read the same preset back, and each patches from the preset the other saved.
Usage: windows_agrees.py LINUX_TESNIK WINDOWS_TESNIK_EXE WINE_RUN WINE_PREFIX_SCRIPT
Exits 77 (skipped) only where Wine or the Windows build is missing."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from patch_fixture import SIZE, entries, preset_text  # noqa: E402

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

        def run(side, *arguments):
            done = attempt(side, *arguments)
            check(done.returncode == 0, f"{side} {' '.join(arguments)}: {done.returncode} {done.stdout} {done.stderr}")

        def agree(*arguments):
            """Both sides give the same exit code and messages; returns them."""
            done = {side: attempt(side, *arguments) for side in ("linux", "windows")}
            linux, windows = done["linux"], done["windows"]
            check((linux.returncode, linux.stderr) == (windows.returncode, windows.stderr),
                  f"{' '.join(arguments)}: linux {linux.returncode} {linux.stderr!r}, "
                  f"windows {windows.returncode} {windows.stderr!r}")
            return linux.returncode, linux.stderr

        def both(name):
            return [read(os.path.join(folder, side, name)) for side in ("linux", "windows")]

        try:
            original = b"MZ" + bytes(i * 13 % 253 for i in range(2, SIZE))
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

            # A pipe given as the preset is refused on both, never read as an empty preset.
            for side in ("linux", "windows"):
                os.mkfifo(os.path.join(folder, side, "pipe.tps"))
            code, message = agree("patch", "pipe.tps")
            check(code == 1 and "It is not a regular file: pipe.tps" in message, f"a pipe: {message!r}")
        finally:
            subprocess.run([WINE_PREFIX, "remove", prefix], check=False)
    print("the Windows and the Linux command lines agree: ok")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Runs the built tesnik's command line on a fixture executable, as a mod's build script would:
patch from a preset, compare the bytes, read the table back, and check the refusals."""
import fcntl
import os
import resource
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from expected_files import game_stand_in  # noqa: E402

# The program, after the command that runs it where it is not native (Wine for tesnik.exe).
TESNIK = [os.path.abspath(argument) if os.path.exists(argument) else argument for argument in sys.argv[1:]]
SIZE = 720000
RECORDS = 0x0ACD98


def run(*arguments, cwd, limit=None, unset=()):
    # No display: the command line must not need one.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", *unset)}
    done = subprocess.run([*TESNIK, *arguments], cwd=cwd, env=env, capture_output=True, text=True, timeout=30,
                          preexec_fn=limit)
    return done.returncode, done.stdout, done.stderr


def native_checks(folder, exe):
    """What only the native program can be shown on: POSIX links, pipes, flock and limits."""
    original = open(exe, "rb").read()

    # The window without a display says so, and where the commands are, instead of aborting.
    code, out, err = run(cwd=folder, unset=("QT_QPA_PLATFORM",))
    check(code == 1 and err == "The editor window needs a display, and none was found.\n"
          "tesnik --help lists the commands that work without one.\n", f"no display: {code} {err}")

    # A second program holds the executable: the patch is refused at once and writes nothing.
    with open(exe, "rb") as held:
        fcntl.flock(held, fcntl.LOCK_EX)
        code, out, err = run("patch", "font.tps", cwd=folder)
    check(code == 1 and err.endswith("\ntomb4.exe is being patched by another program\n"), f"lock: {code} {err}")
    check(open(exe, "rb").read() == original, "a refused patch writes nothing")

    # A leftover temporary link is neither followed nor in the way.
    os.remove(exe + ".bak")
    with open(os.path.join(folder, "other.txt"), "w") as f:
        f.write("other")
    os.symlink("other.txt", exe + ".bak.tmp")
    code, out, err = run("patch", "font.tps", cwd=folder)
    check(code == 0 and open(os.path.join(folder, "other.txt")).read() == "other", f"leftover link: {code} {err}")
    check(not os.path.islink(exe + ".bak") and open(exe + ".bak", "rb").read() == original, "a real backup")

    # A pipe as the import's preset stays a pipe, and nothing blocks.
    os.mkfifo(os.path.join(folder, "o.tps"))
    code, out, err = run("import", "tomb4.exe", "o.tps", cwd=folder)
    check(code == 1 and "It is not a regular file: o.tps" in err, f"pipe: {code} {err}")
    check(os.path.exists(os.path.join(folder, "o.tps")) and not os.path.isfile(os.path.join(folder, "o.tps")),
          "the pipe stays")

    # The import reads only what the table needs: a 4 GB program under a 1 GB address space.
    huge = os.path.join(folder, "huge.exe")
    with open(huge, "wb") as f:
        f.write(open(exe, "rb").read())
        f.truncate(4 << 30)

    def limited():
        resource.setrlimit(resource.RLIMIT_AS, (1 << 30, 1 << 30))
    code, out, err = run("import", "huge.exe", "huge.tps", cwd=folder, limit=limited)
    check(code == 0 and os.path.getsize(os.path.join(folder, "huge.tps")) > 0, f"huge import: {code} {err}")
    for name in ("huge.exe", "huge.tps", "other.txt", "o.tps", "tomb4.exe.bak.tmp"):
        os.remove(os.path.join(folder, name))


def check(condition, what):
    if not condition:
        print("FAILED:", what)
        sys.exit(1)


def entries():
    table = []
    for i in range(106):
        baseline = -13 + i % 17
        table.append(((i % 16) * 16, (i // 16) * 36, 6 + i % 7, 10 + i % 29 - baseline, baseline))
    return table


def padded(value):
    return str(value).rjust(3, "0")


def preset_text(table):
    lines = ["Background=", "Resolution1=240", "Resolution2=512", "Ruler1=-500", "Ruler2=-20", "BaselineAbs=0",
             "Spacing=0.075", "SquashedTextFactor=0.75", "AddPixelsRight=0", "AddPixelsLeft=0", "MagnifierCodz=",
             "MagnifierCodzColour=0"]
    for i, (x, y, w, h, b) in enumerate(table):
        lines.append(f"{padded(i)}={padded(x)},{padded(y)},{padded(w)},{padded(h)},{b}")
    return "".join(line + "\r\n" for line in lines)


def single(value):
    return struct.pack("<f", round(value, 6))


def expected_record(x, y, w, h, b):
    # Minimum baseline -13 and bottom 10, both rank steps 2 for this table.
    top = round((b + 13) / 2)
    bottom = round((h + b - 10) / 2)
    return single(x / 255) + single(y / 255) + struct.pack("<hhhBB", w + 1, h + 1, b, top, bottom)


def main():
    with tempfile.TemporaryDirectory() as folder:
        exe = os.path.join(folder, "tomb4.exe")
        original = game_stand_in(SIZE)
        with open(exe, "wb") as f:
            f.write(original)
        table = entries()
        with open(os.path.join(folder, "font.tps"), "w", newline="") as f:
            f.write(preset_text(table))

        code, out, err = run("patch", "font.tps", "--dry-run", cwd=folder)
        check(code == 0 and "Would write 1764 bytes in 13 runs" in out, f"dry run: {code} {out} {err}")
        check(open(exe, "rb").read() == original and sorted(os.listdir(folder)) == ["font.tps", "tomb4.exe"],
              "the dry run wrote nothing")

        code, out, err = run("patch", "font.tps", cwd=folder)
        check(code == 0 and "EXE patched!" in out and err == "", f"patch: {code} {out} {err}")
        patched = open(exe, "rb").read()
        check(len(patched) == SIZE, "the file keeps its length")
        check(open(exe + ".bak", "rb").read() == original, "the backup holds the original")
        check(patched[0x0A728C:0x0A7298] == struct.pack("<fff", 240, 512, 0.75), "resolutions and factor")
        check(patched[0x062FA6:0x062FAE] == b"\x90" * 8, "the legacy no-ops")
        for i, entry in enumerate(table):
            at = RECORDS + 16 * i
            check(patched[at:at + 16] == expected_record(*entry), f"record {i}")
        outside = [k for k in range(SIZE) if patched[k] != original[k] and not RECORDS <= k < RECORDS + 1696
                   and not 0x062A00 <= k < 0x063200 and not 0x0A7270 <= k < 0x0A73B0]
        check(outside == [], f"bytes outside the patch changed: {outside[:5]}")

        code, out, err = run("import", "tomb4.exe", "back.tps", cwd=folder)
        check(code == 0 and err == "", f"import: {code} {out} {err}")
        check(open(os.path.join(folder, "back.tps"), newline="").read() == preset_text(table), "imported preset")

        if len(TESNIK) == 1:
            native_checks(folder, exe)

        with open(exe, "wb") as f:
            f.write(b"MZ" + bytes(98))
        code, out, err = run("patch", "font.tps", cwd=folder)
        check(code == 1 and "is 100 bytes; the patch needs at least 709,688 bytes." in err, f"short: {code} {err}")
        check(os.path.getsize(exe) == 100, "a refused file stays as it was")

        code, out, err = run("patch", cwd=folder)
        check(code == 2, f"usage error: {code}")
    print("command line on the fixture executable: ok")


if __name__ == "__main__":
    main()

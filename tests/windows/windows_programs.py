#!/usr/bin/env python3
"""The two Windows programs as Windows starts them, under Wine: tesnik.exe is a console
program that loads no Qt DLL; tesnik-editor.exe is a windowed one. With only files, tesnik.exe
starts the editor from its own folder (not one planted in the current folder or on PATH) with
the arguments whole, names outside any code page and blanks included, and ends at once; with
a command it runs it.

Usage: windows_programs.py TESNIK_EXE EDITOR_EXE RECORD_ARGUMENTS_EXE OBJDUMP WINE_PREFIX WINE_RUN WINE_PREFIX_SCRIPT
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

TESNIK, EDITOR, RECORDER, OBJDUMP, PREFIX, WINE_RUN, _ = sys.argv[1:8]
FAILURES = []
CONSOLE, WINDOWED = 3, 2  # the PE header's Subsystem


def check(ok, what):
    if not ok:
        FAILURES.append(what)


def header(program):
    text = subprocess.run([OBJDUMP, "-p", program], capture_output=True, text=True, check=True).stdout
    subsystem = int(re.search(r"^Subsystem\s+([0-9a-f]+)", text, re.M).group(1), 16)
    dlls = re.findall(r"DLL Name: (\S+)", text)
    return subsystem, dlls


def run(program, *arguments, cwd):
    return subprocess.run([WINE_RUN, PREFIX, program, *arguments], cwd=cwd, capture_output=True,
                          timeout=120)


def main():
    subsystem, dlls = header(TESNIK)
    check(subsystem == CONSOLE, f"tesnik.exe has subsystem {subsystem}, not the console's")
    check(not any(name.lower().startswith("qt") for name in dlls), f"tesnik.exe loads {dlls}")
    subsystem, dlls = header(EDITOR)
    check(subsystem == WINDOWED, f"tesnik-editor.exe has subsystem {subsystem}, not a window's")
    check(any(name == "Qt6Widgets.dll" for name in dlls), f"tesnik-editor.exe loads {dlls}")

    with tempfile.TemporaryDirectory(prefix="tesnik-windows-programs-") as top:
        program_folder = os.path.join(top, "Program Files", "Tesnik")
        work = os.path.join(top, "work")
        os.makedirs(program_folder)
        os.makedirs(work)
        shutil.copy2(TESNIK, os.path.join(program_folder, "tesnik.exe"))
        shutil.copy2(RECORDER, os.path.join(program_folder, "tesnik-editor.exe"))
        # A decoy where a careless search would look first: the current folder.
        shutil.copy2(RECORDER, os.path.join(work, "tesnik-editor.exe"))
        files = ["table one.tps", "\u00e9t\u00e9 \u65e5\u672c.png"]
        for name in files:
            with open(os.path.join(work, name), "wb") as f:
                f.write(b"x")

        began = time.monotonic()
        done = run(os.path.join(program_folder, "tesnik.exe"), *files, cwd=work)
        check(done.returncode == 0, f"tesnik.exe FILES exited {done.returncode}: {done.stderr!r}")
        record = os.path.join(work, "record.txt")
        deadline = time.monotonic() + 30
        while not os.path.exists(record) and time.monotonic() < deadline:
            time.sleep(0.1)
        time.sleep(0.3)
        if os.path.exists(record):
            with open(record, encoding="utf-8") as f:
                lines = f.read().splitlines()
            check(lines[0].lower().endswith("\\program files\\tesnik"),
                  f"the editor started was {lines[0]}, not the one beside tesnik.exe")
            check(lines[1:] == files, f"the editor was given {lines[1:]}, not {files}")
        else:
            check(False, "tesnik.exe FILES started no editor")
        print(f"tesnik.exe FILES returned after {time.monotonic() - began:.1f} s")

        done = run(os.path.join(program_folder, "tesnik.exe"), "--version", cwd=work)
        check(done.returncode == 0 and b"tesnik 0." in done.stdout,
              f"tesnik.exe --version: {done.returncode} {done.stdout!r} {done.stderr!r}")
        os.remove(record) if os.path.exists(record) else None
        done = run(os.path.join(program_folder, "tesnik.exe"), "no-such-command", cwd=work)
        check(done.returncode == 2, f"a usage error exits {done.returncode}, not 2")
        check(not os.path.exists(record), "a usage error started the editor")

    for failure in FAILURES:
        print("FAILED:", failure)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The tesnik program as installed: a command line that loads no window toolkit, and that with
no command (or only files) starts the editor found at its fixed place relative to itself, with
the same arguments. A copy of the program is set beside a stand-in editor that records them.

Usage: program_start.py TESNIK EDITOR_FROM_PROGRAM
"""
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile

TESNIK, EDITOR_FROM_PROGRAM = sys.argv[1], sys.argv[2]
FAILURES = []


def check(ok, what):
    if not ok:
        FAILURES.append(what)


def stand_in(path, record):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f"#!/bin/sh\n: > '{record}'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '{record}'; done\n")
    os.chmod(path, stat.S_IRWXU)


def main():
    needed = subprocess.run(["readelf", "-d", TESNIK], capture_output=True, text=True, check=True).stdout
    libraries = re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", needed)
    check(libraries and not any("Qt" in name for name in libraries), f"the command line links {libraries}")

    usage = subprocess.run([TESNIK, "--help"], capture_output=True, text=True).stdout
    commands = [m.group(1) for m in re.finditer(r"^(?:Usage:|  or:) +tesnik ([a-z][\w-]*)", usage, re.M)]
    check(len(commands) >= 4, f"the help lists the commands: {usage}")

    with tempfile.TemporaryDirectory(prefix="tesnik-program-start-") as top:
        top = os.path.realpath(top)
        program = os.path.join(top, "root", "bin", "tesnik")
        os.makedirs(os.path.dirname(program))
        shutil.copy2(TESNIK, program)
        editor = os.path.normpath(os.path.join(os.path.dirname(program), EDITOR_FROM_PROGRAM))
        record = os.path.join(top, "record")
        stand_in(editor, record)
        work = os.path.join(top, "work")
        os.makedirs(work)
        for name in ["a.tps", "b.png", *commands]:
            with open(os.path.join(work, name), "w") as f:
                f.write("x")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}

        def start(*arguments):
            if os.path.exists(record):
                os.remove(record)
            done = subprocess.run([program, *arguments], cwd=work, env=env, capture_output=True, text=True,
                                  timeout=30)
            started = open(record).read().splitlines() if os.path.exists(record) else None
            return done.returncode, done.stderr, started

        for arguments in [[], ["a.tps", "b.png", "a.tps"], ["--", "patch", "missing.tps"]]:
            code, err, started = start(*arguments)
            check(code == 0 and started == arguments, f"{arguments}: exit {code}, editor got {started} {err}")

        # A command runs even where every argument names a file, one of them named like it.
        for command in commands:
            code, err, started = start(command, "a.tps", "b.png")
            check(started is None and code in (1, 2), f"{command}: exit {code}, editor got {started}")

        # Without the editor at its place, none in the current folder or on PATH stands in.
        os.remove(editor)
        stand_in(os.path.join(work, "tesnik-editor"), record)
        stand_in(os.path.join(top, "path", "tesnik-editor"), record)
        env["PATH"] = os.path.join(top, "path") + os.pathsep + env.get("PATH", "")
        code, err, started = start("a.tps")
        check(code == 1 and started is None and "cannot be started" in err, f"no editor: exit {code} {started} {err}")

    for failure in FAILURES:
        print("FAILED:", failure)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())

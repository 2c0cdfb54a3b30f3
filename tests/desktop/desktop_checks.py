#!/usr/bin/env python3
"""Checks of what a desktop installs: the menu entry validates, the preset file type is a valid
shared-mime-info definition that maps *.tps to it, and the README's road to a Debian package
works: in a fresh build folder, the start command's build and then the package command make a
.deb that holds the program and its editor, the entry, the icons, the file type and the manual
page, whose program, unpacked into a temporary root, runs and starts its editor.

Usage: desktop_checks.py entry FILE | mime FILE | deb SOURCE_DIR SCRATCH_DIR VERSION ICON_SIZE...
Exit codes: 0 passed, 1 failed, 77 skipped (a tool of the check is not installed).
"""

import os
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77
PRESET_TYPE = "application/x-tesnik-preset"


class CheckFailure(Exception):
    pass


def run(command, timeout=240, **options):
    done = subprocess.run(command, capture_output=True, text=True, timeout=timeout, **options)
    if done.returncode != 0:
        raise CheckFailure(f"{' '.join(command)} failed ({done.returncode}):\n"
                           f"{done.stdout}{done.stderr}")
    return done


def check_entry(path):
    # Hints (two main categories, as asked for) pass; warnings and errors fail.
    done = run(["desktop-file-validate", path])
    problems = [line for line in (done.stdout + done.stderr).splitlines()
                if "error:" in line or "warning:" in line]
    if problems:
        raise CheckFailure("\n".join(problems))


def check_mime(path):
    with tempfile.TemporaryDirectory(prefix="tesnik-mime-") as data:
        # A database in a data folder of its own, which the tool then finds in the search path.
        folder = os.path.join(data, "mime")
        os.makedirs(os.path.join(folder, "packages"))
        shutil.copy(path, os.path.join(folder, "packages"))
        done = run(["update-mime-database", folder], env=dict(os.environ, XDG_DATA_HOME=data))
        if done.stderr.strip():
            raise CheckFailure(f"update-mime-database: {done.stderr.strip()}")
        with open(os.path.join(folder, "globs2")) as globs:
            if not any(line.strip().endswith(f":{PRESET_TYPE}:*.tps") for line in globs):
                raise CheckFailure(f"*.tps is not mapped to {PRESET_TYPE}")
        if not os.path.exists(os.path.join(folder, PRESET_TYPE + ".xml")):
            raise CheckFailure(f"no {PRESET_TYPE} type in the database")


def check_deb(source, scratch, version, icon_sizes):
    # The same name on every run, so that a compiler cache finds the folder's objects again.
    folder = os.path.join(scratch, "readme-road")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    try:
        # The README's sequence as it stands: scripts/start builds the program into a build
        # folder, then the package command packs that folder.
        build = os.path.join(folder, "build")
        setup = os.path.join(source, "scripts", "setup")
        run([setup, build, "tesnik"], timeout=3600)
        run([setup, build, "package"], timeout=1200)
        debs = [name for name in os.listdir(build) if name.endswith(".deb")]
        if len(debs) != 1:
            raise CheckFailure(f"one .deb expected in {build}, found {debs}")
        deb = os.path.join(build, debs[0])
        listed = {line.split()[-1] for line in run(["dpkg-deb", "--contents", deb]).stdout.splitlines()}
        expected = {"./usr/bin/tesnik", "./usr/libexec/tesnik/tesnik-editor",
                    "./usr/share/applications/tesnik.desktop",
                    "./usr/share/mime/packages/tesnik.xml", "./usr/share/man/man1/tesnik.1.gz",
                    "./usr/share/doc/tesnik/copyright", "./usr/share/doc/tesnik/changelog.gz"}
        expected |= {f"./usr/share/icons/hicolor/{s}x{s}/apps/tesnik.png" for s in icon_sizes}
        missing = sorted(expected - listed)
        if missing:
            raise CheckFailure(f"the package lacks {missing}")
        depends = run(["dpkg-deb", "--field", deb, "Depends"]).stdout
        if "libqt6widgets6" not in depends:
            raise CheckFailure(f"the package does not depend on the Qt 6 libraries: {depends}")
        root = os.path.join(folder, "root")
        run(["dpkg-deb", "-x", deb, root])
        env = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
        shown = run([os.path.join(root, "usr", "bin", "tesnik"), "--version"], env=env).stdout
        if shown.strip() != f"tesnik {version}":
            raise CheckFailure(f"the packed program says '{shown.strip()}'")
        # Without a command the packed program starts the packed editor, which needs a display.
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("WAYLAND_DISPLAY", None)
        started = subprocess.run([os.path.join(root, "usr", "bin", "tesnik")], env=env, capture_output=True,
                                 text=True, timeout=60)
        if started.returncode != 1 or not started.stderr.startswith("The editor window needs a display"):
            raise CheckFailure(f"the packed program did not start its editor: {started.stderr}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


CHECKS = {"entry": (check_entry, ["desktop-file-validate"]),
          "mime": (check_mime, ["update-mime-database"]),
          "deb": (check_deb, ["cmake", "cpack", "dpkg-deb", "dpkg-shlibdeps"])}


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in CHECKS:
        print(__doc__)
        return 2
    check, tools = CHECKS[sys.argv[1]]
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print(f"SKIPPED: {', '.join(missing)} not installed (scripts/setup installs them)")
        return SKIPPED
    arguments = sys.argv[2:]
    try:
        if check is check_deb:
            check_deb(arguments[0], arguments[1], arguments[2], arguments[3:])
        else:
            check(arguments[0])
    except CheckFailure as failure:
        print(f"FAILED: {failure}")
        return 1
    print("PASSED")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""What a Windows user gets: the windows_package target makes tesnik-VERSION-win64.zip and
tesnik-VERSION-win64-setup.exe. The zip's folder runs where it is unpacked. The installer, run
silently (/S) in a Wine prefix of its own, installs for the current user without administrator
rights: the programs, the Start menu entry and the .tps association that starts the editor;
the installed tesnik.exe answers --version; the uninstaller, run silently, leaves the prefix's
files and the user's registry as they were before the install.

Usage: windows_package.py BUILD_DIR VERSION WINE_RUN WINE_PREFIX_SCRIPT
"""
import os
import re
import subprocess
import sys
import tempfile
import time
import zipfile

BUILD, VERSION, WINE_RUN, WINE_PREFIX = sys.argv[1:5]
NAME = f"tesnik-{VERSION}-win64"
FAILURES = []
SHIPPED = ["tesnik.exe", "tesnik-editor.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
           "libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll", "platforms/qwindows.dll",
           "imageformats/qgif.dll", "imageformats/qjpeg.dll", "styles/qwindowsvistastyle.dll"]


def check(ok, what):
    if not ok:
        FAILURES.append(what)


def wine(prefix, *arguments, cwd=None):
    return subprocess.run([WINE_RUN, prefix, *arguments], capture_output=True, timeout=300, cwd=cwd)


def settle(prefix):
    """Waits until every program of the prefix has ended (the uninstaller restarts itself)."""
    server = "/usr/lib/wine/wineserver64" if os.path.exists("/usr/lib/wine/wineserver64") else "wineserver"
    subprocess.run([server, "-w"], env=dict(os.environ, WINEPREFIX=prefix, TMPDIR=prefix + ".tmp"),
                   timeout=300, check=False)


def snapshot(prefix):
    """The prefix's files and folders (outside its temporary folders) and the user's registry
    keys."""
    entries = set()
    for root, folders, names in os.walk(os.path.join(prefix, "drive_c")):
        folders[:] = [f for f in folders if f.lower() not in ("temp", "tmp")]
        entries.update(os.path.relpath(os.path.join(root, n), prefix) for n in names)
        entries.update(os.path.relpath(os.path.join(root, f), prefix) + "/" for f in folders)
    with open(os.path.join(prefix, "user.reg"), encoding="utf-8", errors="replace") as f:
        keys = {line.split("]")[0] for line in f if line.startswith("[")}
    return entries, keys


def registry_value(prefix, key, name=None):
    done = wine(prefix, "reg", "query", key, *(["/v", name] if name else ["/ve"]))
    text = done.stdout.decode("utf-8", "replace")
    match = re.search(r"REG_SZ\s+(.*)", text)
    return match.group(1).strip() if done.returncode == 0 and match else None


def main():
    built = subprocess.run(["cmake", "--build", BUILD, "--target", "windows_package"], capture_output=True, text=True)
    if built.returncode != 0:
        print(built.stdout[-3000:], built.stderr[-3000:])
        print("FAILED: the windows_package target failed")
        return 1
    archive = os.path.join(BUILD, NAME + ".zip")
    installer = os.path.join(BUILD, NAME + "-setup.exe")
    with zipfile.ZipFile(archive) as z:
        names = set(z.namelist())
        for shipped in SHIPPED:
            check(f"{NAME}/{shipped}" in names, f"the zip lacks {shipped}")
        check(not any("Qt6Test" in n or "qoffscreen" in n for n in names), "the zip holds what only the tests use")

    with tempfile.TemporaryDirectory(prefix="tesnik-windows-package-") as top:
        with zipfile.ZipFile(archive) as z:
            z.extractall(os.path.join(top, "unpacked"))
        prefix = os.path.join(top, "prefix")
        made = subprocess.run([WINE_PREFIX, "make", prefix], capture_output=True, text=True)
        if made.returncode != 0:
            print(f"FAILED: no Wine prefix: {made.stderr}")
            return 1
        try:
            done = wine(prefix, os.path.join(top, "unpacked", NAME, "tesnik.exe"), "--version")
            check(f"tesnik {VERSION}".encode() in done.stdout, f"the unpacked tesnik.exe --version: {done.stdout!r}")

            # Keys every Windows has, which a fresh Wine prefix lacks until something writes there.
            for key in (r"HKCU\Software\Classes", r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall"):
                wine(prefix, "reg", "add", key, "/f")
            settle(prefix)
            before = snapshot(prefix)
            began = time.monotonic()
            done = wine(prefix, installer, "/S")
            settle(prefix)
            check(done.returncode == 0, f"the installer exited {done.returncode}")
            print(f"installed in {time.monotonic() - began:.1f} s")
            installed = [os.path.join(root, n) for root, _, names in os.walk(os.path.join(prefix, "drive_c", "users"))
                         for n in names if n == "tesnik.exe"]
            check(len(installed) == 1 and os.sep.join(["AppData", "Local", "Programs", "Tesnik"]) in installed[0],
                  f"tesnik.exe installed at {installed}")
            if installed:
                folder = os.path.dirname(installed[0])
                for shipped in SHIPPED:
                    check(os.path.exists(os.path.join(folder, shipped)), f"{shipped} was not installed")
                done = wine(prefix, installed[0], "--version")
                check(f"tesnik {VERSION}".encode() in done.stdout,
                      f"the installed tesnik.exe --version: {done.returncode} {done.stdout!r} {done.stderr!r}")
            links = [n for root, _, names in os.walk(os.path.join(prefix, "drive_c", "users")) for n in names
                     if n == "Tesnik.lnk" and "Start Menu" in root]
            check(links == ["Tesnik.lnk"], f"Start menu entries: {links}")
            check(registry_value(prefix, r"HKCU\Software\Classes\.tps") == "Tesnik.Preset",
                  "the .tps type is not Tesnik's")
            command = registry_value(prefix, r"HKCU\Software\Classes\Tesnik.Preset\shell\open\command") or ""
            check(command.endswith('\\tesnik-editor.exe" "%1"'), f"a double-clicked preset runs {command!r}")
            check(registry_value(prefix, r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tesnik",
                                 "DisplayName") is None, "the installer wrote to the machine's registry")

            uninstaller = os.path.join(os.path.dirname(installed[0]), "uninstall.exe") if installed else ""
            done = wine(prefix, uninstaller, "/S")
            settle(prefix)
            after = snapshot(prefix)
            check(after[0] == before[0], f"files left or removed: {sorted(after[0] ^ before[0])[:10]}")
            check(after[1] == before[1], f"registry keys left or removed: {sorted(after[1] ^ before[1])[:10]}")
        finally:
            subprocess.run([WINE_PREFIX, "remove", prefix], check=False)

    for failure in FAILURES:
        print("FAILED:", failure)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())

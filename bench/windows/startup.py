#!/usr/bin/env python3
"""The Windows editor's start-up under Wine against a bare Qt Widgets window with the same
widgets, both built for Windows (build-windows/startup_session.exe) and started the same way:
each run is a whole process, from its start to the first shown window (it then ends), on the
windows platform in a private X server. The two alternate, pair by pair, and the ratio of the
medians is printed.

Usage: bench/windows/startup.py [BUILD_WINDOWS_DIR] [RUNS]   (default build-windows, 11)
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from desktop import Desktop  # noqa: E402


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-windows"))
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    program = os.path.join(build, "startup_session.exe")
    wine = shutil.which("wine64") or "/usr/lib/wine/wine64"
    top = tempfile.mkdtemp(prefix="tesnik-windows-startup-")
    prefix = os.path.join(top, "prefix")
    subprocess.run([os.path.join(ROOT, "scripts", "wine_prefix"), "make", prefix], check=True)
    desktop = Desktop()
    env = dict(desktop.env, WINEPREFIX=prefix, WINEDEBUG="-all", TMPDIR=prefix + ".tmp",
               WINEDLLOVERRIDES="mscoree,mshtml=")
    times = {"tesnik": [], "bare": []}
    try:
        # The first of each warms Wine's server and the file cache; it is not counted.
        for run in range(runs + 1):
            order = ("bare", "tesnik") if run % 2 == 0 else ("tesnik", "bare")
            for variant in order:
                began = time.monotonic()
                subprocess.run([wine, program, variant], env=env, check=True, timeout=120,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                if run > 0:
                    times[variant].append(time.monotonic() - began)
    finally:
        desktop.close()
        subprocess.run([os.path.join(ROOT, "scripts", "wine_prefix"), "remove", prefix], check=False)
        shutil.rmtree(top, ignore_errors=True)
    ratios = [t / b for t, b in zip(times["tesnik"], times["bare"])]
    for variant, values in times.items():
        print(f"{variant:7s} median {statistics.median(values) * 1000:7.1f} ms "
              f"(min {min(values) * 1000:.1f}, max {max(values) * 1000:.1f})")
    print(f"ratio tesnik/bare: median {statistics.median(ratios):.2f} "
          f"(min {min(ratios):.2f}, max {max(ratios):.2f}) over {runs} pairs")


if __name__ == "__main__":
    main()

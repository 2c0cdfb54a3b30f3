#!/usr/bin/env python3
"""Prints deb-src entries (deb822) for the machine's own Debian archive entries.

Usage: deb_src_entries.py SOURCES.LIST SOURCES.LIST.D

The entries taken are the enabled binary ones ("deb") that name the release itself (its
codename from /etc/os-release, not -updates or -security) with the main component. Each is
printed with the same addresses and key, as Types: deb-src, so that `apt-get source` reaches
the archive the machine already uses; no address is written by hand anywhere.
"""
import pathlib
import sys


def codename():
    for line in pathlib.Path("/etc/os-release").read_text().splitlines():
        if line.startswith("VERSION_CODENAME="):
            return line.split("=", 1)[1].strip('"')
    return ""


def deb822_stanzas(text):
    stanza, key = {}, None
    for line in text.splitlines() + [""]:
        if line.startswith("#"):
            continue
        if not line.strip():
            if stanza:
                yield stanza
            stanza, key = {}, None
        elif line[0] in " \t" and key:
            stanza[key] += "\n" + line
        elif ":" in line:
            key, value = line.split(":", 1)
            key = key.strip()
            stanza[key] = value.strip()


def one_line_entries(text):
    for line in text.splitlines():
        words = line.split("#", 1)[0].split()
        if not words or words[0] != "deb":
            continue
        options = ""
        if words[1].startswith("["):
            end = next(i for i, w in enumerate(words) if w.endswith("]"))
            options = " ".join(words[1:end + 1])[1:-1]
            words = [words[0]] + words[end + 1:]
        stanza = {"Types": "deb", "URIs": words[1], "Suites": words[2],
                  "Components": " ".join(words[3:])}
        for option in options.split():
            name, _, value = option.partition("=")
            if name == "signed-by":
                stanza["Signed-By"] = value
        yield stanza


def main(list_file, list_dir):
    release = codename()
    stanzas = []
    path = pathlib.Path(list_file)
    if path.is_file():
        stanzas += one_line_entries(path.read_text())
    folder = pathlib.Path(list_dir)
    for path in sorted(folder.glob("*.list")) if folder.is_dir() else []:
        stanzas += one_line_entries(path.read_text())
    for path in sorted(folder.glob("*.sources")) if folder.is_dir() else []:
        if path.name.startswith("tesnik-"):
            continue
        stanzas += deb822_stanzas(path.read_text())
    printed = set()
    for stanza in stanzas:
        if stanza.get("Enabled", "yes").lower() == "no":
            continue
        if "deb" not in stanza.get("Types", "").split():
            continue
        if release not in stanza.get("Suites", "").split():
            continue
        if "main" not in stanza.get("Components", "").split():
            continue
        for uri in stanza.get("URIs", "").split():
            if uri in printed:
                continue
            printed.add(uri)
            print("Types: deb-src")
            print("URIs: " + uri)
            print("Suites: " + release)
            print("Components: main")
            if "Signed-By" in stanza:
                print("Signed-By: " + stanza["Signed-By"])
            print()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])

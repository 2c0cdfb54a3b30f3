#!/usr/bin/env python3
"""Writes .fnt files whose one line or element holds millions of values, into the folder given:
seeds for bmfont_fuzzer that are too big to keep in the repository (a text `info a a a ...` and an
XML `font` of empty attributes, each near the 16 MiB a font file may have)."""
import os
import sys

LARGEST_FILE = 16 << 20


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    seeds = {
        "info-values.fnt": "info" + " a" * ((LARGEST_FILE - 5) // 2) + "\n",
        "empty-attributes.fnt": "<font" + ' a=""' * ((LARGEST_FILE - 7) // 5) + ">\n",
    }
    for name, text in seeds.items():
        with open(os.path.join(folder, name), "w", encoding="ascii") as f:
            f.write(text)


if __name__ == "__main__":
    main()

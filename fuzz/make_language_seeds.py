#!/usr/bin/env python3
"""Writes language files whose offsets alternate 0 and 65,000, so that every other string is
the same 64,999 bytes, into the folder given: seeds for language_file_fuzzer that are too big
to keep in the repository (69 KB, 105 KB and the largest a header can count, 458 KB)."""
import os
import struct
import sys


def amplifying(count):
    groups = [min(count, 65535), min(max(count - 65535, 0), 65535), max(count - 131070, 0)]
    header = struct.pack("<6H", *groups, 65001, 0, 0)
    offsets = b"".join(struct.pack("<H", 0 if i % 2 == 0 else 65000) for i in range(count))
    return header + offsets + bytes([ord("A") ^ 0xA5]) * 65000 + b"\0"


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for count in (2000, 20000, 196605):
        with open(os.path.join(folder, f"amplifying-{count}.dat"), "wb") as f:
            f.write(amplifying(count))


if __name__ == "__main__":
    main()

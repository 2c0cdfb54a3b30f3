#!/usr/bin/env python3
"""Writes honest pictures of one colour that declare a large size in few bytes, into the folder
given: seeds for picture_fuzzer that are too big to keep in the repository, and the inputs whose
peak memory `tesnik font-pc` is measured on. Each holds every pixel it declares, at the highest
ratio its format allows:

  large.gif     LZW codes of ever longer runs, a clear code whenever the table is full
  large.jpg     baseline, 4:2:0, every block a DC difference of 0 and an end of block, 1 bit each
  large16.png   RGB, 16 bits a channel, rows of zeros at zlib's best

Usage: make_picture_seeds.py FOLDER [SIDE]   (SIDE defaults to 16384, the largest side read;
the fuzzer's seeds use 4096, whose pictures decode within its memory limit)."""
import os
import struct
import sys
import zlib


def gif(side):
    # Two colours, codes of 2 + 1 bits at first; every pixel is colour 0.
    min_code = 2
    clear, end = 1 << min_code, (1 << min_code) + 1
    codes = []  # (code, width) as the decoder reads them
    left = side * side
    width = min_code + 1
    avail = end + 1
    codes.append((clear, width))
    run = 0  # length of the string the last code gave; 0 right after a clear
    while left > 0:
        if avail == 4096:
            codes.append((clear, width))
            width, avail, run = min_code + 1, end + 1, 0
            continue
        if run == 0:
            length, code = 1, 0
        else:
            # The entry the decoder adds now is the last string and its first pixel: one longer.
            length = min(run + 1, left)
            code = avail if length == run + 1 else (end + length - 1 if length > 1 else 0)
        codes.append((code, width))
        left -= length
        if run > 0:
            avail += 1
            if avail == (1 << width) and width < 12:
                width += 1
        run = length
    codes.append((end, width))
    bits = bytearray()
    acc = count = 0
    for code, w in codes:
        acc |= code << count
        count += w
        while count >= 8:
            bits.append(acc & 0xFF)
            acc >>= 8
            count -= 8
    if count:
        bits.append(acc & 0xFF)
    data = bytearray(b"GIF89a" + struct.pack("<HHBBB", side, side, 0x80, 0, 0) + b"\x20\x40\x60\xff\xff\xff")
    data += b"\x2c" + struct.pack("<HHHHB", 0, 0, side, side, 0) + bytes([min_code])
    for at in range(0, len(bits), 255):
        block = bits[at:at + 255]
        data += bytes([len(block)]) + block
    data += b"\x00\x3b"
    return bytes(data)


def jpeg(side):
    def segment(marker, body):
        return b"\xff" + bytes([marker]) + struct.pack(">H", len(body) + 2) + body

    quant = segment(0xDB, b"\x00" + bytes([1] * 64))
    frame = segment(0xC0, b"\x08" + struct.pack(">HH", side, side) + b"\x03" + b"\x01\x22\x00\x02\x11\x00\x03\x11\x00")
    # One code of one bit in each table: DC category 0, AC end of block.
    one_code = bytes([1] + [0] * 15)
    tables = segment(0xC4, b"\x00" + one_code + b"\x00" + b"\x10" + one_code + b"\x00")
    scan = segment(0xDA, b"\x03\x01\x00\x02\x00\x03\x00\x00\x3f\x00")
    mcus = (side + 15) // 16 * ((side + 15) // 16)
    # Six blocks an MCU, two bits a block, all zero: 12 bits, so two MCUs are three bytes.
    entropy = bytes(mcus * 12 // 8 + 1)
    return b"\xff\xd8" + quant + frame + tables + scan + entropy + b"\xff\xd9"


def png16(side):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    row = bytes(1 + side * 6)
    packer = zlib.compressobj(9)
    data = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
    header = struct.pack(">IIBBBBB", side, side, 16, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


def main():
    folder = sys.argv[1]
    side = int(sys.argv[2]) if len(sys.argv) > 2 else 16384
    os.makedirs(folder, exist_ok=True)
    for name, make in (("large.gif", gif), ("large.jpg", jpeg), ("large16.png", png16)):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(make(side))


if __name__ == "__main__":
    main()

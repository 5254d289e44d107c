#!/usr/bin/env python3
"""Draws the font-type marks of the font-name lists: two images of 16 x 16
pixels in one row, 24-bit, magenta background. Image 0 marks a device
(printer) font, image 1 a scalable outline font. Run it after a change:

    python3 tools/make-font-types.py fonttypes.bmp
"""
import struct
import sys

COLOURS = {".": (255, 0, 255), "k": (0, 0, 0), "g": (128, 128, 128), "w": (255, 255, 255),
           "b": (0, 0, 160), "t": (0, 128, 128)}

DEVICE = [
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "....kwggggwk....",
    "....kwwwwwwk....",
    "..kkkkkkkkkkkk..",
    ".kggggggggggggk.",
    ".kgwwwwwwwwwwgk.",
    ".kgwwwwwwwwbbgk.",
    ".kgwwwwwwwwwwgk.",
    ".kggggggggggggk.",
    ".kkkkkkkkkkkkkk.",
    "...kwwwwwwwwk...",
    "...kwggggggwk...",
    "...kkkkkkkkkk...",
    "................",
]
OUTLINE = [
    "................",
    ".bbbbbbbb.......",
    ".bbbbbbbb.......",
    ".b..bb..b.......",
    "....bb..........",
    "....bb..........",
    "....bb.ttttttttt",
    "....bb.ttttttttt",
    "....bb.t...tt..t",
    "...bbbb....tt...",
    "...........tt...",
    "...........tt...",
    "...........tt...",
    "...........tt...",
    "..........tttt..",
    "................",
]


def main(path):
    images = [DEVICE, OUTLINE]
    width, height = 16 * len(images), 16
    row_bytes = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for image in images:
            for ch in image[y]:
                r, g, b = COLOURS[ch]
                row += bytes((b, g, r))
        row += b"\0" * (row_bytes - len(row))
        pixels += row
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(pixels), 0, 0, 14 + len(header))
    with open(path, "wb") as out:
        out.write(file_header + header + pixels)


if __name__ == "__main__":
    main(sys.argv[1])

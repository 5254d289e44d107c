#!/usr/bin/env python3
"""Draws the cursors of toolbar customising (32 x 32, two colours):

    python3 tools/make-customize-cursors.py <folder>

delete.cur  an arrow with a box and a cross: a button dropped here goes
move.cur    an arrow with a box: the button moves here
copy.cur    an arrow with a box and a plus: a copy of the button goes here
size.cur    a two-headed horizontal arrow over a bar: the button's width
"""
import os
import struct
import sys

ARROW = [
    "#           ",
    "##          ",
    "#.#         ",
    "#..#        ",
    "#...#       ",
    "#....#      ",
    "#.....#     ",
    "#......#    ",
    "#.......#   ",
    "#........#  ",
    "#.....#####",
    "#..#..#     ",
    "#.# #..#    ",
    "##  #..#    ",
    "#    #..#   ",
    "     #..#   ",
    "      ##    ",
]

BOX = [
    "##########",
    "#........#",
    "#........#",
    "#........#",
    "#........#",
    "#........#",
    "##########",
]

PLUS = [
    "   ###   ",
    "   #.#   ",
    "####.####",
    "#.......#",
    "####.####",
    "   #.#   ",
    "   ###   ",
]

CROSS = [
    "##     ##",
    "#.#   #.#",
    " #.# #.# ",
    "  #.#.#  ",
    " #.# #.# ",
    "#.#   #.#",
    "##     ##",
]

SIZE = [
    "       #.#       ",
    "       #.#       ",
    "   #   #.#   #   ",
    "  ##   #.#   ##  ",
    " #.#####.#####.# ",
    "#...............#",
    " #.#####.#####.# ",
    "  ##   #.#   ##  ",
    "   #   #.#   #   ",
    "       #.#       ",
    "       #.#       ",
]


def canvas():
    return [[" "] * 32 for _ in range(32)]


def paint(grid, picture, x0, y0):
    for y, line in enumerate(picture):
        for x, ch in enumerate(line):
            if ch != " ":
                grid[y0 + y][x0 + x] = ch


def write(path, grid, hotspot):
    size = 32
    xor_rows, and_rows = [], []
    for y in range(size):
        xor_bits = and_bits = 0
        for x in range(size):
            ch = grid[y][x]
            bit = 1 << (31 - x)
            if ch == "#":        # black: AND 0, XOR 0
                pass
            elif ch == ".":      # white: AND 0, XOR 1
                xor_bits |= bit
            else:                # transparent: AND 1, XOR 0
                and_bits |= bit
        xor_rows.append(struct.pack(">I", xor_bits))
        and_rows.append(struct.pack(">I", and_bits))
    # Bottom-up rows; the XOR image, then the AND mask.
    xor = b"".join(reversed(xor_rows))
    mask = b"".join(reversed(and_rows))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 2, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


def main(folder):
    move = canvas()
    paint(move, ARROW, 0, 0)
    paint(move, BOX, 8, 18)
    write(os.path.join(folder, "move.cur"), move, (0, 0))

    copy = canvas()
    paint(copy, ARROW, 0, 0)
    paint(copy, BOX, 8, 18)
    paint(copy, PLUS, 19, 18)
    write(os.path.join(folder, "copy.cur"), copy, (0, 0))

    delete = canvas()
    paint(delete, ARROW, 0, 0)
    paint(delete, BOX, 8, 18)
    paint(delete, CROSS, 19, 18)
    write(os.path.join(folder, "delete.cur"), delete, (0, 0))

    size = canvas()
    paint(size, SIZE, 0, 0)
    write(os.path.join(folder, "size.cur"), size, (8, 5))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")

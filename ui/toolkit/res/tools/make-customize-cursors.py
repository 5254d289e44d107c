#!/usr/bin/env python3
"""Draws the cursors of toolbar customising (32 x 32, two colours):

    python3 tools/make-customize-cursors.py <folder>

delete.cur  an arrow with a box and a cross: a button dropped here goes
move.cur    an arrow with a box: the button moves here
copy.cur    an arrow with a box and a plus: a copy of the button goes here
size.cur    a two-headed horizontal arrow over a bar: the button's width
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
import imagetools  # noqa: E402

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


def main(folder):
    move = canvas()
    paint(move, ARROW, 0, 0)
    paint(move, BOX, 8, 18)
    imagetools.write_cursor(os.path.join(folder, "move.cur"), move, (0, 0))

    copy = canvas()
    paint(copy, ARROW, 0, 0)
    paint(copy, BOX, 8, 18)
    paint(copy, PLUS, 19, 18)
    imagetools.write_cursor(os.path.join(folder, "copy.cur"), copy, (0, 0))

    delete = canvas()
    paint(delete, ARROW, 0, 0)
    paint(delete, BOX, 8, 18)
    paint(delete, CROSS, 19, 18)
    imagetools.write_cursor(os.path.join(folder, "delete.cur"), delete, (0, 0))

    size = canvas()
    paint(size, SIZE, 0, 0)
    imagetools.write_cursor(os.path.join(folder, "size.cur"), size, (8, 5))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")

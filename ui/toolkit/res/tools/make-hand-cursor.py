#!/usr/bin/env python3
"""Draws the toolkit's hand cursor (32 x 32, black outline, white fill,
hot spot at the tip of the finger):

    python3 tools/make-hand-cursor.py hand.cur
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
import imagetools  # noqa: E402

HAND = [
    "     ##         ",
    "    #..#        ",
    "    #..#        ",
    "    #..#        ",
    "    #..#        ",
    "    #..###      ",
    "    #..#..###   ",
    "    #..#..#..## ",
    " ## #..#..#..#.#",
    "#..##........#.#",
    "#...#..........#",
    " #..#..........#",
    "  #............#",
    "  #............#",
    "   #...........#",
    "   #..........# ",
    "    #.........# ",
    "    #........#  ",
    "     #.......#  ",
    "     #.......#  ",
    "     #########  ",
]
HOTSPOT = (5, 0)


def main(path):
    imagetools.write_cursor(path, HAND, HOTSPOT)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "hand.cur")

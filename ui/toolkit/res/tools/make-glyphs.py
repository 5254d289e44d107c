#!/usr/bin/env python3
"""Draws the toolkit's menu glyph strip: 39 glyphs of 9 x 9 pixels in one
row, 16 colours, magenta background. Run it after changing a glyph:

    python3 tools/make-glyphs.py glyphs.bmp
"""
import struct
import sys

# The 16-colour palette (blue, green, red, 0 per entry, as a BMP stores it).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BACKGROUND = 13
COLOURS = {"k": 0, "g": 8, "s": 7, "w": 15, "n": 4}

DOWN = [".........", ".........", ".........", ".XXXXXXX.", "..XXXXX..", "...XXX...", "....X....",
        ".........", "........."]
RIGHT = ["...X.....", "...XX....", "...XXX...", "...XXXX..", "...XXX...", "...XX....", "...X.....",
         ".........", "........."]
CHECK = [".........", ".......X.", "......XX.", ".X...XXX.", ".XX.XXX..", ".XXXXX...", "..XXX....",
         "...X.....", "........."]
CHECK_EDGE = [".........", ".........", ".........", ".........", ".........", "X........", ".X.....E.",
              "..E...E..", "...EEE..."]
MINIMISE = [".........", ".........", ".........", ".........", ".........", ".........", ".XXXXXX..",
            ".XXXXXX..", "........."]
RESTORE = ["...XXXXXX", "...XXXXXX", "...X....X", ".XXXXXX.X", ".XXXXXX.X", ".X....XXX", ".X....X..",
           ".X....X..", ".XXXXXX.."]
CLOSE = [".........", ".XX...XX.", "..XX.XX..", "...XXX...", "...XXX...", "..XX.XX..", ".XX...XX.",
         ".........", "........."]
MAXIMISE = ["XXXXXXXXX", "XXXXXXXXX", "X.......X", "X.......X", "X.......X", "X.......X", "X.......X",
            "X.......X", "XXXXXXXXX"]
DOUBLE_DOWN = [".........", ".X.....X.", "..X...X..", "...X.X...", "....X....", ".X.....X.", "..X...X..",
               "...X.X...", "....X...."]
SMALL_CROSS = [".........", ".........", "..X...X..", "...X.X...", "....X....", "...X.X...", "..X...X..",
               ".........", "........."]
BULLET = [".........", ".........", "...XXX...", "..XXXXX..", "..XXXXX..", "..XXXXX..", "...XXX...",
          ".........", "........."]
WIDE_DOWN = [".........", ".........", "XXXXXXXXX", ".XXXXXXX.", "..XXXXX..", "...XXX...", "....X....",
             ".........", "........."]
DOUBLE_LEFT = [".........", "...X...X.", "..XX..XX.", ".XXX.XXX.", "XXXXXXXX.", ".XXX.XXX.", "..XX..XX.",
               "...X...X.", "........."]
OUTLINED_LEFT = [".........", "...X.....", "..XX.....", ".XsXXXXX.", "XssssssX.", ".XsXXXXX.", "..XX.....",
                 "...X.....", "........."]
BROAD_LEFT = [".........", "...X.....", "..XX.....", ".XXXXXXX.", "XXXXXXXX.", ".XXXXXXX.", "..XX.....",
              "...X.....", "........."]


def flip_v(g):
    return list(reversed(g))


def flip_h(g):
    return [row[::-1] for row in g]


def transpose(g):
    return ["".join(g[y][x] for y in range(9)) for x in range(9)]


UP = flip_v(DOWN)
LEFT = flip_h(RIGHT)
DOUBLE_RIGHT_CHEVRON = transpose(DOUBLE_DOWN)
RIGHT_TRIANGLE = transpose(WIDE_DOWN)
DOUBLE_RIGHT = flip_h(DOUBLE_LEFT)
OUTLINED_RIGHT = flip_h(OUTLINED_LEFT)
BROAD_RIGHT = flip_h(BROAD_LEFT)

# (shape, colour of X, extra layers) in strip order.
GLYPHS = [
    (DOWN, "k"), (DOWN, "g"), (RIGHT, "k"), (RIGHT, "g"), (RIGHT, "w"), (RIGHT, "s"),
    ((CHECK, "k", CHECK_EDGE, "w"),), ((CHECK, "g", CHECK_EDGE, "s"),),
    (MINIMISE, "k"), (MINIMISE, "g"), (RESTORE, "k"), (RESTORE, "g"), (CLOSE, "k"), (CLOSE, "g"),
    (MAXIMISE, "k"), (MAXIMISE, "g"), (UP, "k"), (UP, "g"), (DOUBLE_DOWN, "k"), (LEFT, "k"),
    (SMALL_CROSS, "k"), (DOUBLE_RIGHT_CHEVRON, "k"), (BULLET, "k"), (BULLET, "g"),
    (WIDE_DOWN, "n"), (WIDE_DOWN, "s"), (RIGHT_TRIANGLE, "n"), (RIGHT_TRIANGLE, "s"),
    (DOWN, "w"), (MINIMISE, "w"), (RESTORE, "w"), (CLOSE, "w"),
    (DOUBLE_LEFT, "n"), (DOUBLE_RIGHT, "n"), (LEFT, "n"),
    ((OUTLINED_LEFT, "k"),), ((OUTLINED_RIGHT, "k"),), (BROAD_LEFT, "g"), (BROAD_RIGHT, "g"),
]


def paint(glyph):
    pixels = [[BACKGROUND] * 9 for _ in range(9)]
    layers = glyph[0] if len(glyph) == 1 else glyph
    for i in range(0, len(layers), 2):
        shape, colour = layers[i], layers[i + 1]
        for y, row in enumerate(shape):
            for x, ch in enumerate(row):
                if ch == "X" or ch == "E":
                    pixels[y][x] = COLOURS[colour]
                elif ch == "x":
                    pixels[y][x] = COLOURS["k"]
                elif ch in COLOURS:
                    pixels[y][x] = COLOURS[ch]
    return pixels


def main(path):
    assert len(GLYPHS) == 39, len(GLYPHS)
    width, height = 9 * len(GLYPHS), 9
    image = [[BACKGROUND] * width for _ in range(height)]
    for i, glyph in enumerate(GLYPHS):
        for y, row in enumerate(paint(glyph)):
            image[y][i * 9:(i + 1) * 9] = row
    stride = ((width * 4 + 31) // 32) * 4
    bits = bytearray()
    for y in reversed(range(height)):  # bottom-up
        row = bytearray()
        for x in range(0, width, 2):
            hi = image[y][x]
            lo = image[y][x + 1] if x + 1 < width else 0
            row.append((hi << 4) | lo)
        row += b"\0" * (stride - len(row))
        bits += row
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(bits), 2835, 2835, 16, 0)
    offset = 14 + len(header) + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(file_header + header + palette + bits)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "glyphs.bmp")

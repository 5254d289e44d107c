#!/usr/bin/env python3
"""Draws Ostrel's animation clips and writes them as AVI files.

transfer.avi       a sheet of data travelling from a database to a folder,
                   8 bits per pixel, uncompressed ('00db' frames)
transfer-rle8.avi  the same clip run-length encoded (BI_RLE8): the first
                   frame whole, the others as changes to the frame before
busy.avi           a ring of eight dots with one lit, going round, RLE8

The background is the top-left pixel, so that a transparent animation
control can leave it out. Run it again after changing a drawing; the
output is the same byte for byte.
"""
import math
import os
import struct
import sys

PALETTE = [
    (255, 255, 255),  # 0 background
    (0, 0, 0),        # 1 outline
    (40, 80, 160),    # 2 database body
    (90, 140, 210),   # 3 database top
    (230, 190, 60),   # 4 folder
    (180, 140, 30),   # 5 folder shade
    (250, 250, 250),  # 6 sheet
    (128, 128, 128),  # 7 lines on the sheet
    (200, 200, 200),  # 8 dots, unlit
    (0, 90, 200),     # 9 dot, lit
]
PALETTE += [(0, 0, 0)] * (256 - len(PALETTE))


def canvas(w, h):
    return [[0] * w for _ in range(h)]


def rect(c, x0, y0, x1, y1, color):
    for y in range(max(0, y0), min(len(c), y1)):
        for x in range(max(0, x0), min(len(c[0]), x1)):
            c[y][x] = color


def frame_rect(c, x0, y0, x1, y1, fill, line=1):
    rect(c, x0, y0, x1, y1, line)
    rect(c, x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill)


def ellipse(c, cx, cy, rx, ry, color):
    for y in range(len(c)):
        for x in range(len(c[0])):
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                c[y][x] = color


def database(c, x, y):
    ellipse(c, x + 10, y + 24, 10.5, 4.5, 1)
    rect(c, x, y + 4, x + 21, y + 24, 1)
    rect(c, x + 1, y + 4, x + 20, y + 24, 2)
    ellipse(c, x + 10, y + 24, 9.5, 3.5, 2)
    ellipse(c, x + 10, y + 4, 10.5, 4.5, 1)
    ellipse(c, x + 10, y + 4, 9.5, 3.5, 3)


def folder(c, x, y):
    frame_rect(c, x, y + 4, x + 10, y + 8, 5)
    frame_rect(c, x, y + 7, x + 24, y + 26, 4)
    rect(c, x + 1, y + 24, x + 23, y + 25, 5)


def sheet(c, x, y):
    frame_rect(c, x, y, x + 10, y + 13, 6)
    for row in range(3, 11, 2):
        rect(c, x + 2, y + row, x + 8, y + row + 1, 7)


def transfer_frames():
    w, h, n = 80, 40, 12
    frames = []
    for i in range(n):
        c = canvas(w, h)
        database(c, 4, 8)
        folder(c, 52, 8)
        t = i / (n - 1)
        x = int(round(16 + t * 40))
        y = int(round(20 - math.sin(t * math.pi) * 18))
        sheet(c, x, y)
        frames.append(c)
    return w, h, frames


def busy_frames():
    w, h, n = 32, 32, 8
    frames = []
    for i in range(n):
        c = canvas(w, h)
        for d in range(8):
            a = d * math.pi / 4 - math.pi / 2
            cx, cy = 16 + 10 * math.cos(a), 16 + 10 * math.sin(a)
            ellipse(c, cx, cy, 3.2, 3.2, 9 if d == i else 8)
        frames.append(c)
    return w, h, frames


def dib_rows(c):
    """Bottom-up rows padded to four bytes."""
    w = len(c[0])
    stride = (w + 3) & ~3
    out = bytearray()
    for row in reversed(c):
        out += bytes(row) + bytes(stride - w)
    return bytes(out)


def rle_pixels(row):
    """Runs of one colour and literal stretches, as BI_RLE8 codes."""
    out = bytearray()
    i = 0
    while i < len(row):
        run = 1
        while i + run < len(row) and row[i + run] == row[i] and run < 255:
            run += 1
        if run >= 3 or len(row) - i < 3:
            out += bytes([run, row[i]])
            i += run
            continue
        # A literal stretch until the next run of three.
        j = i
        while j < len(row) and j - i < 255:
            if j + 2 < len(row) and row[j] == row[j + 1] == row[j + 2]:
                break
            j += 1
        lit = row[i:j]
        if len(lit) < 3:
            for p in lit:
                out += bytes([1, p])
        else:
            out += bytes([0, len(lit)]) + bytes(lit)
            if len(lit) % 2:
                out += b"\0"
        i = j
    return bytes(out)


def rle_frame(c, prev=None):
    """One frame: whole without `prev`, else only the pixels that changed."""
    h, w = len(c), len(c[0])
    rows = list(reversed(c))
    before = list(reversed(prev)) if prev else None
    out = bytearray()
    cx, cy = 0, 0
    for y in range(h):
        row = rows[y]
        if before is None:
            spans = [(0, w)]
        else:
            spans = []
            x = 0
            while x < w:
                if row[x] == before[y][x]:
                    x += 1
                    continue
                a = x
                # Join changes closer than four pixels: cheaper than a skip.
                while x < w and (row[x] != before[y][x] or any(
                        row[k] != before[y][k] for k in range(x, min(w, x + 4)))):
                    x += 1
                spans.append((a, x))
        for a, b in spans:
            if (cx, cy) != (a, y):
                if a < cx:
                    out += b"\0\0"  # end of line: to the start of the next
                    cx, cy = 0, cy + 1
                while (cx, cy) != (a, y):
                    dx, dy = min(255, a - cx), min(255, y - cy)
                    out += bytes([0, 2, dx, dy])
                    cx, cy = cx + dx, cy + dy
            out += rle_pixels(row[a:b])
            cx = b
        if before is None:
            out += b"\0\0"
            cx, cy = 0, y + 1
    out += b"\0\1"
    return bytes(out)


def chunk(fourcc, data):
    pad = b"\0" if len(data) % 2 else b""
    return fourcc + struct.pack("<I", len(data)) + data + pad


def riff_list(kind, body):
    return b"LIST" + struct.pack("<I", len(body) + 4) + kind + body


def avi(w, h, frames, rle, ms_per_frame):
    bodies = []
    for i, c in enumerate(frames):
        if rle:
            bodies.append((b"00dc", rle_frame(c, frames[i - 1] if i else None), i == 0))
        else:
            bodies.append((b"00db", dib_rows(c), True))
    biggest = max(len(b) for _, b, _ in bodies)
    avih = struct.pack("<14I", ms_per_frame * 1000, 0, 0, 0x10, len(frames), 0, 1, biggest, w, h, 0, 0, 0, 0)
    strh = b"vids" + (b"mrle" if rle else b"\0\0\0\0") + struct.pack(
        "<IHHIIIIIIIIhhhh", 0, 0, 0, 0, 1, 1000 // ms_per_frame, 0, len(frames), biggest, 0xFFFFFFFF, 0, 0, 0, w, h)
    stride = (w + 3) & ~3
    bih = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 1 if rle else 0, stride * h, 0, 0, 256, 0)
    pal = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
    hdrl = riff_list(b"hdrl", chunk(b"avih", avih) + riff_list(b"strl", chunk(b"strh", strh) + chunk(b"strf", bih + pal)))
    movi_body = b""
    index = b""
    for fourcc, data, key in bodies:
        index += fourcc + struct.pack("<III", 0x10 if key else 0, 4 + len(movi_body), len(data))
        movi_body += chunk(fourcc, data)
    body = b"AVI " + hdrl + riff_list(b"movi", movi_body) + chunk(b"idx1", index)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    here = os.path.dirname(os.path.abspath(sys.argv[0]))
    w, h, frames = transfer_frames()
    with open(os.path.join(here, "transfer.avi"), "wb") as f:
        f.write(avi(w, h, frames, False, 100))
    with open(os.path.join(here, "transfer-rle8.avi"), "wb") as f:
        f.write(avi(w, h, frames, True, 100))
    w, h, frames = busy_frames()
    with open(os.path.join(here, "busy.avi"), "wb") as f:
        f.write(avi(w, h, frames, True, 125))


if __name__ == "__main__":
    main()

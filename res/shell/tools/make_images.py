#!/usr/bin/env python3
"""Makes the shell dialogs' images from the Tango icons (public domain,
Debian package tango-icon-theme): the Server Manager's toolbar strip and
icon, the program icon, the splash picture and the Tip of the Day picture.

    python3 res/shell/tools/make_images.py      # writes into res/shell/

Only the standard library and the toolkit's imagetools, which reads and
writes the PNG and icon files."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "ui", "toolkit", "res", "tools"))
sys.dont_write_bytecode = True
from imagetools import ico_bytes, png_bytes, read_png  # noqa: E402

TANGO = "/usr/share/icons/Tango"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
    print("wrote", name)


def icon(size, category, name):
    return read_png(os.path.join(TANGO, "%dx%d" % (size, size), category, name))[2]


def icon_file(images):
    """An .ico file of the images, each stored as a PNG."""
    return ico_bytes([(len(pixels), png_bytes(pixels)) for pixels in images])


def blank(width, height, colour=(0, 0, 0, 0)):
    return [[colour] * width for _ in range(height)]


def paste(dest, src, left, top, scale=1):
    for y, row in enumerate(src):
        for x, (r, g, b, a) in enumerate(row):
            for dy in range(scale):
                for dx in range(scale):
                    tx, ty = left + x * scale + dx, top + y * scale + dy
                    if 0 <= ty < len(dest) and 0 <= tx < len(dest[0]):
                        br, bg, bb, ba = dest[ty][tx]
                        out_a = a + ba * (255 - a) // 255
                        if out_a == 0:
                            continue
                        mix = lambda s, d: (s * a + d * ba * (255 - a) // 255) // out_a
                        dest[ty][tx] = (mix(r, br), mix(g, bg), mix(b, bb), out_a)


# A 5x7 pixel font of the letters the pictures need.
GLYPHS = {
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
}


def text(dest, word, left, top, scale, colour):
    for n, letter in enumerate(word):
        for y, line in enumerate(GLYPHS[letter]):
            for x, bit in enumerate(line):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            dest[top + y * scale + dy][left + (n * 6 + x) * scale + dx] = colour


def main():
    if not os.path.isdir(TANGO):
        sys.exit("the Tango icons are missing: apt-get install tango-icon-theme")
    # Add, Save, Edit Properties, Delete, List Databases, Test Link, Help, Exit.
    tools = [("actions", "list-add.png"), ("actions", "document-save.png"), ("actions", "document-properties.png"),
             ("actions", "edit-delete.png"), ("places", "folder-remote.png"), ("status", "network-idle.png"),
             ("apps", "help-browser.png"), ("actions", "system-log-out.png")]
    strip = blank(16 * len(tools), 16)
    for i, (category, name) in enumerate(tools):
        paste(strip, icon(16, category, name), 16 * i, 0)
    write("ServerManagerTools.png", png_bytes(strip))
    write("ServerManager.ico", icon_file([icon(32, "places", "network-server.png"),
                                          icon(16, "places", "network-server.png")]))
    write("Ostrel.ico", icon_file([icon(32, "apps", "utilities-system-monitor.png"),
                                   icon(16, "apps", "utilities-system-monitor.png")]))

    # The splash: a deep blue field with a lighter band, the name, and a
    # server between two folders of tables.
    width, height = 400, 240
    splash = blank(width, height)
    for y in range(height):
        for x in range(width):
            t = y / height
            splash[y][x] = (int(32 + 20 * t), int(74 + 40 * t), int(135 + 50 * t), 255)
    for y in range(150, 156):
        for x in range(width):
            splash[y][x] = (252, 175, 62, 255)
    text(splash, "OSTREL", 40, 40, 8, (255, 255, 255, 255))
    paste(splash, icon(32, "places", "folder.png"), 40, 170, 1)
    paste(splash, icon(32, "places", "network-server.png"), 90, 170, 1)
    paste(splash, icon(32, "mimetypes", "x-office-spreadsheet.png"), 140, 170, 1)
    write("Splash.png", png_bytes(splash))

    tip = blank(48, 48, (255, 255, 255, 255))
    paste(tip, icon(32, "status", "dialog-information.png"), 8, 8)
    write("TipOfDay.png", png_bytes(tip))
    write("Processing.avi", processing_clip())


def avi_bytes(frames, width, height, palette, ms_per_frame):
    """A silent AVI of 8-bit frames (rows bottom-up, each padded to 4 bytes)."""
    def chunk(fourcc, body):
        pad = b"\x00" if len(body) % 2 else b""
        return fourcc + struct.pack("<I", len(body)) + body + pad

    def lst(kind, body):
        return b"LIST" + struct.pack("<I", len(body) + 4) + kind + body

    stride = (width + 3) & ~3
    size = stride * height
    avih = struct.pack("<IIIIIIIIII4I", ms_per_frame * 1000, size * 1000 // ms_per_frame, 0, 0x10, len(frames), 0, 1,
                       size, width, height, 0, 0, 0, 0)
    strh = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"DIB ", 0, 0, 0, 0, ms_per_frame, 1000, 0, len(frames),
                       size, 0xFFFFFFFF, 0, 0, 0, width, height)
    strf = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, size, 0, 0, len(palette), 0)
    strf += b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in palette)
    hdrl = lst(b"hdrl", chunk(b"avih", avih) + lst(b"strl", chunk(b"strh", strh) + chunk(b"strf", strf)))
    movi_body, index, offset = b"", b"", 4
    for frame in frames:
        bits = b"".join(bytes(row) + b"\x00" * (stride - width) for row in reversed(frame))
        index += struct.pack("<4sIII", b"00db", 0x10, offset, len(bits))
        movi_body += chunk(b"00db", bits)
        offset += 8 + len(bits) + (len(bits) % 2)
    body = b"AVI " + hdrl + lst(b"movi", movi_body) + chunk(b"idx1", index)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def processing_clip():
    """Pages flying from a folder to a server: 12 frames of 160x40."""
    width, height = 160, 40
    folder = icon(32, "places", "folder.png")
    server = icon(32, "places", "network-server.png")
    page = icon(16, "mimetypes", "text-x-generic.png")
    palette = [(255, 255, 255)]

    def index_of(r, g, b):
        # a 6x6x6 cube after white keeps every frame within 217 colours
        return 1 + (r * 6 // 256) * 36 + (g * 6 // 256) * 6 + (b * 6 // 256)

    for r in range(6):
        for g in range(6):
            for b in range(6):
                palette.append((r * 51, g * 51, b * 51))
    frames = []
    for n in range(12):
        canvas = blank(width, height, (255, 255, 255, 255))
        paste(canvas, folder, 4, 4)
        paste(canvas, server, width - 36, 4)
        x = 36 + (width - 36 - 36 - 16) * n // 11
        y = 12 - int(10 * (1 - ((2 * n / 11) - 1) ** 2))
        paste(canvas, page, x, y)
        frames.append([[0 if (r, g, b) == (255, 255, 255) else index_of(r, g, b) for (r, g, b, a) in row]
                       for row in canvas])
    return avi_bytes(frames, width, height, palette, 100)


if __name__ == "__main__":
    main()

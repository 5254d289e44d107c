#!/usr/bin/env python3
"""Builds the object list's image strips from the public-domain Tango icon
set (Debian package tango-icon-theme): ObjectImages16.bmp (28 images of
16 x 16) and ObjectImages32.bmp (28 of 32 x 32), drawn on magenta, the
strips' transparent colour. Image n of a strip is the object image n the
object tree and the object list use.

    python3 res/browser/tools/make-object-images.py
"""
import os
import struct
import zlib

TANGO = "/usr/share/icons/Tango"
ICONS = [
    "places/network-workgroup",        # 0 the servers
    "places/network-server",           # 1 connected server
    "status/network-offline",          # 2 disconnected server
    "devices/network-wired",           # 3
    "devices/drive-harddisk",          # 4 database
    "places/folder",                   # 5 folder
    "mimetypes/x-office-spreadsheet",  # 6 table
    "mimetypes/x-office-document",     # 7 view
    "apps/system-users",               # 8 group
    "places/user-home",                # 9 user
    "categories/applications-system",  # 10 function, language, trigger, type
    "actions/format-justify-fill",     # 11 column
    "actions/edit-find",               # 12 index
    "mimetypes/text-x-generic",        # 13
    "actions/address-book-new",        # 14 data-import definition
    "actions/go-up",                   # 15 parent row
    "mimetypes/text-x-generic-template",  # 16 text-import definition
    "mimetypes/application-x-executable",  # 17
    "mimetypes/text-x-script",         # 18 saved query
    "status/folder-open",              # 19
    "emblems/emblem-symbolic-link",    # 20 foreign key, relationship
    "emblems/emblem-important",        # 21 check constraint
    "apps/preferences-desktop-theme",  # 22 schema
    "actions/document-properties",     # 23 domain
    "apps/accessories-calculator",     # 24 operator
    "actions/list-add",                # 25 aggregate
    "actions/view-refresh",            # 26 sequence
    "actions/edit-select-all",         # 27
]
MAGENTA = (255, 0, 255)


def read_png(path):
    data = open(path, "rb").read()
    pos, idat, width, height, ctype, palette, trns = 8, b"", 0, 0, 0, None, None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0, path
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
    channels = {2: 3, 6: 4, 3: 1, 0: 1, 4: 2}[ctype]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    pixels = []
    for line in rows:
        out = []
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if ctype == 6:
                rgba = tuple(px)
            elif ctype == 2:
                rgba = (px[0], px[1], px[2], 255)
            elif ctype == 3:
                r, g, b = palette[px[0]]
                alpha = trns[px[0]] if trns and px[0] < len(trns) else 255
                rgba = (r, g, b, alpha)
            elif ctype == 4:
                rgba = (px[0], px[0], px[0], px[1])
            else:
                rgba = (px[0], px[0], px[0], 255)
            out.append(rgba)
        pixels.append(out)
    return width, height, pixels


def composite(rgba):
    r, g, b, a = rgba
    # Mostly transparent pixels become the transparent colour; the others
    # are blended on white so that their edges stay light.
    if a < 128:
        return MAGENTA
    k = a / 255.0
    return tuple(int(round(c * k + 255 * (1 - k))) for c in (r, g, b))


def write_bmp(path, width, height, rows):
    stride = (width * 3 + 3) & ~3
    image = b""
    for row in reversed(rows):
        line = b"".join(bytes((b, g, r)) for r, g, b in row)
        image += line + b"\0" * (stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(image), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    open(path, "wb").write(header + info + image)


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for size in (16, 32):
        strip = [[] for _ in range(size)]
        for icon in ICONS:
            w, h, pixels = read_png(f"{TANGO}/{size}x{size}/{icon}.png")
            assert (w, h) == (size, size), icon
            for y in range(size):
                strip[y].extend(composite(p) for p in pixels[y])
        write_bmp(os.path.join(here, f"ObjectImages{size}.bmp"), size * len(ICONS), size, strip)


if __name__ == "__main__":
    main()

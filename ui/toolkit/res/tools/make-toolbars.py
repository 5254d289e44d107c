#!/usr/bin/env python3
"""Builds toolbar image strips and their TOOLBAR resources from one table.

The table names, for each toolbar, its resource id and, in bar order, its
items: a command id and the image that shows it, or SEPARATOR. An image is
a Tango icon (a path under the icon folder, without ".png") or one of ours
("own:" and a path relative to the table's folder, a 16 x 16 RGBA PNG).

    toolbar IDR_FILE 16 16
    ID_FILE_NEW   actions/document-new
    SEPARATOR
    ID_APP_ABOUT  own:images/about

Each toolbar becomes <id>.bmp, a 24-bit strip with the images side by side
over the light grey the image strips treat as transparent, and the script
<name>.rc holds a BITMAP and a TOOLBAR resource for each:

    python3 make-toolbars.py TABLE ICON_DIR OUT_DIR NAME [INCLUDE...]
"""
import os
import struct
import sys
import zlib

KEY = (192, 192, 192)


def read_png(path):
    """The pixels of an 8-bit, non-interlaced PNG as rows of RGBA tuples."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    pos, idat, palette, trns = 8, b"", [], b""
    width = height = depth = ctype = 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace:
                raise SystemExit(f"{path}: only 8-bit non-interlaced images are read")
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        filt = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if filt == 1:
                line[x] = (line[x] + a) & 255
            elif filt == 2:
                line[x] = (line[x] + b) & 255
            elif filt == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        row = []
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if ctype == 6:
                row.append(tuple(px))
            elif ctype == 2:
                row.append((*px, 255))
            elif ctype == 4:
                row.append((px[0], px[0], px[0], px[1]))
            elif ctype == 0:
                row.append((px[0], px[0], px[0], 255))
            else:
                alpha = trns[px[0]] if px[0] < len(trns) else 255
                row.append((*palette[px[0]], alpha))
        rows.append(row)
    return width, height, rows


def over_key(px):
    """A pixel laid over the transparent grey: clear pixels become the key,
    others are blended and kept off the key so they stay visible."""
    r, g, b, a = px
    if a < 64:
        return KEY
    out = tuple((v * a + k * (255 - a)) // 255 for v, k in zip((r, g, b), KEY))
    return (out[0], out[1], out[2] + 1) if out == KEY else out


def write_bmp(path, width, height, rows):
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        body += line + b"\0" * (stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + body)


def parse(table):
    bars, bar = [], None
    with open(table, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if words[0] == "toolbar":
                bar = {"id": words[1], "size": (int(words[2]), int(words[3])), "items": []}
                bars.append(bar)
            elif bar is None:
                raise SystemExit(f"{table}:{number}: an item before the first toolbar")
            elif words[0] == "SEPARATOR":
                bar["items"].append(None)
            elif len(words) == 2:
                bar["items"].append((words[0], words[1]))
            else:
                raise SystemExit(f"{table}:{number}: expected a command id and an image")
    return bars


def main():
    table, icons, out_dir, name, *includes = sys.argv[1:]
    os.makedirs(out_dir, exist_ok=True)
    here = os.path.dirname(os.path.abspath(table))
    script = [f'#include "{h}"' for h in includes] + [""]
    for bar in parse(table):
        cx, cy = bar["size"]
        strip = [[] for _ in range(cy)]
        for item in bar["items"]:
            if item is None:
                continue
            image = item[1]
            path = os.path.join(here, image[4:]) if image.startswith("own:") else os.path.join(icons, image)
            w, h, rows = read_png(path + ".png")
            if (w, h) != (cx, cy):
                raise SystemExit(f"{path}.png: {w} x {h}, the toolbar wants {cx} x {cy}")
            for y in range(cy):
                strip[y] += [over_key(px) for px in rows[y]]
        count = len(strip[0]) // cx
        bmp = f"{bar['id']}.bmp"
        write_bmp(os.path.join(out_dir, bmp), max(count, 1) * cx, cy,
                  strip if count else [[KEY] * cx for _ in range(cy)])
        script.append(f'{bar["id"]} BITMAP "{bmp}"')
        script.append(f'{bar["id"]} TOOLBAR {cx}, {cy}')
        script.append("BEGIN")
        for item in bar["items"]:
            script.append("    SEPARATOR" if item is None else f"    BUTTON {item[0]}")
        script.append("END")
        script.append("")
    with open(os.path.join(out_dir, name + ".rc"), "w", encoding="utf-8") as f:
        f.write("\n".join(script))


main()

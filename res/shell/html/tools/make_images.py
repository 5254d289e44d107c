#!/usr/bin/env python3
"""Makes the object pages' GIF images in res/shell/html and the Html
Properties dialog's icon (res/shell/HtmlWizard.ico).

The 16 x 16 icons are taken from the public-domain Tango icon set (Debian
tango-icon-theme) and flattened onto the pages' ivory; the pictures behind
the pages and the logo are drawn here. Run it again after changing it:

    python3 res/shell/html/tools/make_images.py
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..",
                                "ui", "toolkit", "res", "tools"))
sys.dont_write_bytecode = True
from imagetools import ico_bytes, read_png  # noqa: E402

TANGO = "/usr/share/icons/Tango/16x16"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
IVORY = (255, 255, 240)

ICONS = {
    "db.gif": "devices/drive-harddisk.png",
    "domain.gif": "emblems/emblem-system.png",
    "folder.gif": "places/folder.png",
    "lang.gif": "apps/preferences-desktop-locale.png",
    "schema.gif": "mimetypes/x-office-address-book.png",
    "sequence.gif": "actions/view-refresh.png",
    "server_on.gif": "places/network-server.png",
    "server_off.gif": "places/network-server.png",
    "table.gif": "mimetypes/x-office-spreadsheet.png",
    "udf.gif": "mimetypes/text-x-script.png",
    "user.gif": "apps/system-users.png",
    "view.gif": "actions/edit-find.png",
}


# -- GIF writing ----------------------------------------------------------------
def lzw(indices, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code, size):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 255)
            bits >>= 8
            nbits -= 8

    table = {(i,): i for i in range(clear)}
    size, next_code = min_size + 1, end + 1
    emit(clear, size)
    run = ()
    for index in indices:
        grown = run + (index,)
        if grown in table:
            run = grown
            continue
        emit(table[run], size)
        if next_code < 4096:
            table[grown] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            table = {(i,): i for i in range(clear)}
            size, next_code = min_size + 1, end + 1
        run = (index,)
    if run:
        emit(table[run], size)
    emit(end, size)
    if nbits:
        out.append(bits & 255)
    return bytes(out)


def write_gif(path, width, height, pixels):
    """pixels: (r, g, b) or None for transparent; at most 255 colours."""
    colours = sorted({p for p in pixels if p is not None})
    if len(colours) > 255:
        raise ValueError("%s: %d colours" % (path, len(colours)))
    transparent = any(p is None for p in pixels)
    palette = colours + ([(255, 255, 255)] if transparent else [])
    depth = max(1, math.ceil(math.log2(max(2, len(palette)))))
    palette += [(0, 0, 0)] * ((1 << depth) - len(palette))
    lookup = {c: i for i, c in enumerate(colours)}
    trans_index = len(colours)
    indices = [trans_index if p is None else lookup[p] for p in pixels]
    head = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80 | (depth - 1), 0, 0)
    head += b"".join(bytes(c) for c in palette)
    if transparent:
        head += b"\x21\xf9\x04\x01\x00\x00" + bytes([trans_index]) + b"\x00"
    head += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
    min_size = max(2, depth)
    data = lzw(indices, min_size)
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
    open(path, "wb").write(head + bytes([min_size]) + blocks + b"\x00\x3b")


def flatten(pixel, grey=False):
    r, g, b, a = pixel
    if a < 24:
        return None
    if grey:
        v = int(0.3 * r + 0.59 * g + 0.11 * b)
        r = g = b = (v + 2 * 200) // 3
    t = a / 255.0
    # Quantised to 6 bits a channel so that a picture keeps under 256 colours.
    return tuple((int(c * t + bg * (1 - t)) & 0xFC) for c, bg in zip((r, g, b), IVORY))


def icons():
    for name, source in ICONS.items():
        width, height, rows = read_png(os.path.join(TANGO, source))
        write_gif(os.path.join(OUT, name), width, height,
                  [flatten(p, grey=(name == "server_off.gif")) for row in rows for p in row])


# -- drawn pictures ------------------------------------------------------------
def mix(a, b, t):
    return tuple(int(x + (y - x) * t) for x, y in zip(a, b))


def quantise(c, step=8):
    return tuple(min(255, (v // step) * step + step // 2) for v in c)


def globe(width, height, cx, cy, radius, tint, gear=False):
    """A pale globe of meridians and parallels, with a ring of cogs when
    `gear` is set; the rest transparent so the page shows through."""
    pixels = []
    for y in range(height):
        for x in range(width):
            dx, dy = (x - cx) / radius, (y - cy) / radius
            d = math.hypot(dx, dy)
            colour = None
            if gear:
                angle = math.atan2(dy, dx)
                teeth = 1.22 + (0.08 if math.cos(angle * 14) > 0.2 else 0)
                if 1.12 < d < teeth:
                    colour = mix(IVORY, (200, 200, 190), 0.55)
            if d <= 1.0:
                z = math.sqrt(max(0.0, 1 - d * d))
                lat = math.degrees(math.asin(max(-1, min(1, -dy))))
                lon = math.degrees(math.atan2(dx, z))
                near_parallel = abs(((lat + 90) % 20) - 10) > 9.1
                near_meridian = abs(((lon + 90) % 20) - 10) > 9.1 and abs(lat) < 85
                shade = 0.25 + 0.3 * z
                colour = mix(IVORY, tint, shade * 0.45)
                if near_parallel or near_meridian or d > 0.985:
                    colour = mix(IVORY, tint, 0.55)
            pixels.append(None if colour is None else quantise(colour))
    return pixels


def cylinder(width, height, body, top, pixels=None, box=None, bands=3):
    """A database drum drawn into `pixels` inside box (x0, y0, x1, y1)."""
    if pixels is None:
        pixels = [None] * (width * height)
    x0, y0, x1, y1 = box if box else (0, 0, width, height)
    w, h = x1 - x0, y1 - y0
    ry = max(2, h // 8)
    cxm = x0 + w / 2
    for y in range(y0, y1):
        for x in range(x0, x1):
            ex = (x - cxm) / (w / 2)
            if abs(ex) > 1:
                continue
            half = ry * math.sqrt(max(0.0, 1 - ex * ex))
            top_y, bottom_y = y0 + ry, y1 - ry - 1
            colour = None
            if top_y - half <= y <= top_y + half:
                colour = top
            elif top_y <= y <= bottom_y + half:
                light = 1 - abs(ex) * 0.5
                colour = mix(body, (255, 255, 255), 0.35 * light)
                for k in range(1, bands):
                    band_y = top_y + (bottom_y - top_y) * k / bands + half
                    if abs(y - band_y) < 1.2:
                        colour = mix(body, (0, 0, 0), 0.25)
            if colour is not None:
                pixels[y * width + x] = quantise(colour)
    return pixels


def pictures():
    blue = (52, 101, 164)
    write_gif(os.path.join(OUT, "db_globe.gif"), 400, 408, globe(400, 408, 220, 200, 170, blue))
    write_gif(os.path.join(OUT, "gear_globe.gif"), 317, 283, globe(317, 283, 170, 140, 105, (78, 154, 6), gear=True))
    drum = [None] * (214 * 286)
    for i, box in enumerate([(30, 150, 184, 270), (30, 90, 184, 210), (30, 20, 184, 140)]):
        cylinder(214, 286, mix(blue, (255, 255, 255), 0.3 * i), mix((114, 159, 207), IVORY, 0.2 * i), drum, box)
    write_gif(os.path.join(OUT, "super_database.gif"), 214, 286, drum)
    # The logo: a drum with a red swoop over it, as the pages' red rule.
    logo = cylinder(82, 66, blue, (114, 159, 207), None, (14, 8, 58, 62))
    for x in range(82):
        y = int(30 - 22 * math.sin(math.pi * x / 81))
        for t in range(3):
            if 0 <= y + t < 66:
                logo[(y + t) * 82 + x] = (204, 0, 0)
    write_gif(os.path.join(OUT, "pessaro.gif"), 82, 66, logo)
    mark = globe(324, 309, 162, 154, 120, (117, 80, 123))
    cylinder(324, 309, blue, (114, 159, 207), mark, (112, 104, 212, 214))
    write_gif(os.path.join(OUT, "marrowin.gif"), 324, 309, mark)


def wizard_icon():
    """The Html Properties banner's icon: the Tango HTML document at 32 and
    16 pixels, stored as PNG images inside one .ico file."""
    images = []
    for n in (32, 16):
        with open("/usr/share/icons/Tango/%dx%d/mimetypes/text-html.png" % (n, n), "rb") as f:
            images.append((n, f.read()))
    with open(os.path.join(OUT, "..", "HtmlWizard.ico"), "wb") as f:
        f.write(ico_bytes(images))


if __name__ == "__main__":
    icons()
    pictures()
    wizard_icon()
    sys.exit(0)

"""What the image scripts share: reading and writing PNG files, laying RGBA
pixels over an image strip's transparent colour, and writing BMP strips,
ICO files and two-colour cursors. Only the standard library.

Pixels are (r, g, b, a) tuples, an image a list of rows. The scripts under
res/*/tools import this module by a path relative to their own file:

    sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "ui", "toolkit", "res", "tools"))
    sys.dont_write_bytecode = True   # keeps the source tree clean at build time
    import imagetools
"""
import struct
import zlib

# The light grey the toolbar strips treat as transparent, and the magenta
# of the image lists'.
KEY = (192, 192, 192)
MAGENTA = (255, 0, 255)

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}  # by PNG colour type


def read_png(path):
    """The width, height and rows of an 8-bit, non-interlaced PNG (grey,
    RGB, palette, grey with alpha or RGBA), which is all the Tango PNGs are."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != PNG_SIGNATURE:
        raise SystemExit(f"{path}: not a PNG file")
    pos, idat, palette, trns = 8, b"", [], b""
    width = height = ctype = 0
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
    channels = CHANNELS[ctype]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        line = unfilter(raw[i], bytearray(raw[i + 1:i + 1 + stride]), prev, channels)
        i += 1 + stride
        prev = line
        rows.append([rgba(line[x * channels:(x + 1) * channels], ctype, palette, trns) for x in range(width)])
    return width, height, rows


def unfilter(filt, line, prev, channels):
    """Undoes a scanline's filter in place, given the line above."""
    for x in range(len(line)):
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
    return line


def rgba(px, ctype, palette, trns):
    if ctype == 6:
        return tuple(px)
    if ctype == 2:
        return (*px, 255)
    if ctype == 4:
        return (px[0], px[0], px[0], px[1])
    if ctype == 0:
        return (px[0], px[0], px[0], 255)
    alpha = trns[px[0]] if px[0] < len(trns) else 255
    return (*palette[px[0]], alpha)


def png_bytes(rows):
    """An 8-bit RGBA PNG file of the rows, unfiltered."""
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    return (PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def over_key(px, key=KEY, nudge=1):
    """A pixel laid over a strip's transparent colour: clear pixels become
    the key, the others are blended over it, and a blend that lands on the
    key has its blue moved by `nudge` so that it stays visible."""
    r, g, b, a = px
    if a < 64:
        return key
    out = tuple((v * a + k * (255 - a)) // 255 for v, k in zip((r, g, b), key))
    return (out[0], out[1], out[2] + nudge) if out == key else out


def strip(images, count, key, blend):
    """The rows of a strip of `count` 16 x 16 images side by side: images(i)
    is the path of image i without ".png", or None to leave it all key;
    blend lays each pixel over the strip's background."""
    rows = [[] for _ in range(16)]
    for i in range(count):
        path = images(i)
        if path is None:
            for y in range(16):
                rows[y] += [key] * 16
            continue
        _, _, px = read_png(path + ".png")
        for y in range(16):
            rows[y] += [blend(p) for p in px[y]]
    return rows


def write_bmp(path, width, height, rows):
    """A 24-bit BMP of rows of (r, g, b), stored bottom-up."""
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


def ico_bytes(images):
    """An .ico file of PNG images, given as (size, PNG data) in order."""
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, png in images:
        # 0 stands for 256 in an icon directory.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    return head + entries + b"".join(png for _, png in images)


def write_cursor(path, grid, hotspot):
    """A 32 x 32 two-colour .cur file from rows of characters: "#" black,
    "." white, anything else transparent; rows and lines shorter than 32
    are transparent beyond their end."""
    size = 32
    xor_rows, and_rows = [], []
    for y in range(size):
        line = grid[y] if y < len(grid) else ""
        xor_bits = and_bits = 0
        for x in range(size):
            ch = line[x] if x < len(line) else " "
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

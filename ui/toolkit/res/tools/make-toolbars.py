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

A toolbar may also have strips of other kinds of the same images, for the
bars that show cold, disabled or large images, each a BITMAP resource of
its own:

    strip IDB_FILE_COLD cold          # grey images for the buttons not hot
    strip IDB_FILE_DISABLED disabled  # pale grey images for disabled ones
    strip IDB_FILE_LARGE large        # the 32 x 32 icons (doubled pixels
                                      # for an image without one)

Each toolbar becomes <id>.bmp, a 24-bit strip with the images side by side
over the light grey the image strips treat as transparent, and the script
<name>.rc holds a BITMAP and a TOOLBAR resource for each:

    python3 make-toolbars.py TABLE ICON_DIR OUT_DIR NAME [INCLUDE...]
"""
import os
import sys

sys.dont_write_bytecode = True  # the build runs this from the source tree
from imagetools import KEY, over_key, read_png, write_bmp  # noqa: E402


def parse(table):
    bars, bar = [], None
    with open(table, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if words[0] == "toolbar":
                bar = {"id": words[1], "size": (int(words[2]), int(words[3])), "items": [], "strips": []}
                bars.append(bar)
            elif bar is None:
                raise SystemExit(f"{table}:{number}: an item before the first toolbar")
            elif words[0] == "strip":
                if len(words) != 3 or words[2] not in KINDS:
                    raise SystemExit(f"{table}:{number}: expected strip, a bitmap id and one of {', '.join(KINDS)}")
                bar["strips"].append((words[1], words[2]))
            elif words[0] == "SEPARATOR":
                bar["items"].append(None)
            elif len(words) == 2:
                bar["items"].append((words[0], words[1]))
            else:
                raise SystemExit(f"{table}:{number}: expected a command id and an image")
    return bars


def grey(px):
    """The pixel's luminance as a grey, its alpha kept."""
    r, g, b, a = px
    y = (r * 299 + g * 587 + b * 114) // 1000
    return (y, y, y, a)


def pale(px):
    """A grey washed two thirds of the way towards white, half as opaque."""
    y, _, _, a = grey(px)
    y = y + (255 - y) * 2 // 3
    return (y, y, y, a // 2)


KINDS = ("cold", "disabled", "large")


def large_image(path, icons, cx, cy):
    """The 32 x 32 icon beside a Tango 16 x 16 one, else the image with
    every pixel doubled."""
    if icons is not None:
        twin = os.path.join(os.path.dirname(icons.rstrip("/")), "32x32", os.path.relpath(path, icons) + ".png")
        if os.path.exists(twin):
            w, h, rows = read_png(twin)
            if (w, h) == (2 * cx, 2 * cy):
                return rows
    _, _, rows = read_png(path + ".png")
    return [[px for px in row for _ in (0, 1)] for row in rows for _ in (0, 1)]


def write_strip(out_dir, name, images, cx, cy):
    """images: the rows of each image; written side by side over the key."""
    strip = [[] for _ in range(cy)]
    for rows in images:
        for y in range(cy):
            strip[y] += [over_key(px) for px in rows[y]]
    count = len(images)
    write_bmp(os.path.join(out_dir, name + ".bmp"), max(count, 1) * cx, cy,
              strip if count else [[KEY] * cx for _ in range(cy)])
    return name + ".bmp"


def main():
    table, icons, out_dir, name, *includes = sys.argv[1:]
    os.makedirs(out_dir, exist_ok=True)
    here = os.path.dirname(os.path.abspath(table))
    script = [f'#include "{h}"' for h in includes] + [""]
    for bar in parse(table):
        cx, cy = bar["size"]
        paths, images = [], []
        for item in bar["items"]:
            if item is None:
                continue
            image = item[1]
            own = image.startswith("own:")
            path = os.path.join(here, image[4:]) if own else os.path.join(icons, image)
            w, h, rows = read_png(path + ".png")
            if (w, h) != (cx, cy):
                raise SystemExit(f"{path}.png: {w} x {h}, the toolbar wants {cx} x {cy}")
            paths.append((path, None if own else icons))
            images.append(rows)
        bmp = write_strip(out_dir, bar["id"], images, cx, cy)
        for strip_id, kind in bar["strips"]:
            if kind == "large":
                strip_bmp = write_strip(out_dir, strip_id, [large_image(p, i, cx, cy) for p, i in paths], 2 * cx, 2 * cy)
            else:
                paint = grey if kind == "cold" else pale
                strip_bmp = write_strip(out_dir, strip_id, [[[paint(px) for px in row] for row in rows]
                                                            for rows in images], cx, cy)
            script.append(f'{strip_id} BITMAP "{strip_bmp}"')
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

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

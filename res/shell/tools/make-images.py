#!/usr/bin/env python3
"""Builds the shell's image strips from the Tango icons: each strip is a
24-bit BMP of 16 x 16 images side by side over magenta (the colour the
shell's image lists treat as transparent), and the script <name>.rc holds a
BITMAP resource for each.

    python3 make-images.py TABLE ICON_DIR OUT_DIR NAME [INCLUDE...]

The table lists, for each strip, "strip <resource id>" and then its images
in order, one Tango path (without ".png") a line.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "ui", "toolkit", "res", "tools"))
sys.dont_write_bytecode = True  # the build runs this from the source tree
from imagetools import MAGENTA, over_key, read_png, write_bmp  # noqa: E402


def over_magenta(px):
    # Magenta is full blue already: a blend that lands on it loses a step.
    return over_key(px, MAGENTA, nudge=-1)


def main():
    table, icons, out_dir, name, *includes = sys.argv[1:]
    os.makedirs(out_dir, exist_ok=True)
    strips, strip = [], None
    with open(table, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if words[0] == "strip":
                strip = {"id": words[1], "images": []}
                strips.append(strip)
            elif strip is None:
                raise SystemExit(f"{table}:{number}: an image before the first strip")
            else:
                strip["images"].append(words[0])
    script = [f'#include "{h}"' for h in includes] + [""]
    for s in strips:
        rows = [[] for _ in range(16)]
        for image in s["images"]:
            w, h, pixels = read_png(os.path.join(icons, image + ".png"))
            if (w, h) != (16, 16):
                raise SystemExit(f"{image}: {w} x {h}, the strips want 16 x 16")
            for y in range(16):
                rows[y] += [over_magenta(px) for px in pixels[y]]
        bmp = f"{s['id']}.bmp"
        write_bmp(os.path.join(out_dir, bmp), 16 * len(s["images"]), 16, rows)
        script.append(f'{s["id"]} BITMAP "{bmp}"')
    with open(os.path.join(out_dir, name + ".rc"), "w", encoding="utf-8") as f:
        f.write("\n".join(script) + "\n")


main()

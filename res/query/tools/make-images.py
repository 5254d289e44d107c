#!/usr/bin/env python3
"""Builds the SQL designer's images from the Tango icon set (public domain).

    python3 make-images.py TANGO_DIR OUT_DIR

Writes, into OUT_DIR: designer.bmp, the designer's toolbar strip (16 x 16
images in bar order, over the grey the image strips treat as transparent).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "..", "ui", "toolkit", "res", "tools", "make-toolbars.py")
source = open(TOOL, encoding="utf-8").read().rsplit("\nmain()", 1)[0]
kit = {}
exec(compile(source, TOOL, "exec"), kit)

TOOLBAR = ["mimetypes/text-x-script", "mimetypes/x-office-spreadsheet", "actions/view-refresh",
           "actions/go-jump", "actions/system-log-out"]


def strip(images, count, key, blend):
    rows = [[] for _ in range(16)]
    for i in range(count):
        path = images(i)
        if path is None:
            for y in range(16):
                rows[y] += [key] * 16
            continue
        w, h, px = kit["read_png"](path + ".png")
        for y in range(16):
            rows[y] += [blend(p) for p in px[y]]
    return rows



def main():
    tango, out = sys.argv[1:3]
    bar = strip(lambda i: os.path.join(tango, "16x16", TOOLBAR[i]), len(TOOLBAR), kit["KEY"], kit["over_key"])
    kit["write_bmp"](os.path.join(out, "designer.bmp"), 16 * len(TOOLBAR), 16, bar)


main()

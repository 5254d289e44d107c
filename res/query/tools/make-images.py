#!/usr/bin/env python3
"""Builds the SQL designer's images from the Tango icon set (public domain).

    python3 make-images.py TANGO_DIR OUT_DIR

Writes, into OUT_DIR: designer.bmp, the designer's toolbar strip (16 x 16
images in bar order, over the grey the image strips treat as transparent).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "ui", "toolkit", "res", "tools"))
sys.dont_write_bytecode = True
from imagetools import KEY, over_key, strip, write_bmp  # noqa: E402

TOOLBAR = ["mimetypes/text-x-script", "mimetypes/x-office-spreadsheet", "actions/view-refresh",
           "actions/go-jump", "actions/system-log-out"]


def main():
    tango, out = sys.argv[1:3]
    bar = strip(lambda i: os.path.join(tango, "16x16", TOOLBAR[i]), len(TOOLBAR), KEY, over_key)
    write_bmp(os.path.join(out, "designer.bmp"), 16 * len(TOOLBAR), 16, bar)


main()

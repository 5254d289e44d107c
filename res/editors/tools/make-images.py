#!/usr/bin/env python3
"""Builds the editors' images from the Tango icon set (public domain).

    python3 make-images.py TANGO_DIR OUT_DIR

Writes, into OUT_DIR: table-editor.bmp, the table designer's toolbar strip
(16 x 16 images in bar order, over the grey the image strips treat as
transparent); user-objects.bmp, the User Defined Objects tab images (28
images of 16 x 16, magenta where transparent); and icons/*.ico, each a
32 x 32 Tango PNG in an icon file.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "ui", "toolkit", "res", "tools"))
sys.dont_write_bytecode = True
from imagetools import KEY, MAGENTA, ico_bytes, over_key, strip, write_bmp  # noqa: E402

TOOLBAR = ["actions/view-refresh", "actions/document-properties", "actions/list-add", "actions/list-remove",
           "actions/document-save", "actions/format-justify-fill", "actions/document-print",
           "apps/help-browser", "actions/system-log-out"]
# Tab images by index; the others stay transparent.
TABS = {10: "mimetypes/x-office-document", 22: "places/folder", 23: "mimetypes/text-x-generic",
        24: "actions/list-add", 25: "apps/accessories-calculator", 26: "actions/format-justify-fill",
        27: "mimetypes/text-x-script"}
ICONS = {"table-editor": "mimetypes/x-office-spreadsheet", "user": "apps/system-users",
         "group": "apps/system-users", "table-properties": "actions/document-properties",
         "privileges": "emblems/emblem-readonly"}

def over_magenta(p):
    # Blended on white rather than on the key, so edges stay light.
    r, g, b, a = p
    if a < 64:
        return MAGENTA
    return tuple((v * a + k * (255 - a)) // 255 for v, k in zip((r, g, b), (255, 255, 255)))


def main():
    tango, out = sys.argv[1:3]
    os.makedirs(os.path.join(out, "icons"), exist_ok=True)
    bar = strip(lambda i: os.path.join(tango, "16x16", TOOLBAR[i]), len(TOOLBAR), KEY, over_key)
    write_bmp(os.path.join(out, "table-editor.bmp"), 16 * len(TOOLBAR), 16, bar)
    tabs = strip(lambda i: os.path.join(tango, "16x16", TABS[i]) if i in TABS else None, 28, MAGENTA,
                 over_magenta)
    write_bmp(os.path.join(out, "user-objects.bmp"), 16 * 28, 16, tabs)
    for name, icon in ICONS.items():
        with open(os.path.join(tango, "32x32", icon + ".png"), "rb") as f:
            png = f.read()
        with open(os.path.join(out, "icons", name + ".ico"), "wb") as f:
            f.write(ico_bytes([(32, png)]))


main()

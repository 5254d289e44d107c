#!/usr/bin/env python3
"""Builds the object list's image strips from the public-domain Tango icon
set (Debian package tango-icon-theme): ObjectImages16.bmp (28 images of
16 x 16) and ObjectImages32.bmp (28 of 32 x 32), drawn on magenta, the
strips' transparent colour. Image n of a strip is the object image n the
object tree and the object list use.

    python3 res/browser/tools/make-object-images.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "ui", "toolkit", "res", "tools"))
sys.dont_write_bytecode = True
from imagetools import MAGENTA, read_png, write_bmp  # noqa: E402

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


def composite(rgba):
    r, g, b, a = rgba
    # Mostly transparent pixels become the transparent colour; the others
    # are blended on white so that their edges stay light.
    if a < 128:
        return MAGENTA
    k = a / 255.0
    return tuple(int(round(c * k + 255 * (1 - k))) for c in (r, g, b))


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

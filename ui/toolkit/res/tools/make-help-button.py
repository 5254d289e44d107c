#!/usr/bin/env python3
"""Draws the image of the Customize sheet's Help button from the Tango
icon "help-browser" (public domain): 16 x 16, 24-bit, laid over the light
grey that loading with 3-D colour mapping turns into the button face.

    python3 tools/make-help-button.py /usr/share/icons/Tango/16x16 help.bmp
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
import imagetools  # noqa: E402


def main(tango, path):
    rows = imagetools.strip(lambda i: os.path.join(tango, "apps", "help-browser"), 1, imagetools.KEY,
                            imagetools.over_key)
    imagetools.write_bmp(path, 16, 16, rows)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])

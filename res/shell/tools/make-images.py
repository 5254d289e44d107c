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

MAGENTA = (255, 0, 255)


def load_toolbar_tool():
    # The toolbar tool's PNG reader and BMP writer, without running it.
    path = os.path.join(sys.path[0], "make-toolbars.py")
    source = open(path, encoding="utf-8").read().replace("\nmain()\n", "\n")
    scope = {"__name__": "make_toolbars"}
    exec(compile(source, path, "exec"), scope)
    return scope["read_png"], scope["write_bmp"]


def over_magenta(px):
    r, g, b, a = px
    if a < 64:
        return MAGENTA
    out = tuple((v * a + k * (255 - a)) // 255 for v, k in zip((r, g, b), MAGENTA))
    return (out[0], out[1] - 0, out[2] - 1) if out == MAGENTA else out


def main():
    table, icons, out_dir, name, *includes = sys.argv[1:]
    read_png, write_bmp = load_toolbar_tool()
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

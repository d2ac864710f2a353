#!/usr/bin/python3
"""Draws the default background picture 圖檔1.jpg, the window icon misc05.ico and the desktop
entry's icons (packaging/icons).

Both are our own artwork: a pale tile of benzene rings for the main window's tiled background and
a green pharmacy cross on a white ring for the icon. Needs python3-pil (run it with /usr/bin/python3). Run from any folder; the
files are written beside this script.
"""
import math
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))


def hexagon(cx, cy, r, turn=0.0):
    return [(cx + r * math.cos(math.pi / 3 * k + turn), cy + r * math.sin(math.pi / 3 * k + turn))
            for k in range(6)]


def background(size=240):
    # Drawn four times larger and scaled down for smooth lines; the pattern repeats at the edges
    # so that the tiles join without a seam.
    big = size * 4
    img = Image.new("RGB", (big, big), (238, 244, 240))
    d = ImageDraw.Draw(img)
    for y in range(big):
        shade = int(6 * math.sin(2 * math.pi * y / big))
        d.line([(0, y), (big, y)], fill=(236 + shade, 243 + shade // 2, 239 + shade))
    r = big / 6
    line = (205, 222, 212)
    for cx, cy in [(0, 0), (big, 0), (0, big), (big, big), (big / 2, big / 2)]:
        pts = hexagon(cx, cy, r, math.pi / 6)
        d.line(pts + [pts[0]], fill=line, width=10)
        d.ellipse([cx - r * 0.55, cy - r * 0.55, cx + r * 0.55, cy + r * 0.55],
                  outline=line, width=8)
    for cx, cy in [(big / 2, 0), (big / 2, big), (0, big / 2), (big, big / 2)]:
        d.ellipse([cx - 18, cy - 18, cx + 18, cy + 18], fill=line)
    return img.resize((size, size), Image.LANCZOS)


def icon(size=256):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    m = size * 0.04
    d.ellipse([m, m, size - m, size - m], fill=(255, 255, 255, 255),
              outline=(30, 120, 70, 255), width=max(1, size // 16))
    arm = size * 0.14
    c = size / 2
    green = (30, 150, 80, 255)
    d.rectangle([c - arm, size * 0.2, c + arm, size * 0.8], fill=green)
    d.rectangle([size * 0.2, c - arm, size * 0.8, c + arm], fill=green)
    return img


def main():
    background().save(os.path.join(HERE, "圖檔1.jpg"), "JPEG", quality=90)
    icon().save(os.path.join(HERE, "misc05.ico"), sizes=[(16, 16), (32, 32), (48, 48), (64, 64)])
    # The same icon for the desktop entry, in the sizes the icon theme installs.
    icons = os.path.join(HERE, "..", "packaging", "icons")
    for size in (48, 256):
        folder = os.path.join(icons, "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        icon().resize((size, size), Image.LANCZOS).save(os.path.join(folder, "guildoffice.png"))


if __name__ == "__main__":
    main()

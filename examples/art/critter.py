#!/usr/bin/env python3
"""Draws the demo's skeleton atlas (res/skeleton/critter.png): a small sea critter in parts,
each on transparent padding so outlines have room. Run from the repository root:
    python3 examples/art/critter.py
"""
import math
import struct
import zlib

W, H = 256, 256
px = [[(0, 0, 0, 0) for _ in range(W)] for _ in range(H)]  # rows from the top


def over(x, y, rgb, a):
    if not (0 <= x < W and 0 <= y < H) or a <= 0:
        return
    r0, g0, b0, a0 = px[y][x]
    a0 /= 255.0
    out = a + a0 * (1 - a)
    if out <= 0:
        return
    mix = [(c * a + c0 * a0 * (1 - a)) / out for c, c0 in zip(rgb, (r0, g0, b0))]
    px[y][x] = (round(mix[0]), round(mix[1]), round(mix[2]), round(out * 255))


def shape(x0, y0, x1, y1, sdf, rgb, rim=None, rim_width=2.5):
    """Fills where the signed distance is negative, antialiased, with an optional darker rim."""
    for y in range(y0, y1):
        for x in range(x0, x1):
            d = sdf(x + 0.5, y + 0.5)
            a = min(1.0, max(0.0, 0.5 - d))
            if a <= 0:
                continue
            colour = rgb
            if rim and d > -rim_width:
                colour = rim
            over(x, y, colour, a)


def ellipse(cx, cy, rx, ry):
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        vx, vy = bx - ax, by - ay
        t = max(0, min(1, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - ax - vx * t, y - ay - vy * t) - r
    return d


TEAL, TEAL_DARK = (64, 190, 170), (24, 96, 92)
CORAL, CORAL_DARK = (250, 128, 96), (150, 60, 44)
WHITE, INK = (250, 250, 245), (30, 34, 48)

# body [0, 0, 112, 128]: a round belly with spots
shape(0, 0, 112, 128, ellipse(56, 64, 44, 54), TEAL, TEAL_DARK)
shape(0, 0, 112, 128, ellipse(56, 76, 26, 32), (150, 230, 210))
for sx, sy in ((36, 36), (74, 44), (60, 24)):
    shape(0, 0, 112, 128, ellipse(sx, sy, 5, 5), TEAL_DARK)


def head(x0, blink):
    shape(x0, 0, x0 + 96, 96, ellipse(x0 + 48, 48, 38, 36), TEAL, TEAL_DARK)
    for ex in (x0 + 34, x0 + 62):
        if blink:
            shape(x0, 0, x0 + 96, 96, capsule(ex - 7, 44, ex + 7, 44, 2.2), INK)
        else:
            shape(x0, 0, x0 + 96, 96, ellipse(ex, 42, 9, 10), WHITE, INK, 1.8)
            shape(x0, 0, x0 + 96, 96, ellipse(ex + 2, 44, 4, 5), INK)
    shape(x0, 0, x0 + 96, 96, capsule(x0 + 40, 64, x0 + 56, 64, 2.5), CORAL_DARK)


# head [112, 0, 96, 96] and head_blink [112, 96, 96, 96] (the second drawn shifted down)
head(112, False)
saved = [row[112:208] for row in px[0:96]]
head(112, True)
for y in range(96):
    px[96 + y][112:208] = px[y][112:208]
    px[y][112:208] = saved[y]

# arm [208, 0, 40, 88]: a capsule with a round claw at its lower end
shape(208, 0, 248, 88, capsule(228, 12, 228, 62, 9), CORAL, CORAL_DARK)
shape(208, 0, 248, 88, ellipse(228, 70, 13, 11), CORAL, CORAL_DARK)

# hat [0, 128, 96, 64]: a little kelp-leaf cap
shape(0, 128, 96, 192, ellipse(48, 172, 40, 14), (90, 160, 60), (40, 90, 30))
shape(0, 128, 96, 192, capsule(48, 160, 62, 138, 6), (120, 190, 80), (40, 90, 30))

raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in px)


def chunk(tag, data):
    return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)


png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)) + \
    chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
with open("examples/demo/res/skeleton/critter.png", "wb") as f:
    f.write(png)

"""Colour-blind-safe markers: a pattern per material drawn over every block, and a bullseye over
the banana crates, so each reads by shape and pattern as well as by colour.

Each material gets a pattern of its own kind: wood lengthwise stripes, stone round dots, ice
slanted glints all one way, iron a diagonal cross-hatch. Every mark is a dark line over a light one, so it
shows on pale ice as on dark iron. The pictures have the block's own size and shape (the
pattern clipped to it), and lie over the block's picture in the game.
"""
import math
from common import *
from blocks import SHAPES, shape_poly

DARK = '#1d1208'
LIGHT = '#fff8e8'


def two_tone(doc, el_dark, el_light):
    doc.add(el_light)
    doc.add(el_dark)


def band(doc, P, a, b, angle, width, op=(0.7, 0.55)):
    """A straight band of `width` through point a-b direction `angle`, clipped to P."""
    dx, dy = math.cos(angle), math.sin(angle)
    nx, ny = -dy, dx
    big = 2000
    for w, color, o in ((width + 3, LIGHT, op[1]), (width, DARK, op[0])):
        h = w / 2
        strip = [(a - dx * big + nx * h, b - dy * big + ny * h), (a + dx * big + nx * h, b + dy * big + ny * h),
                 (a + dx * big - nx * h, b + dy * big - ny * h), (a - dx * big - nx * h, b - dy * big - ny * h)]
        q = clip_poly(strip, P)
        if len(q) >= 3:
            doc.add(polygon(q, fill=color, op=o))


def stripes(doc, P, W, H, angle, gap, width):
    """Parallel bands `gap` apart across the whole picture."""
    dx, dy = math.cos(angle), math.sin(angle)
    nx, ny = -dy, dx
    cx, cy = W / 2, H / 2
    reach = math.hypot(W, H)
    k = -int(reach / gap) - 1
    while k * gap <= reach:
        band(doc, P, cx + nx * k * gap, cy + ny * k * gap, angle, width)
        k += 1


def lattice(W, H, gap, stagger=True):
    rows = int(H / gap) + 2
    cols = int(W / gap) + 2
    for j in range(rows):
        for i in range(cols):
            x = (i + (0.5 if stagger and j % 2 else 0)) * gap
            y = j * gap * (0.87 if stagger else 1)
            yield x + gap * 0.25, y + gap * 0.3


def wood(doc, s, W, H):
    P = shape_poly(s, W, H, i=5)
    # Along the grain: the long side of a plank, across the picture otherwise; a thin plank
    # gets two bold stripes, a larger block one every 24 px.
    along = 0.0 if W >= H else math.pi / 2
    if min(W, H) < 40:
        for y in (H / 3, 2 * H / 3):
            band(doc, P, W / 2, y, along, 5)
    else:
        stripes(doc, P, W, H, along, 24, 5)


def stone(doc, s, W, H):
    P = shape_poly(s, W, H, i=5)
    gap = 15 if min(W, H) < 40 else 21
    for x, y in lattice(W, H, gap):
        if inside((x, y), P, 5):
            two_tone(doc, circle(x, y, 4.2, fill=DARK, op=0.7), circle(x, y, 6.4, fill=LIGHT, op=0.6))


def ice(doc, s, W, H):
    P = shape_poly(s, W, H, i=5)
    # Glints: bold slashes all one way. Small diamonds read as stone's dots on a plank, and
    # pale ice looks like stone to red-green colour blindness; a slash is neither a dot, nor
    # wood's lengthwise stripe, nor iron's cross.
    gap = 16 if min(W, H) < 40 else 26
    stripes(doc, P, W, H, math.radians(62), gap, 4.5)


def iron(doc, s, W, H):
    P = shape_poly(s, W, H, i=5)
    gap = 15 if min(W, H) < 40 else 20
    for a in (math.pi / 4, -math.pi / 4):
        stripes(doc, P, W, H, a, gap, 2.6)


MATERIALS = {'wood': wood, 'stone': stone, 'ice': ice, 'iron': iron}


def marker(m, s):
    w, h = SHAPES[s]
    W, H = w * PX, h * PX
    doc = Doc(W, H)
    MATERIALS[m](doc, s, W, H)
    return doc


def target_marker(size=128):
    """A sight round the crate: a ring with four ticks, dark over light, that no block carries."""
    doc = Doc(size, size)
    c = size / 2
    r = c - 10
    two_tone(doc, circle(c, c, r, stroke=DARK, sw=5, op=0.85), circle(c, c, r, stroke=LIGHT, sw=10, op=0.85))
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        a, b = (c + dx * (r - 12), c + dy * (r - 12)), (c + dx * (r + 8), c + dy * (r + 8))
        two_tone(doc, line(*a, *b, stroke=DARK, sw=5, op=0.85), line(*a, *b, stroke=LIGHT, sw=10, op=0.85))
    return doc


def main():
    out = []
    for m in MATERIALS:
        for s in SHAPES:
            marker(m, s).save(f'Sprites/Markers/{m}_{s}.svg')
            out.append(f'{m}_{s}')
    target_marker().save('Sprites/Markers/target.svg')
    return out


if __name__ == '__main__':
    print(len(main()))

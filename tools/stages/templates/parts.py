"""Pieces the lock templates share: pinned iron walls and roofs, cages, shelters."""
from stagelib import FLOOR_Y, REST, SHAPES, SRECT, MRECT, LRECT, XLRECT

F = FLOOR_Y
TARGET = 0.7  # a target's side
NORMAL, TOUGH, FRAGILE = 0, 1, 2


def iron_column(s, x, base, height, width=0.5):
    """A wall standing at x from `base` up to base + height: a rock pillar cut to size (iron
    plates come in whole lengths only). Returns its top."""
    if base > F + 0.01:
        s.groundPiece(2, x, base + height / 2, sx=width, sy=height / 3)
    else:
        s.pillar(x, base + height, width=width)
    return base + height


def iron_plate(s, x0, x1, y):
    """A pinned iron plate whose centre line is at y, covering x0..x1 (plates come in lengths of
    1 to 4: the row is made of the fewest that reach across, centred on the span); returns the
    ends as built."""
    span = x1 - x0
    pieces = []
    left = span
    for shape, length in ((XLRECT, 4.0), (LRECT, 3.0), (MRECT, 2.0), (SRECT, 1.0)):
        while left >= length - 0.05:
            pieces.append((shape, length))
            left -= length
    if left > 0.05:
        pieces.append((SRECT, 1.0))
    total = sum(l for _, l in pieces)
    x = (x0 + x1) / 2 - total / 2
    start = x
    for shape, length in pieces:
        s.pin(shape, x + length / 2, y)
        x += length
    return start, x


def cage(s, x, base, inner_w=0.9, inner_h=0.9, roof="iron", walls="iron"):
    """A box of upright plates and a roof around the point (x, base): returns the roof's top.
    Iron parts are pinned; any other material stands on its own."""
    half = inner_w / 2 + 0.125
    shape = SRECT if inner_h <= 1.05 else MRECT
    length = SHAPES[shape][0]
    for sx in (x - half, x + half):
        if walls == "iron":
            s.pin(shape, sx, base + length / 2, 90)
        else:
            s.block(walls, shape, sx, base + REST + length / 2, 90)
    top = base + (length if walls == "iron" else REST + length)
    w = inner_w + 0.5
    rshape = SRECT if w <= 1.3 else MRECT
    if roof == "iron":
        s.pin(rshape, x, top + 0.125)
        return top + 0.25
    s.block(roof, rshape, x, top + REST + 0.125)
    return top + REST + 0.25


def target_on(s, x, top, kind=NORMAL):
    s.target(x, top + REST + TARGET / 2, kind)

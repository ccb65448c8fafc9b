"""Locks that a mechanism of the stage opens: pads, hinges, rolling balls, falling planks."""
from stagelib import REST, SHAPES, SRECT, MRECT, LRECT, XLRECT, SQUARE, CIRCLE
from .parts import F, NORMAL, TOUGH, FRAGILE, TARGET, iron_column, iron_plate, target_on

ANY = None  # any species, or none, opens it


def pad_row(s, x, segments, tilt=0.0):
    """A row of pads standing on the floor from x, tilted by `tilt` degrees (its lowest corner on
    the floor); returns the x of the far end of its top face."""
    import math
    a = math.radians(tilt)
    low = min(i * math.sin(a) for i in range(segments)) - 0.5 * abs(math.cos(a)) - 0.5 * abs(math.sin(a))
    s.pad(x, F - low + 0.02, segments, tilt % 360)
    return x + (segments - 0.5) * math.cos(a)


def _cup(s, rng, c, bottom, level, shelf_right=True):
    """A pinned iron cup hanging with its mouth down, a crate on a shelf inside against one wall:
    the only way in is up through the mouth, beside the shelf."""
    inner = rng.uniform(1.8, 2.1) - 0.2 * level
    for side in (-1, 1):
        s.pin(MRECT, c + side * (inner / 2 + 0.125), bottom + 1.0, 90)
    iron_plate(s, c - inner / 2 - 0.25, c + inner / 2 + 0.25, bottom + 2.0 + 0.125)
    side = 1 if shelf_right else -1
    sx = c + side * (inner / 2 - 0.375)
    s.pin(SQUARE, sx, bottom + 0.375)
    target_on(s, sx, bottom + 0.75, FRAGILE if level < 0.6 else NORMAL)
    # The mouth: from the far wall's inner face to the shelf.
    return (c - inner / 2, sx - 0.375) if shelf_right else (sx + 0.375, c + inner / 2)


def bank_floor(s, rng, x0, x1, level, key):
    s.begin("bank_floor", "an iron cup hangs mouth down over the crate: nothing falls or flies into it",
            "a bank shot off the pads on the floor under its mouth throws the monkey up into the cup", key)
    bottom = F + 1.0 + rng.uniform(1.3, 1.7) + 0.3 * level
    c = x0 + 3.2 + rng.uniform(0, 0.8)
    lo, hi = _cup(s, rng, c, bottom, level)
    segments = 3 if level < 0.5 else 2
    pad_row(s, lo - 0.3 - (segments - 1) * rng.uniform(0.5, 0.9), segments)


def bank_slope(s, rng, x0, x1, level, key):
    s.begin("bank_slope", "an iron cup hangs mouth down over the crate, off to the side of the pads",
            "a bank shot off the tilted pads throws the monkey steeply up and across into the cup", key)
    tilt = -rng.uniform(15, 28)
    px = x0 + 1.0 + rng.uniform(0, 0.6)
    segments = 3 if level < 0.5 else 2
    end = pad_row(s, px, segments, tilt)
    bottom = F + 1.0 + rng.uniform(1.4, 1.8) + 0.3 * level
    c = end + 1.6 + rng.uniform(0, 0.5) + 0.4 * level
    _cup(s, rng, c, bottom, level)


def bank_wall(s, rng, x0, x1, level, key):
    """A balcony shut on the launcher's side and roofed, open at the back, where a wall of pads
    stands."""
    s.begin("bank_wall", "a roofed balcony shut on the near side: no throw gets in from the front",
            "a bank shot off the wall of pads behind it throws the monkey back in", key)
    c = x0 + 1.6
    yb = F + rng.uniform(1.4, 2.0) + 0.5 * level
    s.pin(LRECT, c + 0.5, yb - 0.125)
    s.pin(SRECT, c - 0.875, yb + 0.5, 90)
    iron_plate(s, c - 1.5, c + 0.5, yb + 1.35 + 0.125)
    target_on(s, c - 0.3, yb, FRAGILE if level < 0.5 else NORMAL)
    wall = c + 2.6 + 0.5 * level + rng.uniform(0, 0.3)
    rows = 4 + (yb > F + 2.3)
    s.pad(wall, F + 0.5, rows, 90)
    if rng.random() < 0.6:
        # Pads on the floor before the wall (tilted towards it on harder stages) throw back up
        # what drops short.
        import math
        if level > 0.5:
            tilt = rng.uniform(10, 20)
            a = math.radians(tilt)
            s.pad(wall - 2.7, F + 0.5 * math.cos(a) + 0.5 * math.sin(a) + 0.03, 2, tilt)
        else:
            s.pad(wall - 2.0, F + 0.5, 2)


def bridge_drop(s, rng, x0, x1, level, key):
    """A hinged bridge over a pit, loaded with stone: cut a link and the load falls on the crate."""
    s.begin("bridge_drop", "a bridge and its load cover the pit the crate lies in",
            "break a link of the bridge and the stone load drops onto the crate", key)
    links = 2 + (level > 0.4)
    material = "ice" if level < 0.4 else "wood"
    span = links * 1.0 + 1.0 + 0.2
    a, b = x0 + 0.5, x0 + 0.5 + span
    y = F + rng.uniform(2.4, 3.6)
    chain = s.chain()
    top = s.bridge(chain, material, a, b, y, links)
    # The anchoring rocks stand on the floor, as tall as the bridge is high.
    from stagelib import num
    for r in s.ground[-2:]:
        r["posY"], r["sizeY"] = num((y + F) / 2), num((y - F) / 3)
    # The load rests on the middle of a link, not on a joint.
    mid = a + 0.5 + 0.1 + (links // 2 + 0.5) * (span - 1.0 - 0.2) / links
    s.stack(rng.choice(("stone", "stone", "wood")) if level > 0.2 else "stone", mid, top, 1 + (level > 0.8))
    target_on(s, mid, F, FRAGILE if level < 0.3 else NORMAL)


def hang_drop(s, rng, x0, x1, level, key):
    """A stone weight hangs on a chain over a slot too narrow for a monkey."""
    s.begin("hang_drop", "a slot too narrow for any monkey",
            "cut the chain and the stone weight drops into the slot onto the crate", key)
    x = x0 + 1.2 + rng.uniform(0, 0.8)
    depth = 1.6 + 0.6 * level
    # Slot walls 0.77 apart: room for the crate and the stone ball, none for a monkey.
    for sx in (x - 0.635, x + 0.635):
        iron_column(s, sx, F, depth)
    target_on(s, x, F, FRAGILE)
    chain = s.chain()
    links = 1 + (level > 0.5)
    anchor_top = F + depth + 0.8 + 1.0 * links + 0.75 + 0.1
    s.groundPiece(0, x, anchor_top - 0.5, anchor=f"H{chain}_0")
    y = anchor_top - 1.0
    for i in range(1, links + 1):
        # Upright links: turned 90 degrees, a block's right end (its first partner) is its top.
        s.block("wood", SRECT, x, y - 0.5, 90, name=f"H{chain}_{i}", joint=f"H{chain}_{i - 1}|H{chain}_{i + 1}")
        y -= 1.0
    # The stone ball hangs by its top (a circle's first partner holds its right side, turned up).
    s.block("stone", CIRCLE, x, y - 0.375, 90, name=f"H{chain}_{links + 1}", joint=f"H{chain}_{links}")


def ball_slope(s, rng, x0, x1, level, key):
    """A stone ball on a hill, a shelter at the hill's foot."""
    s.begin("ball_slope", "a low iron roof over the crate and the hill in front of it",
            "knock the iron ball off the hilltop and it rolls down into the shelter", key)
    hx = x0 + 2.0 + rng.uniform(0, 0.6)
    top = s.hill(hx)
    # An iron ball: it does not break on the way down, and it hits hard.
    s.block("iron", CIRCLE, hx + rng.uniform(0.1, 0.6), top + 0.375 + 0.005)
    if rng.random() < 0.5:
        # A wooden post on the near edge of the hilltop for the ball to be knocked over.
        s.post("wood", hx - 0.8, top, SRECT)
    roof = F + 1.15
    shelter = hx + 3.2
    iron_plate(s, shelter, shelter + 2.0, roof + 0.125)
    iron_column(s, shelter + 2.3, F, roof - F + 0.25)
    target_on(s, shelter + 1.3, F, FRAGILE if level < 0.6 else NORMAL)


def dominoes(s, rng, x0, x1, level, key):
    """A row of tall planks in front of a roofed garage."""
    s.begin("dominoes", "the crate sits in a roofed garage with its door behind a row of planks",
            "topple the first plank: the row falls and the last one reaches in", key)
    n = 3 + int(1.5 * level)
    space = rng.uniform(1.2, 1.45)
    x = x0 + 0.3
    for i in range(n):
        s.post("wood" if rng.random() < 0.8 else "ice", x + i * space, F, MRECT)
    last = x + (n - 1) * space
    roof = F + 2.35
    iron_plate(s, last + 0.45, last + 2.65, roof + 0.125)
    iron_column(s, last + 2.6, F, roof - F)
    target_on(s, last + 1.55, F, FRAGILE)


def smash(s, rng, x0, x1, level, key):
    """Open frames and towers with crates on and in them: throw and smash."""
    s.begin("smash", "nothing but the structure itself", "a good hit topples it onto the crates", key)
    x = x0 + 1.0
    for i in range(1 + (x1 - x0 > 5)):
        mats = [rng.choice(("wood", "ice", "wood", "stone")) for _ in range(1 + int(rng.random() * (1 + 2 * level)))]
        top = s.tower(mats, x)
        target_on(s, x, top, NORMAL if level > 0.3 else FRAGILE)
        if len(mats) > 1:
            target_on(s, x, F, FRAGILE)
        x += 3.0


def topple(s, rng, x0, x1, level, key):
    """A tall tower beside a hut: fell the tower onto the hut."""
    s.begin("topple", "the hut's crate is low and sheltered by its roof",
            "topple the tall tower beside it: it falls across the hut", key)
    tx = x0 + 0.8
    top = s.tower(["wood", "wood"] + (["ice"] if level > 0.3 else []), tx)
    s.stack("wood", tx, top, 1)
    s.hut(rng.choice(("ice", "wood")), tx + 2.4, F, FRAGILE)


TEMPLATES = {
    "bank_floor": (bank_floor, ANY, 5.0),
    "bank_slope": (bank_slope, ANY, 6.5),
    "bank_wall": (bank_wall, ANY, 6.0),
    "bridge_drop": (bridge_drop, ANY, 5.5),
    "hang_drop": (hang_drop, ANY, 3.5),
    "ball_slope": (ball_slope, ANY, 7.5),
    "dominoes": (dominoes, ANY, 8.0),
    "smash": (smash, ANY, 5.5),
    "topple": (topple, ANY, 4.5),
}

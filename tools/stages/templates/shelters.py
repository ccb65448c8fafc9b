"""Locks of strong walls: keeps, cages and sheds that only a heavy blow opens."""
from stagelib import REST, SHAPES, SRECT, MRECT, LRECT, XLRECT, SQUARE, TRI
from .parts import F, NORMAL, TOUGH, FRAGILE, TARGET, iron_column, iron_plate, cage, target_on

HEAVY = ["gorilla", "hylobatidae"]


def plunge_keep(s, rng, x0, x1, level, key):
    """A squat stone keep with a double stone roof over a tough crate."""
    s.begin("plunge_keep", "stone walls and a double stone roof that no plain monkey breaks",
            "the gorilla's plunge (or the gibbon's rock) breaks the roof and the blast throws the keep apart", key)
    x = x0 + 1.8
    base = F
    if rng.random() < 0.4:
        base = s.ledge(x + 0.4, F + 1.0) if x1 - x0 >= 6 else F
    thick = level > 0.4
    for dx in (-1.55, -0.8, 0.8, 1.55) if thick else (-0.8, 0.8):
        s.stack("stone", x + dx, base, 2)
    roof = base + 2 * (0.75 + REST)
    top = s.beam("stone", x, roof, XLRECT if thick else LRECT)
    top = s.beam("stone", x, top, MRECT)
    s.block("stone", TRI, x, top + REST + 0.5)
    target_on(s, x, base, TOUGH)


def iron_keep(s, rng, x0, x1, level, key):
    """Pinned iron walls round a stone heart, roofed in stone."""
    s.begin("iron_keep", "iron walls all round and a stone roof",
            "a heavy blow from above (the gorilla's plunge or the gibbon's rock) breaks the roof in", key)
    x = x0 + 1.5
    inner = 1.6
    for sx in (x - inner / 2 - 0.125, x + inner / 2 + 0.125):
        s.pin(MRECT, sx, F + 1.0, 90)
    s.stack("stone", x - 0.4, F, 1)
    target_on(s, x + 0.35, F, TOUGH if level > 0.5 else NORMAL)
    top = s.beam("stone", x, F + 2.0, MRECT if level < 0.5 else LRECT)
    s.beam("stone", x, top, SRECT)


def quake_hut(s, rng, x0, x1, level, key):
    """A stone hut whose posts are hinged to rock plinths: hits do not topple it."""
    s.begin("quake_hut", "stone posts hinged to the ground under a stone roof: blows do not topple it",
            "the gorilla's plunge breaks the roof (the earthquake cuts the hinges and drops it all)", key)
    x = x0 + 1.8
    chain = s.chain()
    # Rock plinths 2.5 apart anchor one post each.
    for i, px in enumerate((x - 1.25, x + 1.25)):
        name = f"H{chain}_{2 * i}"
        s.groundPiece(0, px, F + 0.5, anchor=name)
        # Turned 270 degrees a post's right end, which its first partner holds, is its foot.
        s.block("stone", MRECT, px, F + 1.0 + REST + 1.0, 270, name=f"H{chain}_{2 * i + 1}", joint=name)
    top = F + 1.0 + REST + 2.0
    top = s.beam("stone", x, top, XLRECT)
    s.beam("stone", x, top, MRECT)
    target_on(s, x, F, TOUGH if level > 0.4 else NORMAL)


def cage_weak(s, rng, x0, x1, level, key):
    """An iron cage with one weak side: a stone roof."""
    s.begin("cage_weak", "an iron cage: only its stone roof can give way, and no plain throw breaks it",
            "a heavy blow from above breaks the roof (the gorilla's plunge, the gibbon's rock)", key)
    x = x0 + 1.2
    base = F if rng.random() < 0.5 else s.rock(x, F + 1.0)
    half = 0.45 + 0.125
    for sx in (x - half, x + half):
        s.pin(SRECT, sx, base + 0.5, 90)
    s.block("stone", MRECT, x, base + 1.0 + REST + 0.125)
    if level > 0.5:
        s.block("stone", MRECT, x, base + 1.25 + 2 * REST + 0.125)
    target_on(s, x, base, NORMAL)


def tough_shed(s, rng, x0, x1, level, key):
    """A tough crate under a low pinned iron roof, open at the sides."""
    s.begin("tough_shed", "a tough crate that a plain monkey only dents, under a low iron roof",
            "a heavy or fast hit (the gorilla, the macaque's dash, the baboon's roar) breaks it", key)
    x = x0 + 1.5
    roof = F + 0.7 + 0.4 + 0.2 * level
    iron_plate(s, x - 1.0, x + 1.0, roof + 0.125)
    for sx in (x - 0.875, x + 0.875):
        s.pin(SRECT, sx, roof - 0.5, 90) if roof - F >= 1.0 else None
    target_on(s, x, F, TOUGH)
    if level > 0.5:
        target_on(s, x + 2.2, F, TOUGH)
        s.beam("wood", x + 2.2, F + REST + TARGET, MRECT)


TEMPLATES = {
    "plunge_keep": (plunge_keep, ["gorilla", "hylobatidae"], 5.0),
    "iron_keep": (iron_keep, ["gorilla", "hylobatidae"], 4.0),
    "quake_hut": (quake_hut, ["gorilla", "hylobatidae"], 5.0),
    "cage_weak": (cage_weak, ["gorilla", "hylobatidae"], 3.5),
    "tough_shed": (tough_shed, ["gorilla", "macaca", "papio"], 5.0),
}

"""Locks that one species' skill opens."""
from stagelib import REST, SHAPES, SRECT, MRECT, XLRECT, RTRI, SQUARE
from .parts import F, NORMAL, TOUGH, FRAGILE, TARGET, iron_column, iron_plate, cage, target_on


def split_perches(s, rng, x0, x1, level, key):
    """Three crates on thin rock perches, spread in height and distance along a fan."""
    s.begin("split_perches", "three crates perched apart: a monkey reaches one of them",
            "the golden monkey splits in the air and the three fan out to all three perches", key)
    gap = min((x1 - x0 - 1.0) / 2, 1.5 + 1.2 * level + rng.uniform(0, 0.4))
    rise = rng.choice((-1, 1)) * (0.6 + 0.8 * level) * rng.uniform(0.8, 1.2)
    base = rng.uniform(0.8, 1.6) + (1.6 if rise < 0 else 0)
    for i in range(3):
        x = x0 + 0.5 + i * gap
        top = F + max(0.6, base + rise * i + rng.uniform(-0.3, 0.3))
        s.pillar(x, top, width=0.6)
        target_on(s, x, top, FRAGILE)


def roar_wall(s, rng, x0, x1, level, key):
    """A wall of wooden crates under a pinned iron roof hides the bananas: nothing can be lobbed
    in, and a monkey bounces off the wall."""
    s.begin("roar_wall", "an iron roof over a wall of crates: no lob gets in and a throw only dents the wall",
            "the baboon's roar blows the wall apart onto what it hides", key)
    stacks = 2 + (level > 0.75)
    height = 3 + (rng.random() < 0.5 + 0.4 * level)
    roof = F + height * (0.75 + REST) + 0.05 + REST
    width = 0.9 + 0.75 * stacks + 0.9 * (1 + (level > 0.3))
    left = x0 + 0.5
    s.pillar(left, roof, width=1.0)
    x = left + 0.5 + 0.4
    for _ in range(stacks):
        s.stack("wood" if rng.random() < 0.8 else "ice", x + 0.1, F, height)
        x += 0.75 + 0.01
    for i in range(1 + (level > 0.3)):
        target_on(s, x + 0.55 + 0.8 * i, F, FRAGILE)
    right = x + 0.55 + 0.8 * (1 + (level > 0.3)) + 0.2
    s.pillar(right + 0.5, roof, width=1.0)
    iron_plate(s, left - 0.5, right + 1.0, roof + 0.125)


def race_tunnel(s, rng, x0, x1, level, key):
    """A long tunnel under pinned iron plates, the crate on an ice stack at its far end and iron
    stumps on its floor that stop anything rolling along."""
    s.begin("race_tunnel", "a long low iron roof: a plain throw drops to the floor long before the far end",
            "the macaque races flat and fast under the roof to the far end", key)
    roof = F + rng.uniform(2.4, 2.9)
    end = x1 - 0.3
    start = max(x0, end - 9.0 - 2.0 * level)
    iron_plate(s, start, end, roof + 0.125)
    for i in range(2 + int(level > 0.5)):
        sx = start + 1.6 + (i + 0.5) * (end - start - 3.2) / (2 + int(level > 0.5))
        s.pin(SRECT, sx, F + 0.5, 90)
    n = rng.choice((2, 3)) if roof - F > 3.3 else rng.choice((1, 2))
    top = s.stack("ice", end - 0.8, F, n)
    target_on(s, end - 0.8, top, FRAGILE if level < 0.6 else NORMAL)
    iron_column(s, end + 0.125, F, roof - F)


def far_canopy(s, rng, x0, x1, level, key):
    """The tunnel at its longest, its crate at the far edge of the field."""
    race_tunnel(s, rng, x0, x1, min(1.0, level + 0.4), key)
    s.lock.template = "far_canopy"
    s.lock.blocks = "the crate lies at the far edge of the field, under an iron roof most of the way"


def bat_column(s, rng, x0, x1, level, key):
    """Crates on small iron perches one above the other: a monkey takes one."""
    s.begin("bat_column", "crates perched one above another: a monkey takes one of them",
            "the lemur spins its tail as it passes and bats them all off", key)
    n = 2 + (level > 0.3) + (level > 0.75)
    x = x0 + 1.0 + rng.uniform(0, 1.0)
    step = 1.05 + 0.25 * level
    lean = rng.uniform(-0.25, 0.25)
    y = F + rng.uniform(0.9, 1.4)
    for i in range(n):
        top = s.shelf(x + lean * i, y + step * i, SRECT)
        target_on(s, x + lean * i, top, FRAGILE)
    # Where the crates fall: something to break for the score.
    s.stack("ice", x + 1.5, F, 1 + (rng.random() < 0.5))


def _push_box(s, rng, x, base, crates, level):
    """A low closed iron box on `base` with `crates` crates side by side inside: its roof sits
    just over them, so a monkey passing over it is close enough for a push to reach them."""
    inner = 0.75 * crates + 0.05 * (crates - 1) + rng.uniform(0.1, 0.3)
    # Walls of iron squares as tall as a crate, a roof of plates right over them.
    for side in (-1, 1):
        s.pin(SQUARE, x + side * (inner / 2 + 0.375), base + 0.375)
    iron_plate(s, x - inner / 2 - 0.75, x + inner / 2 + 0.75, base + 0.75 + 0.125)
    first = x - (crates - 1) * 0.4
    for i in range(crates):
        target_on(s, first + 0.8 * i, base, FRAGILE if level < 0.5 else NORMAL)
    return inner / 2 + 0.75


def dive_cage(s, rng, x0, x1, level, key):
    """Crates shut in a low closed iron box, on the floor, a slab, a rock or a pillar."""
    s.begin("dive_cage", "a closed iron box: no throw gets at the crates inside",
            "a push reaches through the box and slams the crates against it: the proboscis monkey's dive "
            "over it, the baboon's roar beside it", key)
    crates = 1 + (rng.random() < 0.3 + 0.6 * level)
    x = x0 + 1.4 + rng.uniform(0, 1.2)
    kind = rng.choice(("floor", "slab", "rock", "pillar") if level > 0.3 else ("floor", "slab", "rock"))
    base = F
    if kind == "slab":
        base = s.platform(x, F + 0.5)
    elif kind == "rock":
        base = s.rock(x, F + 1.0)
    elif kind == "pillar":
        base = s.pillar(x, F + rng.uniform(1.5, 2.5), width=1.0 if crates == 1 else 1.8)
    outer = _push_box(s, rng, x, base, crates, level)
    if rng.random() < 0.5:
        # A wooden post and lintel beside it to break on the way.
        px = x + max(outer, 1.5 if kind == "slab" else 0.5) + 0.6
        top = s.post("wood", px, F, SRECT)
        s.block("wood", SRECT, px, top + REST + 0.125)


def high_perch(s, rng, x0, x1, level, key):
    """A closed iron box high on a rock pillar, with a second lower one at harder levels."""
    s.begin("high_perch", "a closed iron box high on a pillar: no throw gets at the crates inside",
            "a push reaches through the box: the proboscis monkey's dive over it, the baboon's roar beside it",
            key)
    x = x0 + 1.2 + rng.uniform(0, 1.5)
    crates = 1 + (rng.random() < 0.2 + 0.6 * level)
    top = s.pillar(x, F + rng.uniform(2.6, 3.6) + 0.6 * level, width=0.8 if crates == 1 else 1.7)
    _push_box(s, rng, x, top, crates, level)
    # Stays of stone against the pillar's foot: they give the score something to break.
    for side in (-1, 1):
        if rng.random() < 0.6:
            s.stack(rng.choice(("stone", "wood")), x + side * (0.4 + 0.5 * (crates == 2) + 0.45), F, 1)


def rock_well(s, rng, x0, x1, level, key):
    """A crate at the bottom of a well too narrow for any monkey."""
    s.begin("rock_well", "a well too narrow for a monkey",
            "the gibbon drops its rock straight down the well", key)
    depth = 2.6 + 1.6 * level + rng.uniform(0, 0.4)
    x = x0 + 1.2 + rng.uniform(0, 1.0)
    top = F + depth
    s.pillar(x, top, width=0.8)
    s.pillar(x + 1.56, top, width=0.8)
    target_on(s, x + 0.78, F, FRAGILE if level < 0.5 else NORMAL)
    if level < 0.7:
        # An iron funnel guides a rock dropped anywhere above it into the well.
        s.pin(RTRI, x - 0.1, top + 0.5)
        s.pin(RTRI, x + 1.66, top + 0.5, 90)
    if rng.random() < 0.6:
        t = s.frame("wood" if rng.random() < 0.5 else "stone", x + 3.2, F)
        s.stack("ice", x + 3.2, t, 1)


TEMPLATES = {
    "split_perches": (split_perches, ["cercopithecus"], 5.5),
    "roar_wall": (roar_wall, ["papio"], 5.5),
    "race_tunnel": (race_tunnel, ["macaca"], 10.0),
    "far_canopy": (far_canopy, ["macaca"], 11.0),
    "bat_column": (bat_column, ["lemur"], 4.0),
    "dive_cage": (dive_cage, ["nasalis", "papio"], 4.5),
    "rock_well": (rock_well, ["hylobatidae"], 5.0),
    "high_perch": (high_perch, ["nasalis", "papio"], 4.0),
}

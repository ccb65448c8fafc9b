"""Builds one candidate layout for a row of the curve.

A stage is a launcher place, one to three locks side by side (templates/), scenery to break for
the score in the room left over, and a queue: each lock's key species in the order the locks
stand, then the spares. Everything that varies comes from the candidate's seed.
"""
import random

import queueslots

from stagelib import Stage, FLOOR_Y, REST, MRECT, SRECT, SHAPES, SQUARE, TRI, MONKEY, MONKEY_RADIUS
from templates import TEMPLATES, FEATURES
from templates.parts import target_on, NORMAL, FRAGILE
import curve

F = FLOOR_Y
RIGHT = 9.2  # the far edge of what a lock may use
LOCKS = {"teach": 1, "relief": 1, "practise": 1, "twist": 2, "combine": 2, "boss": 2}
ROLE_LEVEL = {"teach": -0.35, "relief": -0.3, "practise": 0.0, "twist": 0.1, "combine": 0.1, "boss": 0.25}
FIRST = {s: t for t, s in curve.TUTORIALS.items()}
PLAIN = ("smash", "topple")


def met_species(n):
    return [s for s in curve.SPECIES if FIRST[s] <= n]


def met_templates(n):
    """Templates of every mechanic the player has met by stage n."""
    out = []
    for k in range(min(curve.set_of(n), len(curve.MECHANICS) - 1) + 1):
        for t in FEATURES[curve.MECHANICS[k][0]]:
            if t not in out and usable(t, n):
                out.append(t)
    return out


def usable(template, n):
    keys = TEMPLATES[template][1]
    return keys is None or any(FIRST[k] <= n for k in keys)


def featured(row):
    names = []
    for part in row["mechanic"].split("+"):
        names += [t for t in FEATURES.get(part, []) if usable(t, row["stage"])]
    return names or ["smash"]


def level_of(row, rng):
    base = (row["chapter"] - 1) / (len(curve.CHAPTER_STARTS) - 1)
    return max(0.0, min(1.0, base + ROLE_LEVEL[row["role"]] + rng.uniform(-0.1, 0.1)))


def launcher(row, rng):
    """(x, y, cliff): where the launcher stands."""
    mech, n = row["mechanic"], row["stage"]
    if "mid-launcher" in mech and row["role"] != "relief":
        return rng.choice((-0.3, 0.0, 0.3)), F, False
    if "cliff-launcher" in mech and row["role"] != "relief":
        return rng.choice((-6.5, -6.0)), F + rng.choice((1.0, 2.0)), True
    if "far" in mech:
        return -8.5, F, False
    if row["role"] == "teach" or n < 24:
        return -7.0, F, False
    return rng.choice((-8.0, -7.5, -7.0, -7.0, -6.5, -6.0, -5.5)), F, False


def key_for(template, row, rng, used):
    keys = TEMPLATES[template][1]
    met = met_species(row["stage"])
    if keys is None:
        # Any monkey opens a mechanism; hand over the row's species or a plain one.
        if row["species"] in met and rng.random() < 0.7:
            return row["species"]
        return rng.choice(met) if met and rng.random() < 0.6 else "baby"
    ok = [k for k in keys if k in met]
    if row["species"] in ok:
        return row["species"]
    fresh = [k for k in ok if k not in used]
    return rng.choice(fresh or ok)


GAP = 0.6  # between two locks


def _tuning():
    import json, os
    with open(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Resources", "Data", "tuning.json")) as f:
        return json.load(f)


def extent(records, tuning):
    """The leftmost and rightmost x the records' pieces reach."""
    import check
    xs = [x for _, poly in check.pieces(records, tuning) for x, _ in poly]
    xs += [float(r["posX"]) for r in records]
    return min(xs), max(xs)


def shift(records, dx):
    for r in records:
        r["posX"] = _n(float(r["posX"]) + dx)


def _n(v):
    from stagelib import num
    return num(v)


def scenery(s, rng, x0, x1, level):
    """Things to break for the score between x0 and x1, side by side: towers of frames, stacks,
    pyramids of squares, huts with a pointed roof. They also give the field its look."""
    s.begin(None, None, None, None)
    mats = ("wood", "ice", "stone", "wood")
    x = x0
    while x1 - x >= 1.0:
        room = x1 - x
        kinds = [k for k, w in (("tower", 2.3), ("pyramid", 2.4), ("house", 2.3), ("stack", 0.9), ("column", 0.9))
                 if w <= room]
        kind = rng.choice(kinds)
        m = rng.choice(mats)
        if kind == "tower":
            storeys = 1 + int(rng.random() * (1 + 2 * level))
            s.tower([rng.choice(mats) for _ in range(storeys)], x + 1.15)
            x += 2.3
        elif kind == "pyramid":
            row = 3
            for level_ in range(row):
                for i in range(row - level_):
                    s.block(m, SQUARE, x + 0.4 + 0.38 * level_ + 0.77 * i,
                            F + REST + 0.375 + level_ * (0.75 + REST))
            x += 2.4
        elif kind == "house":
            top = s.frame(m, x + 1.15, F)
            s.block(rng.choice(mats), TRI, x + 1.15, top + REST + 0.5)
            x += 2.3
        elif kind == "stack":
            s.stack(m, x + 0.45, F, 1 + int(rng.random() * 3))
            x += 0.9
        else:
            top = s.wall(m, x + 0.45, F, 1 + int(rng.random() * 2), SRECT)
            s.block(rng.choice(mats), SQUARE, x + 0.45, top + REST + 0.375)
            x += 0.9
        x += rng.uniform(0.2, 0.8)


def lock_count(row, rng):
    role, ch, n = row["role"], row["chapter"], row["stage"]
    if role in ("teach", "relief") or (n <= 5 and role != "boss"):
        return 1
    count = LOCKS[role]
    if role == "practise" and ch >= 4 and rng.random() < 0.5:
        count += 1  # the set's mechanic beside one met before, so a set's stages do not repeat
    if role == "practise" and ch >= 8:
        count = max(count, 2)
    if role in ("twist", "combine", "boss") and ch >= 9 and rng.random() < 0.5:
        count += 1
    if role == "boss" and ch >= 6:
        count = max(count, 3)
    return count


def choose_locks(row, rng, count):
    n = row["stage"]
    pool = featured(row)
    older = [t for t in met_templates(n) if t not in pool]
    if row["role"] in ("boss", "combine", "twist") and n > 7:
        # These stages are about keys: the plain smash-and-topple layouts are for reliefs.
        older = [t for t in older if t not in PLAIN] or older
        pool = [t for t in pool if t not in PLAIN] or pool
    if row["role"] == "relief":
        return [rng.choice(older or pool)]
    chosen = [rng.choice(pool)]
    while len(chosen) < count:
        cands = [t for t in (older if rng.random() < 0.6 else pool) + older if t not in chosen]
        if not cands:
            break
        chosen.append(rng.choice(cands))
    if len(chosen) > 1 and rng.random() < 0.5:
        chosen = chosen[1:] + chosen[:1]
    return chosen


def seed_of(row, candidate):
    """The seed of a row's candidate: no two candidates of any stages share one."""
    return row["seed"] * 1000 + candidate


def compose(row, seed):
    rng = random.Random(seed)
    n = row["stage"]
    tx, ty, cliff = launcher(row, rng)
    s = Stage(row["background"], (tx, ty))
    start = tx + 2.3
    if cliff:
        cx = -6.5 if tx <= -6.2 else tx - 0.5
        for top in ([ty] if ty <= F + 1.01 else [F + 1.0, ty]):
            s.groundPiece(3, cx, top - 0.5)
        s.front_limit = cx + 3.0
        start = cx + 3.0 + 0.4
    level = level_of(row, rng)
    chosen = choose_locks(row, rng, lock_count(row, rng))
    # The queue: each lock's key in the order the locks stand, then the spares (one more than
    # planned, for the harder modes; trimmed to what the proofs need once they are made).
    used = []
    for t in chosen:
        used.append(key_for(t, row, rng, used))
    extra = met_species(n) or ["baby"]
    spares = [rng.choice(extra + ["baby"]) for _ in range(row["spare"] + 1)]
    queue = used + spares
    radii = [MONKEY_RADIUS[MONKEY[k]] for k in queue]
    try:
        start = max(start, queueslots.room_start((tx, ty), radii))
    except ValueError:
        return None
    spans = [[start, RIGHT]]
    if abs(tx) < 0.5:
        # Behind a launcher in the middle: the queue, then things to break.
        back = min(queueslots.slots((tx, ty), radii)) - max(radii) - 0.4
        spans.append([-RIGHT, back])
    tuning = _tuning()
    keys = []
    for t, key in zip(chosen, used):
        build, _, width = TEMPLATES[t]
        span = spans[0]
        if span[1] - span[0] < width:
            continue
        slack = (span[1] - span[0] - width) * (rng.uniform(0.0, 0.5) if len(chosen) > 1 else rng.uniform(0.2, 0.8))
        x0 = span[0] + slack
        build(s, rng, x0, x0 + width, level, key)
        lo, hi = extent(s.lock.records, tuning)
        if hi > RIGHT:
            shift(s.lock.records, RIGHT - hi)
        span[0] = extent(s.lock.records, tuning)[1] + GAP
        keys.append(key)
    for sp in spans:
        if sp[1] - sp[0] > 1.0:
            scenery(s, rng, sp[0] + 0.2, sp[1], level)
    if row["role"] == "boss" and len(s.locks) < 2 and TEMPLATES[chosen[0]][2] < 8:
        return None  # a boss of one lock is no boss (but a tunnel fills the field): try another seed
    for k in keys + spares:
        s.monkey(k)
    return s

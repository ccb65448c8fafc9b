"""Where the waiting monkeys stand.

The game takes the queue's slots from the monkeys' places in the stage file, nearest to the
launcher first, and moves every waiting monkey one slot on after each throw. Every slot must
lie inside the narrowest view the stage is seen in, a 4:3 window fully zoomed out, whose edges
are 9 units either side of the middle: a monkey cut by the edge, or one that steps in from off
screen after a throw, looks broken.

Slots run away from the field behind the launcher while they fit. Where they do not (a launcher
near the left edge), the next monkey waits behind the launcher and the others line up in front
of it, on the field side, each farther from the launcher than the one before, so the queue keeps
its order. Waiting monkeys do not collide with anything, but the locks are placed clear of the
line all the same (`room_start`).
"""
import math

VIEW_HALF_W = 9.0  # half the width of a 4:3 view at full zoom (orthographic size 6.75)
EDGE = 0.1  # kept free between a monkey and the view's edge
NEAR = 1.0  # from the launcher to the first slot behind it
FRONT = 1.15  # from the launcher to the first slot in front of it: farther than NEAR
LIFT = {0.5: 0.15, 0.45: 0.025}  # the game lifts large monkeys in their slots by this


def gap(radii):
    """Centre to centre between neighbouring slots: neighbours in the queue stay neighbours as it
    moves on, so no two neighbours may touch."""
    pairs = [a + b for a, b in zip(radii, radii[1:])]
    return round(max(pairs + [0.8]) + 0.05, 3)


def slots(tree, radii, side=-1, front_limit=None):
    """x of each slot, in queue order, for monkeys of these radii. `side` is the direction away
    from the field (-1: the field lies to the right); `front_limit` the farthest x a slot in
    front may reach (the end of a cliff's ledge), None for the floor."""
    tx = tree[0]
    n = len(radii)
    if n == 0:
        return []
    g = gap(radii)
    r = max(radii)
    edge = VIEW_HALF_W - EDGE - r
    behind = [tx + side * (NEAR + g * i) for i in range(n)]
    if all(abs(x) <= edge for x in behind):
        return behind
    first = behind[:1] if abs(behind[0]) <= edge else []
    front = [tx - side * (FRONT + g * i) for i in range(n - len(first))]
    out = first + front
    if front_limit is not None and any((x - front_limit) * -side > -r for x in front):
        raise ValueError(f"no room for {n} monkeys beside a launcher at {tx:g}")
    return out


def room_start(tree, radii, side=-1):
    """The nearest x to the launcher, on the field side, that a lock may use."""
    tx = tree[0]
    start = tx - side * 2.3
    for x in slots(tree, radii, side):
        if (x - tx) * -side > 0:
            reach = x - side * (max(radii) + 0.4)
            start = reach if (reach - start) * -side > 0 else start
    return start


def in_view(records):
    """Problems with the queue of a stage file's records: a slot outside the 4:3 view, or two
    neighbouring slots whose monkeys overlap."""
    from stagelib import MONKEY_RADIUS
    tree = next((r for r in records if r["objectTag"] == "ShootingTree"), None)
    origin = (float(tree["posX"]), float(tree["posY"])) if tree else (0.0, 0.0)
    ms = [(float(r["posX"]), float(r["posY"]), MONKEY_RADIUS[r["objectType"]]) for r in records
          if r["objectTag"] == "Monkey"]
    ms.sort(key=lambda m: math.hypot(m[0] - origin[0], m[1] - origin[1]))
    problems = []
    for x, y, r in ms:
        if abs(x) + r > VIEW_HALF_W or abs(y + LIFT.get(r, 0.0)) + r > 6.75:
            problems.append(f"a waiting monkey at ({x:g}, {y:g}) is outside the 4:3 view")
    # Slot k holds queue places k, k + 1, ... in turn: neighbouring slots hold neighbours.
    radii = [m[2] for m in ms]
    for k in range(len(ms) - 1):
        need = max(a + b for a, b in zip(radii[k:], radii[k + 1:]))
        (x0, y0, _), (x1, y1, _) = ms[k], ms[k + 1]
        if math.hypot(x1 - x0, y1 - y0) < need - 1e-6:
            problems.append(f"waiting monkeys at {x0:g} and {x1:g} overlap")
    return problems

"""Measures how hard a lock is with the automatic player.

Each lock is played on its own (a stage of just its pieces and the ground, thrown at by its key
species) over a fixed grid of first throws: 12 launch angles from -10 to 67 degrees, toward the
lock, times 8 pulls from 1.1 to 1.8, and for a species with a skill each of those with the tap
where the free flight passes 3, 2, 1.2 and 0.5 units short of the crates and where it is 30 %
and 55 % of the way there. The lock's share p is the part of that grid that
collects all its crates; without the key (the same throws with no tap; for a lock of pads, the
same throws with the pads taken away) the share q should be almost nothing. A lock costs
-log2(p) bits and a stage the sum over its locks: its difficulty.
"""
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

ANGLES = [-10 + 7 * i for i in range(12)]
PULLS = [1.1 + 0.1 * i for i in range(8)]
AHEAD = [-3.0, -2.0, -1.2, -0.5]  # where the taps fall: this far short of the crates, along the flight,
WAY = [0.3, 0.55]  # and at these parts of the way from the launcher to the crates
SPEED = {"baby": 4.6, "cercopithecus": 4.6, "papio": 4.4, "macaca": 4.6, "lemur": 4.8, "nasalis": 4.6,
         "hylobatidae": 4.5, "gorilla": 4.2}
REST_UP = 2.5  # the band's rest point above the launcher's foot
TAP_AT = [0, 3]
NO_LOCK = 16.0  # the bits of a lock no grid throw opens


def taps_along(dx, dy, speed, tree, cx):
    """Seconds after the release at which the free flight passes each point of AHEAD short of
    cx (gravity only: the moment a player would tap on seeing the monkey there)."""
    d = math.hypot(dx, dy)
    vx, vy = -dx * d * speed, -dy * d * speed
    x0 = tree[0] + dx
    out = []
    if abs(vx) < 1e-6:
        return out
    marks = [cx + ahead * (1 if vx > 0 else -1) for ahead in AHEAD] + [x0 + w * (cx - x0) for w in WAY]
    for x in marks:
        t = (x - x0) / vx
        if 0.12 < t < 3.0:
            out.append(round(t, 3))
    return out


def grid(tree, cx, key, taps=True):
    out = []
    left = cx < tree[0]
    for a in ANGLES:
        for p in PULLS:
            r = math.radians(a)
            dx, dy = -p * math.cos(r), -p * math.sin(r)
            if left:
                dx = -dx
            out.append((round(dx, 4), round(dy, 4), None))
            if taps:
                out += [(round(dx, 4), round(dy, 4), t) for t in taps_along(dx, dy, SPEED.get(key, 4.6), tree, cx)]
    return out


class Runner:
    """Plays throws on a stage file through the game's trial mode (tools/solver/trials.py: one
    process forks for each throw) and tells which cleared."""

    def __init__(self, binary, workers=4):
        sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "solver"))
        from trials import Trials
        self.trials = Trials(os.path.abspath(binary), processes=1, workers=workers)
        self.version = "grid3"  # changes whenever the grid does, so old measurements are not reused

    @property
    def runs(self):
        return self.trials.played

    def script(self, throw, timeout=8):
        dx, dy, tap = throw
        steps = [{"throw": [dx, dy]}]
        if tap is not None:
            steps += [{"wait": tap}, {"tap": TAP_AT}]
        return steps + [{"until": "rest", "timeout": timeout}, {"wait": 1.2}]

    def shares(self, path, throws):
        results = self.trials.play(2, [self.script(t) for t in throws], stage_file=path, mode="normal", seed=1,
                                   fields=["targets"])
        out = []
        for r in results:
            t = (r.get("report") or {}).get("targets")
            out.append(bool(t) and t["total"] > 0 and t["collected"] == t["total"])
        return out


def write_temp(stage):
    fd, path = tempfile.mkstemp(prefix="canopy-lock-", suffix=".json")
    with os.fdopen(fd, "w") as f:
        f.write(stage.text())
    return path


def measure_lock(runner, stage, lock, tree_x):
    """(p, q, winners): the key's share, the share without it, and the throws that cleared."""
    from stagelib import MONKEY
    cx = sum(float(r["posX"]) for r in lock.targets()) / max(1, len(lock.targets()))
    left = cx < tree_x
    from templates import TEMPLATES
    skill = lock.key not in (None, "baby")
    mechanism = lock.template in TEMPLATES and TEMPLATES[lock.template][1] is None
    alone = stage.only(lock, [lock.key or "baby"])
    path = write_temp(alone)
    try:
        throws = grid(stage.tree_pos, cx, lock.key, taps=skill)
        res = runner.shares(path, throws)
        won = [t for t, ok in zip(throws, res) if ok]
        keyed = [ok for t, ok in zip(throws, res) if t[2] is not None] if skill and not mechanism else res
        p = sum(keyed) / len(keyed)
        plain = [ok for t, ok in zip(throws, res) if t[2] is None]
        q = None if mechanism else sum(plain) / len(plain)
        if any(r["objectTag"] == "ReflectionObject" for r in lock.records):
            bare = stage.only(lock, [lock.key or "baby"])
            bare.pads = [r for r in bare.pads if r not in lock.records]
            bpath = write_temp(bare)
            try:
                q = sum(runner.shares(bpath, throws)) / len(throws)
            finally:
                os.unlink(bpath)
        return p, q, won
    finally:
        os.unlink(path)


def bits(p):
    return NO_LOCK if p <= 0 else -math.log2(p)


CACHE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build-stages", "measured.json")


def _cache():
    try:
        with open(CACHE) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def measure(runner, stage):
    """Per lock (template, key, p, q, winners), and the stage's difficulty in bits. Locks already
    measured (the same pieces, key and launcher) come from build-stages/measured.json."""
    import hashlib
    cache = _cache()
    out = []
    for lock in stage.locks:
        alone = stage.only(lock, [lock.key or "baby"])
        h = hashlib.sha1((alone.text() + lock.template + str(lock.key) + str(runner.version)).encode()).hexdigest()
        if h in cache:
            p, q, won = cache[h]
            won = [tuple(w) for w in won]
        else:
            p, q, won = measure_lock(runner, stage, lock, stage.tree_pos[0])
            cache = _cache()
            cache[h] = [p, q, won]
            os.makedirs(os.path.dirname(CACHE), exist_ok=True)
            tmp = CACHE + ".tmp"
            with open(tmp, "w") as f:
                json.dump(cache, f)
            os.replace(tmp, CACHE)
        out.append((lock, p, q, won))
    return out, round(sum(bits(p) for _, p, _, _ in out), 2)

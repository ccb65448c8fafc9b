"""Layout signatures: how alike two stages look and play.

A signature holds the lock templates, their keys, the queue's species, the mix of materials, the
height profile (the top of the pieces in each one-unit column) and the cells of the crates. Two
stages are compared part by part; 1 means the same layout, 0 nothing in common.
"""
import math


def signature(stage):
    blocks = [r for _, r in stage.blocks]
    profile = {}
    for r in blocks + stage.ground[1:] + stage.targets + stage.pads:
        c = int(math.floor(float(r["posX"])))
        profile[c] = max(profile.get(c, -9), round(float(r["posY"])))
    mats = {}
    for m, _ in stage.blocks:
        mats[m] = mats.get(m, 0) + 1
    return {
        "templates": sorted(l.template for l in stage.locks),
        "keys": sorted(str(l.key) for l in stage.locks),
        "species": sorted(set(r["objectType"] for r in stage.monkeys)),
        "materials": mats,
        "profile": profile,
        "crates": sorted({(round(float(r["posX"])), round(float(r["posY"]))) for r in stage.targets}),
        "launcher": round(stage.tree_pos[0] * 2) / 2,
    }


def _jaccard(a, b):
    a, b = set(map(str, a)), set(map(str, b))
    return len(a & b) / len(a | b) if a | b else 1.0


def likeness(a, b):
    mats = set(a["materials"]) | set(b["materials"])
    tot = sum(a["materials"].values()) + sum(b["materials"].values()) or 1
    mat = 1 - sum(abs(a["materials"].get(m, 0) - b["materials"].get(m, 0)) for m in mats) / tot
    cols = set(a["profile"]) | set(b["profile"])
    prof = 1 - sum(min(3, abs(a["profile"].get(c, -4) - b["profile"].get(c, -4))) for c in cols) / (3 * len(cols) or 1)
    parts = [(_jaccard(a["templates"], b["templates"]), 3), (_jaccard(a["keys"], b["keys"]), 1),
             (_jaccard(a["species"], b["species"]), 1), (mat, 1), (prof, 2),
             (_jaccard(a["crates"], b["crates"]), 2), (1.0 if a["launcher"] == b["launcher"] else 0.0, 1)]
    return sum(v * w for v, w in parts) / sum(w for _, w in parts)

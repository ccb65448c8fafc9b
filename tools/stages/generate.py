"""Writes the shipped stage files assets/Resources/Data/mapNNNN.json from the layouts below.

Run from the repository root: python3 tools/stages/generate.py [--out DIR] [--stages 1-30]

The monkeys arrive one species at a time, each on its tutorial stage (3 golden monkey, 6
baboon, 9 macaque, 12 lemur, 15 proboscis monkey, 18 gibbon, 20 gorilla), built around what
its skill does; the stages after a tutorial mix the new species with the ones before, and
21-30 put them all together. Every layout stands still until the first throw
(tools/stages/check.py).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from stagelib import *  # noqa: E402,F403

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Resources", "Data")
F = FLOOR_Y
R = REST


def target_at(s, x, base, kind=0):
    """A target standing on `base` (a floor, a plate or a beam top)."""
    s.target(x, base + R + 0.35, kind)


# -- 1-2: the throw -------------------------------------------------------------------------
def stage1():
    # One wooden frame with a banana crate on top.
    s = Stage()
    top = s.frame("wood", 3.0, F)
    s.targetOn(3.0, top)
    s.monkey("baby", 2)
    return s


def stage2():
    # A two-storey wooden tower; a coin hangs in the flight path.
    s = Stage()
    top = s.tower(["wood", "wood"], 3.5)
    s.targetOn(3.5, top)
    s.bonus(0.5, 1.0)
    s.monkey("baby", 2)
    return s


# -- 3-5: the golden monkey splits in three ---------------------------------------------------
def stage3():
    # Tutorial: three crates perched apart at three heights; one golden monkey and one plain
    # one. Split in the air and the three monkeys fan out, one to each perch.
    s = Stage()
    for x, top in ((1.5, F + 1.0), (3.5, F + 2.2), (5.5, F + 3.4)):
        s.pillar(x, top, width=0.6)
        s.targetOn(x, top, 2)
    # Something to break at the back, so the score (and the stars) has something to count.
    s.frame("wood", 7.6, F)
    s.bonus(-1.5, 1.2)
    s.monkey("cercopithecus", 1)
    s.monkey("baby", 1)
    return s


def stage4():
    # A crate behind an ice wall, a second one on a wooden frame further back.
    s = Stage()
    s.stack("ice", 2.4, F, 3)
    target_at(s, 3.4, F)
    top = s.frame("wood", 5.8, F)
    s.targetOn(5.8, top)
    s.pillar(8.2)
    s.bonus(-1.5, 0.8)
    s.monkey("cercopithecus", 1)
    s.monkey("baby", 2)
    return s


def stage5():
    # Topple the tall tower onto the ice hut behind it.
    s = Stage()
    top = s.tower(["wood", "wood", "ice"], 2.5)
    s.targetOn(2.5, top)
    s.hut("ice", 5.0)
    s.pillar(7.5)
    s.bonus(-2.5, 2.2)
    s.bonus(0.5, 0.5)
    s.monkey("cercopithecus", 2)
    s.monkey("baby", 1)
    return s


# -- 6-8: the baboon pushes a cone ahead of it -----------------------------------------------
def stage6():
    # Tutorial: a wall of wooden crates under a pinned iron roof hides two crates of bananas;
    # nothing can be lobbed over. Roar into the wall and it flies apart onto what it hid.
    s = Stage()
    roof = F + 3.2
    s.shelf(3.5, roof + 0.25, XLRECT)
    s.pillar(1.2, roof)
    for x in (2.2, 2.95):
        s.stack("wood", x, F, 4)
    target_at(s, 4.4, F)
    target_at(s, 5.2, F)
    s.pillar(6.3, roof)
    s.bonus(-1.0, 0.0)
    s.monkey("papio", 1)
    s.monkey("cercopithecus", 1)
    return s


def stage7():
    # Lob over the rock wall: one crate on the wall, one hiding behind it.
    s = Stage()
    top = s.pillar(1.5, F + 4)
    s.targetOn(1.5, top)
    s.hut("ice", 3.4)
    top = s.tower(["ice", "ice"], 6.0)
    s.targetOn(6.0, top)
    s.pillar(8.3)
    s.bonus(-1.0, 3.0)
    s.bonus(3.4, 1.5)
    s.monkey("papio", 1)
    s.monkey("cercopithecus", 2)
    s.monkey("baby", 1)
    return s


def stage8():
    # Stone bunkers: walls too strong to break, but their roofs are ice and wood.
    s = Stage()
    for x in (1.5, 3.1, 4.8, 6.4):
        top = s.stack("stone", x, F, 2)
    s.beam("ice", 2.3, top, LRECT)
    target_at(s, 2.3, F)
    roof = s.beam("wood", 5.6, top, LRECT)
    target_at(s, 5.6, F)
    s.targetOn(5.6, roof)
    s.pillar(8.4)
    s.bonus(-1.0, 2.5)
    s.monkey("papio", 1)
    s.monkey("cercopithecus", 2)
    return s


# -- 9-11: the macaque races flat -------------------------------------------------------------
def stage9():
    # Tutorial: a long tunnel under pinned iron plates, a crate on an ice stack at its far end
    # and iron stumps on its floor that stop anything bouncing or rolling along. A plain throw
    # falls short under the roof; a macaque racing flat reaches the stack.
    s = Stage()
    roof = -0.4
    for x in (-2.0, 2.0, 6.0):
        s.shelf(x, roof + 0.25, XLRECT)
    for x in (1.0, 4.2):
        s.pin(SRECT, x, F + R + 0.5, 90)
    top = s.stack("ice", 7.4, F, 3)
    s.targetOn(7.4, top, 2)
    s.pillar(8.6, roof)
    s.hut("wood", 2.0, roof + 0.25)
    s.bonus(-2.0, -1.3)
    s.monkey("macaca", 1)
    s.monkey("papio", 1)
    return s


def stage10():
    # A stone ball on the hill: roll it down onto the hut below.
    s = Stage()
    top = s.hill(1.5)
    s.block("stone", CIRCLE, 2.1, top + 0.375 + 0.005)
    s.post("wood", 0.7, top)
    target_at(s, 1.3, top)
    s.hut("ice", 4.6)
    top = s.tower(["wood", "wood"], 6.8)
    s.targetOn(6.8, top)
    s.pillar(8.6)
    s.bonus(-2.0, 2.5)
    s.monkey("macaca", 1)
    s.monkey("papio", 1)
    s.monkey("cercopithecus", 1)
    return s


def stage11():
    # Iron shelves pinned in the air, each holding a crate and an ice crate: knock a crate off
    # its shelf and it breaks on the floor.
    s = Stage()
    top = s.shelf(2.5, -0.375)
    s.stack("ice", 3.1, top, 1)
    s.targetOn(2.3, top, 2)
    top = s.shelf(5.0, 0.9)
    s.stack("ice", 5.6, top, 1)
    s.targetOn(4.8, top, 2)
    s.frame("wood", 4.0, F)
    s.pillar(8.0)
    s.bonus(-2.0, 3.0)
    s.monkey("macaca", 2)
    s.monkey("papio", 1)
    return s


# -- 12-14: the lemur bats with its tail ------------------------------------------------------
def stage12():
    # Tutorial: three crates on small iron perches one above the other. A monkey hits one;
    # a lemur spinning its tail as it passes bats them all off.
    s = Stage()
    for y in (F + 1.2, F + 2.4, F + 3.6):
        top = s.shelf(3.2, y, SRECT)
        s.targetOn(3.2, top, 2)
    # Where the crates fall: an ice stack and a wooden frame to smash for the score.
    s.stack("ice", 4.5, F, 2)
    s.frame("wood", 5.9, F)
    s.pillar(7.5)
    s.bonus(0.0, 1.0)
    s.monkey("lemur", 1)
    s.monkey("macaca", 1)
    return s


def stage13():
    # Two towers of mixed materials and a crate between them.
    s = Stage()
    top = s.tower(["stone", "wood", "ice"], 1.8)
    s.targetOn(1.8, top)
    target_at(s, 3.8, F)
    top = s.tower(["ice", "wood"], 5.6)
    s.targetOn(5.6, top)
    s.pillar(8.0)
    s.bonus(-2.0, 1.5)
    s.bonus(3.8, 2.0)
    s.monkey("lemur", 1)
    s.monkey("macaca", 1)
    s.monkey("papio", 1)
    return s


def stage14():
    # A stone bunker under an iron roof: only its ice windows give way.
    s = Stage()
    top = s.stack("stone", 1.4, F, 2)
    s.stack("stone", 4.6, F, 2)
    s.post("ice", 2.1, F)
    s.beam("iron", 3.0, top, XLRECT)
    target_at(s, 3.0, F, 1)
    roof = top + R + 0.25
    top = s.tower(["wood"], 3.0, roof)
    s.targetOn(3.0, top)
    top = s.frame("ice", 6.6, F)
    s.targetOn(6.6, top)
    s.pillar(8.4)
    s.bonus(-1.0, 2.5)
    s.monkey("lemur", 1)
    s.monkey("macaca", 2)
    s.monkey("papio", 1)
    return s


# -- 15-17: the proboscis monkey dives ---------------------------------------------------------
def stage15():
    # Tutorial: three crates on tall thin ice posts in a row, the middle one highest. Fly over
    # them and dive: everything in the quarter below the monkey is thrown down.
    s = Stage()
    for x, n in ((1.6, 2), (3.2, 3), (4.8, 2)):
        top = s.wall("ice", x, F, n, SRECT)
        s.targetOn(x, top, 2)
    s.pillar(7.0, F + 1.0)
    s.bonus(-2.0, 2.5)
    s.monkey("nasalis", 1)
    s.monkey("lemur", 1)
    return s


def stage16():
    # A crate on a high shelf behind an iron lip, two more below on the floor.
    s = Stage()
    top = s.platform(5.5, 2.0)
    s.pin(SRECT, 4.25, top + 0.5, 90)
    s.targetOn(5.6, top)
    s.stack("wood", 6.6, top, 1)
    s.pad(0.5, F + 0.5, 2)
    s.hut("stone", 3.4, F, 0, MRECT)
    s.hut("wood", 6.8)
    s.pillar(8.6, F + 3)
    s.bonus(0.0, 3.5)
    s.bonus(1.0, -1.5)
    s.monkey("nasalis", 1)
    s.monkey("lemur", 1)
    s.monkey("macaca", 2)
    return s


def stage17():
    # A row of tall wooden planks: knock the first and let them fall like dominoes.
    s = Stage()
    for i in range(5):
        s.post("wood", 0.5 + 0.9 * i, F, MRECT)
    s.hut("ice", 5.3)
    s.hut("ice", 7.3)
    s.pillar(9.2, F + 2, width=0.6)
    s.bonus(-1.5, 1.0)
    s.bonus(1.5, 2.0)
    s.monkey("nasalis", 1)
    s.monkey("lemur", 1)
    s.monkey("macaca", 2)
    return s


# -- 18-19: the gibbon drops its rock ---------------------------------------------------------
def stage18():
    # Tutorial: a crate at the bottom of a well too narrow for any monkey. Drop the rock
    # straight into the well; the stone frame beside it is there for the score.
    s = Stage()
    top = F + 4.0
    # Faces 0.76 apart: room for a crate (0.7) and the rock (0.61), none for a monkey (0.8). An
    # iron funnel on top guides a rock dropped anywhere above it into the well.
    s.pillar(2.6, top, width=0.8)
    s.pillar(4.16, top, width=0.8)
    target_at(s, 3.38, F, 2)
    s.pin(RTRI, 2.5, top + 0.5)
    s.pin(RTRI, 4.26, top + 0.5, 90)
    top = s.frame("stone", 6.2, F)
    s.stack("wood", 6.2, top, 1)
    s.bonus(0.0, 2.5)
    s.monkey("hylobatidae", 1)
    s.monkey("nasalis", 1)
    return s


def stage19():
    # Triangles on the ledge carry an ice plank with a stone point on it; crates in between.
    s = Stage()
    top = s.ledge(3.3, F + 1)
    s.block("wood", TRI, 2.1, top + R + 0.5)
    s.block("wood", TRI, 4.5, top + R + 0.5)
    target_at(s, 3.3, top)
    plank = s.beam("ice", 3.3, top + R + 1.0, LRECT)
    s.block("stone", TRI, 3.3, plank + R + 0.5)
    top = s.hut("wood", 7.6)
    s.block("ice", TRI, 7.6, top + R + 0.5)
    target_at(s, -0.5, F, 2)
    s.block("ice", TRI, -1.6, F + R + 0.5)
    s.bonus(-2.0, 2.0)
    s.bonus(3.5, 3.5)
    s.monkey("hylobatidae", 1)
    s.monkey("nasalis", 1)
    s.monkey("lemur", 2)
    return s


# -- 20: the gorilla plunges ------------------------------------------------------------------
def stage20():
    # Tutorial: a squat stone keep on the ledge, its crates deep inside. Plunge onto it and the
    # blast throws the whole keep apart.
    s = Stage()
    top = s.ledge(3.8, F + 1.0)
    for x in (2.2, 3.0, 4.6, 5.4):
        s.stack("stone", x, top, 2)
    roof = top + 2 * (0.75 + R)
    s.beam("stone", 3.8, roof, XLRECT)
    target_at(s, 3.8, top, 1)
    s.bonus(-1.0, 3.0)
    s.bonus(1.5, 1.5)
    s.monkey("gorilla", 1)
    s.monkey("hylobatidae", 1)
    return s


# -- 21-30: putting it together ---------------------------------------------------------------
def stage21():
    # Two bridges, one above the other, each carrying a fragile crate.
    s = Stage()
    top = s.bridge(1, "wood", 0.0, 4.0, -0.8, 3)
    s.targetOn(2.0, top, 2)
    top = s.bridge(2, "ice", 6.2, 8.4, 0.2, 1)
    s.rock(6.2, F + 1)
    s.rock(8.4, F + 1)
    s.targetOn(7.3, top, 2)
    s.hut("stone", 2.0)
    s.bonus(-2.0, 3.0)
    s.bonus(4.0, 2.0)
    s.monkey("gorilla", 1)
    s.monkey("hylobatidae", 1)
    s.monkey("nasalis", 1)
    return s


def stage22():
    # An iron cage pinned around a crate; only its ice roof opens it.
    s = Stage()
    for x in (2.1, 3.9):
        s.pin(SRECT, x, F + 0.5, 90)
        s.pin(SRECT, x, F + 1.5, 90)
    roof = s.shelf(3.0, F + 2.0 + 0.25, SRECT)
    s.block("ice", MRECT, 3.0, F + 2.0 + R + 0.125 + 0.25)
    target_at(s, 3.0, F, 1)
    s.stack("wood", 3.0, roof + 0.25 + R, 1)
    top = s.tower(["stone", "ice"], 6.0)
    s.targetOn(6.0, top)
    s.pillar(8.3)
    s.bonus(0.0, 3.5)
    s.bonus(3.0, 3.5)
    s.monkey("gorilla", 1)
    s.monkey("hylobatidae", 1)
    s.monkey("nasalis", 1)
    s.monkey("lemur", 1)
    return s


def stage23():
    # The ice palace: wide and brittle, four crates spread through it.
    s = Stage()
    top = s.tower(["ice", "ice"], 1.0, F, LRECT)
    s.targetOn(1.0, top)
    target_at(s, 1.0, F)
    top = s.tower(["ice", "ice", "ice"], 5.0, F, LRECT)
    s.targetOn(5.0, top)
    s.target(5.0, F + 1.25 + 3 * R + 0.35, 2)
    s.block("ice", CIRCLE, 3.0, F + 0.375 + 0.005)
    s.pillar(8.0)
    s.bonus(-2.0, 2.0)
    s.bonus(3.0, 4.0)
    s.monkey("hylobatidae", 1)
    s.monkey("cercopithecus", 1)
    s.monkey("lemur", 1)
    return s


def stage24():
    # A tough crate in a stone bunker with a wooden weak side.
    s = Stage()
    top = s.stack("stone", 2.0, F, 2)
    s.stack("stone", 4.6, F, 2)
    s.post("wood", 2.55, F)
    roof = s.beam("stone", 3.3, top, XLRECT)
    target_at(s, 3.4, F, 1)
    s.block("stone", TRI, 3.3, roof + R + 0.5)
    s.platform(6.8, 0.0)
    s.targetOn(6.8, 0.0)
    s.post("ice", 5.8, 0.0)
    s.bonus(-1.0, 2.0)
    s.bonus(5.0, 2.0)
    s.monkey("gorilla", 1)
    s.monkey("papio", 1)
    s.monkey("hylobatidae", 1)
    return s


def stage25():
    # A pad wall on the far side throws monkeys back into the sheltered crates.
    s = Stage()
    for i in range(4):
        s.pad(8.6, F + 0.5 + i, 1, 90)
    s.shelf(5.5, -0.475, LRECT)
    s.hut("wood", 5.5, F, 2)
    s.targetOn(5.0, -0.475)
    s.post("wood", 4.3, -0.475)
    s.hut("ice", 2.0)
    s.bonus(3.0, 2.5)
    s.bonus(7.5, 0.0)
    s.monkey("hylobatidae", 1)
    s.monkey("lemur", 1)
    s.monkey("macaca", 1)
    return s


def stage26():
    # The hill fort: a stone ring on the hill, crates inside and on the ramparts.
    s = Stage()
    top = s.hill(4.0)
    wall = s.stack("stone", 3.15, top, 2)
    s.stack("stone", 4.85, top, 2)
    roof = s.beam("wood", 4.0, wall, MRECT)
    target_at(s, 4.0, top, 1)
    s.targetOn(4.0, roof)
    s.hut("ice", 1.0)
    s.hut("wood", 7.2, F, 2)
    s.pillar(8.8, F + 2)
    s.bonus(-1.0, 2.5)
    s.bonus(4.0, 4.0)
    s.monkey("gorilla", 1)
    s.monkey("cercopithecus", 1)
    s.monkey("nasalis", 1)
    return s


def stage27():
    # A hinge bridge loaded with wood: break a link and the load crushes the hut below.
    s = Stage()
    top = s.bridge(1, "wood", 1.0, 6.0, 0.2, 4, anchors=(2, 2))
    s.rock(1.0, F + 1)
    s.rock(6.0, F + 1)
    s.stack("wood", 3.5, top, 1)
    s.hut("wood", 3.5, F, 1)
    s.hut("ice", 7.5)
    s.bonus(-1.0, 3.5)
    s.bonus(3.5, -1.8)
    s.monkey("gorilla", 1)
    s.monkey("hylobatidae", 1)
    s.monkey("papio", 1)
    return s


def stage28():
    # An iron maze: pinned plates shelter three crates at different heights.
    s = Stage()
    top = s.shelf(2.0, -0.075)
    s.pin(SRECT, 0.85, top + 0.5, 90)
    s.targetOn(2.0, top)
    top = s.shelf(5.0, 1.725, LRECT)
    s.pin(SRECT, 3.35, top + 0.5, 90)
    s.targetOn(5.3, top, 2)
    s.pin(MRECT, 5.0, -1.6, 90)
    s.hut("stone", 6.6)
    s.stack("ice", 3.2, F, 2)
    target_at(s, 4.0, F)
    s.pillar(8.6, F + 5)
    s.bonus(0.0, 3.0)
    s.bonus(3.0, 0.5)
    s.monkey("gorilla", 1)
    s.monkey("hylobatidae", 1)
    s.monkey("macaca", 1)
    s.monkey("lemur", 1)
    return s


def stage29():
    # Three towers: ice, wood and stone, each taller than the last.
    s = Stage()
    top = s.tower(["ice", "ice"], 1.0)
    s.targetOn(1.0, top)
    top = s.tower(["wood", "wood", "wood"], 3.8)
    s.targetOn(3.8, top)
    target_at(s, 3.8, F, 1)
    top = s.tower(["stone", "stone", "wood", "ice"], 6.6)
    s.targetOn(6.6, top, 2)
    s.pillar(8.6, F + 5)
    s.bonus(-2.0, 3.0)
    s.bonus(2.4, 1.0)
    s.bonus(5.2, 2.5)
    s.monkey("gorilla", 1)
    s.monkey("cercopithecus", 1)
    s.monkey("nasalis", 1)
    s.monkey("lemur", 1)
    return s


def stage30():
    # The grand canopy: a bridge, a stone-roofed bunker and a high tower all at once. The
    # bunker's roof opens from above.
    s = Stage()
    top = s.bridge(1, "wood", -1.0, 3.0, -0.8, 3)
    s.targetOn(1.0, top, 2)
    wall = s.stack("stone", 4.4, F, 2)
    s.stack("stone", 6.0, F, 2)
    roof = s.beam("stone", 5.2, wall, LRECT)
    target_at(s, 5.2, F, 1)
    top = s.tower(["wood", "ice"], 5.2, roof)
    s.targetOn(5.2, top)
    top = s.shelf(7.7, 1.125, SRECT)
    s.targetOn(7.7, top, 2)
    s.pillar(8.8, F + 5)
    s.bonus(-2.0, 3.0)
    s.bonus(1.0, 1.5)
    s.bonus(6.0, 3.0)
    s.monkey("gorilla", 1)
    s.monkey("hylobatidae", 1)
    s.monkey("macaca", 1)
    s.monkey("papio", 1)
    return s


STAGES = [stage1, stage2, stage3, stage4, stage5, stage6, stage7, stage8, stage9, stage10,
          stage11, stage12, stage13, stage14, stage15, stage16, stage17, stage18, stage19, stage20,
          stage21, stage22, stage23, stage24, stage25, stage26, stage27, stage28, stage29, stage30]

# Where each species first appears (its tutorial stage); the generator checks none comes early.
FIRST_STAGE = {"baby": 1, "cercopithecus": 3, "papio": 6, "macaca": 9, "lemur": 12, "nasalis": 15,
               "hylobatidae": 18, "gorilla": 20}


def lighter(stage):
    """From stage 4 on crates are one grade lighter than written: normal ones fragile, tough
    ones normal, so that a clean hit on a sheltered crate always takes it."""
    for r in stage.targets:
        r["objectType"] = {0: 2, 1: 0}.get(r["objectType"], r["objectType"])


def check_arrivals(n, stage):
    kinds = {k for k, v in MONKEY.items() for r in stage.monkeys if r["objectType"] == v}
    for k in kinds:
        assert FIRST_STAGE[k] <= n, f"stage {n}: {k} before its tutorial stage {FIRST_STAGE[k]}"
    news = [k for k, first in FIRST_STAGE.items() if first == n and k != "baby"]
    for k in news:
        assert stage.monkeys[0]["objectType"] == MONKEY[k], f"stage {n}: the new {k} should be thrown first"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=OUT)
    ap.add_argument("--stages", default=None, help="e.g. 1-10; all when left out")
    a = ap.parse_args()
    pick = range(1, len(STAGES) + 1)
    if a.stages:
        lo, _, hi = a.stages.partition("-")
        pick = range(int(lo), int(hi or lo) + 1)
    os.makedirs(a.out, exist_ok=True)
    for i in pick:
        stage = STAGES[i - 1]()
        check_arrivals(i, stage)
        if i >= 4:
            lighter(stage)
        with open(os.path.join(a.out, f"map{i:04d}.json"), "w", encoding="utf-8") as f:
            f.write(stage.text())
    print(f"wrote {len(pick)} stages to {os.path.normpath(a.out)}")


if __name__ == "__main__":
    main()

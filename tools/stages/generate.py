"""Writes the shipped stage files assets/Resources/Data/mapNNNN.json from the layouts below.

Run from the repository root: python3 tools/stages/generate.py [--out DIR]

Stages 1-10 teach the basics (frames, ice walls, towers, platforms, bunkers, hinge bridges,
rolling pieces), 11-20 bring iron pins, pad rows and mixed castles, 21-30 combine them with
tougher targets and fewer spare monkeys.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from stagelib import *  # noqa: E402,F403

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Resources", "Data")
F = FLOOR_Y


# -- 1-10: the basics -------------------------------------------------------------------------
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


def stage3():
    # Ice breaks easily: an ice frame and a wood-and-ice tower.
    s = Stage()
    top = s.frame("ice", 2.0, F)
    s.targetOn(2.0, top)
    top = s.tower(["wood", "ice"], 5.0)
    s.targetOn(5.0, top)
    s.bonus(-2.0, 1.5)
    s.monkey("cercopithecus", 1)
    s.monkey("baby", 2)
    return s


def stage4():
    # A crate behind an ice wall, a second one on a wooden frame further back.
    s = Stage()
    s.stack("ice", 2.4, F, 3)
    s.target(3.4, F + 0.35)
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


def stage6():
    # A crate up on a stone pillar and one sheltered in a hut on the floor.
    s = Stage()
    top = s.pillar(2.0)
    top = s.frame("ice", 2.0, top, SRECT)
    s.targetOn(2.0, top)
    s.hut("wood", 5.0)
    s.stack("ice", 6.6, F, 2)
    s.pillar(8.3)
    s.bonus(-2.0, 2.0)
    s.monkey("papio", 1)
    s.monkey("cercopithecus", 1)
    s.monkey("baby", 1)
    return s


def stage7():
    # Lob over the rock wall: one crate on the wall, one hiding behind it.
    s = Stage()
    top = s.pillar(1.5)
    top = s.rock(1.5, top + 1)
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
    s.stack("stone", 1.5, F, 2)
    s.stack("stone", 3.1, F, 2)
    s.block("ice", LRECT, 2.3, F + 1.5 + 0.125)
    s.target(2.3, F + 0.35)
    s.stack("stone", 4.8, F, 2)
    s.stack("stone", 6.4, F, 2)
    s.block("wood", LRECT, 5.6, F + 1.5 + 0.125)
    s.target(5.6, F + 0.35)
    s.targetOn(5.6, F + 1.75)
    s.pillar(8.4)
    s.bonus(-1.0, 2.5)
    s.monkey("papio", 1)
    s.monkey("cercopithecus", 2)
    return s


def stage9():
    # An icy hinge bridge between two pillars carries fragile crates: drop them.
    s = Stage()
    top = s.bridge(1, "ice", 0.5, 5.5, -0.8, 4)
    s.targetOn(2.0, top, 2)
    s.targetOn(4.0, top, 2)
    s.hut("ice", 7.2)
    s.bonus(-3.0, 2.0)
    s.bonus(3.0, 1.5)
    s.monkey("macaca", 1)
    s.monkey("papio", 1)
    s.monkey("cercopithecus", 1)
    s.monkey("baby", 1)
    return s


def stage10():
    # A stone ball on the hill: roll it down onto the hut below.
    s = Stage()
    top = s.hill(1.5)
    s.block("stone", CIRCLE, 2.1, top + 0.375)
    s.post("wood", 0.9, top)
    s.target(1.3, top + 0.35)
    s.hut("ice", 4.6)
    top = s.tower(["wood", "wood"], 6.8)
    s.targetOn(6.8, top)
    s.pillar(8.6)
    s.bonus(-2.0, 2.5)
    s.monkey("macaca", 1)
    s.monkey("papio", 1)
    s.monkey("cercopithecus", 1)
    return s


# -- 11-20: iron, pads and castles ------------------------------------------------------------
def stage11():
    # Iron shelves pinned in the air hold crates behind small ice guards.
    s = Stage()
    s.pin(MRECT, 2.5, -0.5)
    s.post("ice", 1.7, -0.375)
    s.targetOn(2.6, -0.375, 2)
    s.pin(MRECT, 5.5, 1.5)
    s.post("ice", 4.7, 1.625)
    s.targetOn(5.6, 1.625, 2)
    s.hut("wood", 4.0)
    s.pillar(8.0)
    s.bonus(-2.0, 3.0)
    s.monkey("macaca", 2)
    s.monkey("papio", 1)
    return s


def stage12():
    # A low stone slab hides a crate; bounce off the pad row to get under it.
    s = Stage()
    s.pad(-1.0, F + 0.5, 3)
    top = s.platform(4.5, F + 1.75)
    s.hut("wood", 4.5)
    s.frame("ice", 4.5, top)
    s.targetOn(4.5, top + 1.25)
    s.post("wood", 3.0, top)
    s.pillar(8.0)
    s.bonus(0.0, -1.0)
    s.bonus(2.0, 0.5)
    s.monkey("lemur", 1)
    s.monkey("macaca", 1)
    s.monkey("papio", 1)
    return s


def stage13():
    # Two towers of mixed materials and a crate between them.
    s = Stage()
    top = s.tower(["stone", "wood", "ice"], 1.8)
    s.targetOn(1.8, top)
    s.target(3.8, F + 0.35)
    top = s.tower(["ice", "wood"], 5.6)
    s.targetOn(5.6, top)
    s.pillar(8.0)
    s.bonus(-2.0, 1.5)
    s.bonus(3.8, 2.0)
    s.monkey("lemur", 1)
    s.monkey("macaca", 2)
    s.monkey("papio", 1)
    return s


def stage14():
    # A stone bunker under an iron roof: only its ice windows give way.
    s = Stage()
    s.stack("stone", 1.6, F, 2)
    s.wall("ice", 2.1, F, 1)
    s.stack("stone", 4.4, F, 2)
    s.block("iron", XLRECT, 3.0, F + 1.5 + 0.125)
    s.target(3.0, F + 0.35, 1)
    top = s.tower(["wood"], 3.0, F + 1.625 + 0.125)
    s.targetOn(3.0, top)
    top = s.frame("ice", 6.4, F)
    s.targetOn(6.4, top)
    s.pillar(8.2)
    s.bonus(-1.0, 2.5)
    s.monkey("lemur", 1)
    s.monkey("macaca", 2)
    s.monkey("papio", 1)
    return s


def stage15():
    # The long bridge: six hinged links, a hut riding in the middle.
    s = Stage()
    top = s.bridge(1, "wood", -0.5, 6.5, -0.8, 6)
    s.hut("ice", 3.0, top, 2)
    s.targetOn(1.0, top, 2)
    s.targetOn(5.0, top, 2)
    s.target(3.0, F + 0.35)
    s.bonus(-3.0, 2.5)
    s.bonus(3.0, 2.5)
    s.monkey("nasalis", 1)
    s.monkey("lemur", 1)
    s.monkey("macaca", 2)
    return s


def stage16():
    # A crate on a high shelf behind an iron lip, two more below on the floor.
    s = Stage()
    top = s.platform(5.5, 2.0)
    s.pin(SRECT, 4.25, top + 0.5, 90)
    s.targetOn(5.6, top)
    s.stack("wood", 6.6, top, 1)
    s.pad(2.0, F + 0.5, 2)
    s.hut("stone", 3.8, F, 0, MRECT)
    s.hut("wood", 6.8)
    s.pillar(8.6)
    s.bonus(0.0, 3.5)
    s.bonus(2.5, -1.5)
    s.monkey("nasalis", 1)
    s.monkey("lemur", 1)
    s.monkey("macaca", 2)
    return s


def stage17():
    # A row of tall wooden planks: knock the first and let them fall like dominoes.
    s = Stage()
    for i in range(5):
        s.post("wood", 0.5 + 0.9 * i, F, MRECT)
    s.hut("ice", 5.6)
    s.hut("ice", 7.2)
    s.targetOn(5.6, F + 1.25, 2)
    s.pillar(8.8)
    s.bonus(-1.5, 1.0)
    s.bonus(1.5, 2.0)
    s.monkey("nasalis", 1)
    s.monkey("lemur", 1)
    s.monkey("macaca", 2)
    return s


def stage18():
    # A small castle: stone walls, wooden floors, crates on every level.
    s = Stage()
    top = s.tower(["stone", "wood"], 3.0, F, LRECT, MRECT)
    s.target(3.0, F + 0.35)
    s.target(3.0, F + 2.25 + 0.35)
    s.targetOn(3.0, top, 2)
    s.stack("stone", 5.2, F, 2)
    s.stack("wood", 5.2, F + 1.5, 1)
    s.pillar(8.0)
    s.bonus(-1.0, 3.0)
    s.bonus(1.0, 1.0)
    s.monkey("hylobatidae", 1)
    s.monkey("nasalis", 1)
    s.monkey("lemur", 1)
    s.monkey("macaca", 1)
    return s


def stage19():
    # Triangles on the ledge carry an ice plank with a stone point on it; crates in between.
    s = Stage()
    top = s.ledge(3.3, F + 1)
    s.block("wood", TRI, 2.1, top + 0.5)
    s.block("wood", TRI, 4.5, top + 0.5)
    s.target(3.3, top + 0.35)
    s.block("ice", LRECT, 3.3, top + 1.125)
    s.block("stone", TRI, 3.3, top + 1.75)
    s.hut("wood", 7.6)
    s.block("ice", TRI, 7.6, F + 1.75)
    s.target(-0.3, F + 0.35, 2)
    s.block("ice", TRI, -1.1, F + 0.5)
    s.bonus(-2.0, 2.0)
    s.bonus(3.5, 3.5)
    s.monkey("hylobatidae", 1)
    s.monkey("nasalis", 1)
    s.monkey("lemur", 2)
    return s


def stage20():
    # The fortress on the ledge: a heavy stone keep, best knocked over by the gorilla.
    s = Stage()
    top = s.ledge(4.0, F + 1.0)
    t = s.tower(["stone", "stone"], 3.0, top)
    s.targetOn(3.0, t)
    s.target(3.0, top + 0.35)
    s.hut("wood", 5.4, top)
    s.target(0.8, F + 0.35)
    s.stack("ice", 0.2, F, 2)
    s.pillar(8.2, F + 4)
    s.bonus(-1.0, 3.0)
    s.bonus(1.5, 1.5)
    s.monkey("gorilla", 1)
    s.monkey("hylobatidae", 1)
    s.monkey("nasalis", 1)
    s.monkey("lemur", 1)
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
    s.targetOn(7.5, top, 2)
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
    s.block("ice", MRECT, 3.0, F + 2.125)
    s.target(3.0, F + 0.35, 1)
    s.stack("wood", 3.0, F + 2.25, 1)
    top = s.tower(["stone", "ice"], 6.0)
    s.targetOn(6.0, top)
    s.pillar(8.3)
    s.bonus(0.0, 3.5)
    s.bonus(3.0, 3.0)
    s.monkey("gorilla", 1)
    s.monkey("hylobatidae", 1)
    s.monkey("nasalis", 1)
    s.monkey("lemur", 1)
    return s


def stage23():
    # The ice palace: wide and brittle, four crates spread through it.
    s = Stage()
    top = s.tower(["ice", "ice"], 1.5, F, LRECT)
    s.targetOn(1.5, top)
    s.target(1.5, F + 0.35)
    top = s.tower(["ice", "ice", "ice"], 4.5, F, LRECT)
    s.targetOn(4.5, top)
    s.target(4.5, F + 1.25 + 0.35, 2)
    s.block("ice", CIRCLE, 3.0, F + 0.375)
    s.pillar(7.6)
    s.bonus(-2.0, 2.0)
    s.bonus(3.0, 3.8)
    s.monkey("hylobatidae", 1)
    s.monkey("nasalis", 1)
    s.monkey("lemur", 1)
    return s


def stage24():
    # A tough crate in a stone bunker with a wooden weak side.
    s = Stage()
    s.stack("stone", 2.0, F, 2)
    s.wall("wood", 2.5, F, 1, SRECT)
    s.stack("stone", 4.6, F, 2)
    s.block("stone", XLRECT, 3.3, F + 1.625)
    s.target(3.4, F + 0.35, 1)
    s.block("stone", TRI, 3.3, F + 2.25)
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
    s.pin(LRECT, 5.5, -0.6)
    s.target(5.5, F + 0.35)
    s.hut("wood", 5.5, F, 2)
    s.targetOn(5.0, -0.475)
    s.post("wood", 4.3, -0.475)
    s.hut("ice", 2.0)
    s.bonus(3.0, 2.5)
    s.bonus(7.5, 0.0)
    s.monkey("hylobatidae", 1)
    s.monkey("lemur", 1)
    s.monkey("nasalis", 1)
    return s


def stage26():
    # The hill fort: a stone ring on the hill, crates inside and on the ramparts.
    s = Stage()
    top = s.hill(4.0)
    s.stack("stone", 3.3, top, 2)
    s.stack("stone", 4.7, top, 2)
    s.block("wood", MRECT, 4.0, top + 1.625)
    s.target(4.0, top + 0.35, 1)
    s.targetOn(4.0, top + 1.75)
    s.hut("ice", 1.0)
    s.hut("wood", 7.2, F, 2)
    s.pillar(8.8)
    s.bonus(-1.0, 2.5)
    s.bonus(4.0, 4.0)
    s.monkey("gorilla", 1)
    s.monkey("hylobatidae", 1)
    s.monkey("nasalis", 1)
    return s


def stage27():
    # A hinge bridge loaded with stone: break a link and the load crushes the hut below.
    s = Stage()
    top = s.bridge(1, "wood", 1.0, 6.0, 0.2, 4, anchors=(2, 2))
    s.rock(1.0, F + 1)
    s.rock(6.0, F + 1)
    s.block("wood", SQUARE, 3.5, top + 0.375)
    s.targetOn(2.5, top, 2)
    s.targetOn(4.5, top)
    s.hut("wood", 3.5, F, 1)
    s.hut("ice", 7.5)
    s.bonus(-1.0, 3.5)
    s.bonus(3.5, -1.8)
    s.monkey("gorilla", 1)
    s.monkey("hylobatidae", 1)
    s.monkey("nasalis", 1)
    return s


def stage28():
    # An iron maze: pinned plates shelter three crates at different heights.
    s = Stage()
    s.pin(MRECT, 2.0, -0.2)
    s.pin(SRECT, 1.1, 0.4, 90)
    s.targetOn(2.0, -0.075)
    s.pin(LRECT, 5.0, 1.6)
    s.pin(SRECT, 3.6, 2.2, 90)
    s.targetOn(5.3, 1.725, 2)
    s.pin(MRECT, 5.0, -1.6, 90)
    s.hut("stone", 6.6)
    s.stack("ice", 3.4, F, 2)
    s.target(4.0, F + 0.35)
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
    s.target(3.8, F + 0.35, 1)
    top = s.tower(["stone", "stone", "wood", "ice"], 6.6)
    s.targetOn(6.6, top, 2)
    s.pillar(8.6, F + 5)
    s.bonus(-2.0, 3.0)
    s.bonus(2.4, 1.0)
    s.bonus(5.2, 2.5)
    s.monkey("gorilla", 1)
    s.monkey("hylobatidae", 1)
    s.monkey("nasalis", 1)
    s.monkey("lemur", 1)
    return s


def stage30():
    # The grand canopy: a bridge, a stone-roofed bunker and a high tower all at once. The
    # bridge pillar shields the bunker's front, so the way in is through the roof.
    s = Stage()
    top = s.bridge(1, "wood", -1.0, 3.0, -0.8, 3)
    s.targetOn(1.0, top, 2)
    s.stack("stone", 3.9, F, 2)
    s.stack("stone", 5.7, F, 2)
    s.block("stone", LRECT, 4.8, F + 1.625)
    s.target(4.8, F + 0.35, 1)
    top = s.tower(["wood", "ice"], 4.8, F + 1.75)
    s.targetOn(4.8, top)
    s.pin(MRECT, 7.3, 1.0)
    s.targetOn(7.3, 1.125, 2)
    s.pillar(8.8, F + 5)
    s.bonus(-2.0, 3.0)
    s.bonus(1.0, 1.5)
    s.bonus(6.0, 3.0)
    s.monkey("gorilla", 1)
    s.monkey("hylobatidae", 1)
    s.monkey("nasalis", 1)
    s.monkey("papio", 1)
    return s


STAGES = [stage1, stage2, stage3, stage4, stage5, stage6, stage7, stage8, stage9, stage10,
          stage11, stage12, stage13, stage14, stage15, stage16, stage17, stage18, stage19, stage20,
          stage21, stage22, stage23, stage24, stage25, stage26, stage27, stage28, stage29, stage30]


def lighter(stage):
    """From stage 4 on crates are one grade lighter than written: normal ones fragile, tough
    ones normal, so that a clean hit on a sheltered crate always takes it."""
    for r in stage.targets:
        r["objectType"] = {0: 2, 1: 0}.get(r["objectType"], r["objectType"])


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
        if i >= 4:
            lighter(stage)
        with open(os.path.join(a.out, f"map{i:04d}.json"), "w", encoding="utf-8") as f:
            f.write(stage.text())
    print(f"wrote {len(pick)} stages to {os.path.normpath(a.out)}")


if __name__ == "__main__":
    main()

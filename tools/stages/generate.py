"""Writes the shipped stage files assets/Resources/Data/mapNNNN.json from the layouts below.

Run from the repository root: python3 tools/stages/generate.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from stagelib import *  # noqa: E402,F403

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Resources", "Data")


def stage1():
    s = Stage()
    top = s.frame("wood", 3.0, FLOOR_Y)
    s.target(3.0, top + 0.35)
    s.monkey("baby", 2)
    return s


def stage2():
    s = Stage()
    top = s.tower(["wood", "wood"], 3.5)
    s.target(3.5, top + 0.35)
    s.bonus(0.5, 1.0)
    s.monkey("baby", 2)
    return s


def stage3():
    s = Stage()
    top = s.frame("ice", 2.0, FLOOR_Y)
    s.target(2.0, top + 0.35)
    top = s.tower(["wood", "ice"], 5.0)
    s.target(5.0, top + 0.35)
    s.monkey("cercopithecus", 1)
    s.monkey("baby", 2)
    return s


STAGES = [stage1, stage2, stage3]


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, make in enumerate(STAGES, start=1):
        with open(os.path.join(OUT, f"map{i:04d}.json"), "w", encoding="utf-8") as f:
            f.write(make().text())
    print(f"wrote {len(STAGES)} stages to {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()

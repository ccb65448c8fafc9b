"""The tutorial stages, written by hand: each teaches one species (stage 1 the throw itself) with
one forgiving lock that its skill opens, close to the launcher, and a little to break for the
score. Nothing else stands in the way.
"""
from stagelib import Stage, FLOOR_Y, REST, SRECT, MRECT, LRECT, XLRECT, RTRI, SQUARE, TRI
from templates.parts import cage, iron_plate, target_on, NORMAL, TOUGH, FRAGILE

F = FLOOR_Y


def stage1():
    s = Stage(0)
    s.begin("tutorial1", "a crate up on a wooden frame", "a plain throw topples the frame", "baby")
    top = s.frame("wood", 0.5, F)
    target_on(s, 0.5, top, FRAGILE)
    s.frame("wood", 2.9, F)
    s.monkey("baby", 2)
    return s


def stage3():
    # Three crates perched one above another, a little apart: the split fans out to all three.
    s = Stage(0)
    s.begin("tutorial3", "three crates perched apart: a monkey takes one",
            "the golden monkey splits and the three fan out to all three perches", "cercopithecus")
    for x, y in ((0.0, F + 1.0), (1.1, F + 2.3), (2.2, F + 3.6)):
        top = s.shelf(x, y, SRECT)
        target_on(s, x, top, FRAGILE)
    s.begin(None, None, None, None)
    s.tower(["wood"], 4.5)
    s.monkey("cercopithecus", 1)
    s.monkey("baby", 1)
    return s


def stage6():
    # A crate shut in an iron box: no throw gets at it, but the roar reaches through the bars and
    # slams the crate against the far side.
    s = Stage(0)
    s.begin("tutorial6", "a closed iron box: no throw gets at the crate inside",
            "the baboon's roar reaches through the box and slams the crate against its far side", "papio")
    s.pillar(0.5, F + 0.5, width=1.0)
    base = s.platform(0.5, F + 1.0)
    cage(s, 0.5, base, 1.7, 0.9)
    target_on(s, 0.1, base, NORMAL)
    s.begin(None, None, None, None)
    s.hut("ice", 4.0, F, FRAGILE)
    s.monkey("papio", 1)
    s.monkey("cercopithecus", 1)
    return s


def stage9():
    # A long tunnel under pinned iron plates, the crate on an ice stack at its far end and iron
    # stumps on its floor that stop anything rolling along: the dash carries the macaque there.
    s = Stage(1)
    s.begin("tutorial9", "a long low iron roof: a plain throw drops to the floor long before the far end",
            "the macaque races flat and fast under the roof to the far end", "macaca")
    roof = F + 3.4
    for x in (-2.0, 2.0, 6.0):
        s.pin(XLRECT, x, roof + 0.125)
    for x in (1.0, 4.2):
        s.pin(SRECT, x, F + 0.5, 90)
    top = s.stack("ice", 7.4, F, 3)
    target_on(s, 7.4, top, FRAGILE)
    s.pillar(8.6, roof)
    s.begin(None, None, None, None)
    s.stack("wood", -4.8, F, 2)
    s.monkey("macaca", 1)
    s.monkey("papio", 1)
    return s


def stage12():
    # Two crates on small iron perches one above the other.
    s = Stage(1)
    s.begin("tutorial12", "crates perched one above another: a monkey takes one",
            "the lemur's tail bats both off", "lemur")
    for y in (F + 1.3, F + 2.3):
        top = s.shelf(0.5, y, SRECT)
        target_on(s, 0.5, top, FRAGILE)
    s.begin(None, None, None, None)
    s.stack("ice", 2.2, F, 2)
    s.frame("wood", 4.2, F)
    s.monkey("lemur", 1)
    s.monkey("macaca", 1)
    return s


def stage15():
    # Two crates on posts too far apart to fall onto each other: fly between, above them, and dive.
    s = Stage(1)
    s.begin("tutorial15", "two crates on posts apart: a monkey topples one",
            "the proboscis monkey dives between them and its push throws both down", "nasalis")
    for x in (-0.8, 1.8):
        top = s.wall("ice", x, F, 1, SRECT)
        target_on(s, x, top, NORMAL)
    s.begin(None, None, None, None)
    s.frame("wood", 4.4, F)
    s.monkey("nasalis", 1)
    s.monkey("lemur", 1)
    return s


def stage18():
    # A crate at the bottom of a well too narrow for a monkey; an iron funnel on top.
    s = Stage(2)
    s.begin("tutorial18", "a well too narrow for a monkey", "the gibbon drops its rock down the well",
            "hylobatidae")
    top = F + 2.6
    s.pillar(-0.5, top, width=0.8)
    s.pillar(1.06, top, width=0.8)
    target_on(s, 0.28, F, FRAGILE)
    s.pin(RTRI, -0.6, top + 0.5)
    s.pin(RTRI, 1.16, top + 0.5, 90)
    s.begin(None, None, None, None)
    top = s.frame("stone", 3.4, F)
    s.stack("wood", 3.4, top, 1)
    s.monkey("hylobatidae", 1)
    s.monkey("nasalis", 1)
    return s


def stage20():
    # A squat stone keep: plunge onto it and the blast throws it apart.
    s = Stage(2)
    s.begin("tutorial20", "a squat stone keep no plain monkey breaks", "the gorilla's plunge breaks it open",
            "gorilla")
    x = 1.0
    for dx in (-0.8, 0.8):
        s.stack("stone", x + dx, F, 2)
    roof = F + 2 * (0.75 + REST)
    top = s.beam("stone", x, roof, LRECT)
    s.beam("stone", x, top, MRECT)
    target_on(s, x, F, NORMAL)
    s.monkey("gorilla", 1)
    s.monkey("hylobatidae", 1)
    return s


HAND = {1: stage1, 3: stage3, 6: stage6, 9: stage9, 12: stage12, 15: stage15, 18: stage18, 20: stage20}


def tutorial(n):
    return HAND[n]()

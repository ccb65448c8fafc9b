"""The tutorial stages, written by hand: each teaches one species (stage 1 the throw itself) with a
lock that only its skill opens, easy enough for a first try.
"""
from stagelib import *  # noqa: F401,F403

F = FLOOR_Y
R = REST


def target_at(s, x, base, kind=0):
    """A target standing on `base` (a floor, a plate or a beam top)."""
    s.target(x, base + R + 0.35, kind)

def stage1():
    # One wooden frame with a banana crate on top.
    s = Stage()
    top = s.frame("wood", 3.0, F)
    s.targetOn(3.0, top)
    s.monkey("baby", 2)
    return s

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


KEYS = {1: ("baby", "a crate up on a frame", "a plain throw topples it"),
        3: ("cercopithecus", "three crates perched apart", "the split reaches all three"),
        6: ("papio", "an iron roof over a wall of crates", "the roar blows the wall apart"),
        9: ("macaca", "a long low iron tunnel", "the dash races flat to its end"),
        12: ("lemur", "crates perched one above another", "the tail bats them all off"),
        15: ("nasalis", "crates on thin posts in a row", "the dive's push topples them all"),
        18: ("hylobatidae", "a well too narrow for a monkey", "the rock drops down it"),
        20: ("gorilla", "a squat stone keep", "the plunge throws it apart")}
HAND = {1: stage1, 3: stage3, 6: stage6, 9: stage9, 12: stage12, 15: stage15, 18: stage18, 20: stage20}


def tutorial(n):
    """Stage n as one lock holding all its crates."""
    key, blocks, beats = KEYS[n]
    s = HAND[n]()
    lock = Lock(f"tutorial{n}", blocks, beats, key)
    lock.records = [r for r in s.ground[1:]] + [r for _, r in s.blocks] + s.pads + s.targets
    s.locks = [lock]
    return s

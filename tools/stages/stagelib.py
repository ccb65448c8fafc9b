"""Building blocks for writing stage files.

A stage is a list of records in the game's stage-file format: every number is written as
decimal text, records carry the ten members in their fixed order, and the file is one JSON
array without white space. Coordinates are world units; the floor's top is at FLOOR_Y.
"""
import json

FLOOR_Y = -3.8
TREE_POS = (-7.0, -3.8)
# Box2D keeps resting polygons this far apart (their skins of 0.01 each, less the 0.005 it lets
# them sink in): a piece placed flush on another would rise by it once play begins, and a
# stack by as much per level. Pieces are placed at the height they will rest at.
REST = 0.015

# Unrotated block sizes (width, height) by shape index.
SHAPES = {
    0: (1.0, 0.25), 1: (2.0, 0.25), 2: (3.0, 0.25), 3: (4.0, 0.25),
    4: (1.0, 1.0), 5: (1.0, 1.0), 6: (0.75, 0.75), 7: (0.75, 0.75), 8: (1.0, 1.0),
}
SRECT, MRECT, LRECT, XLRECT, TRI, RTRI, SQUARE, CIRCLE, QUARTER = range(9)
MATERIAL_TAG = {"ice": "IceObject", "wood": "WoodObject", "stone": "StoneObject", "iron": "IronObject"}
MONKEY = {"baby": 0, "cercopithecus": 1, "papio": 2, "macaca": 3, "lemur": 4, "nasalis": 5,
          "hylobatidae": 6, "gorilla": 7}
MONKEY_RADIUS = {0: 0.4, 1: 0.4, 2: 0.45, 3: 0.4, 4: 0.4, 5: 0.4, 6: 0.45, 7: 0.5}


def num(v):
    """The decimal text the game writes: shortest form, '.' as decimal point."""
    v = float(v)
    if v == int(v) and abs(v) < 1e9:
        return str(int(v))
    return repr(round(v, 4))


def record(tag, otype, x, y, d=0.0, name=None, joint=None, sx=1.0, sy=1.0, freeze=0):
    return {"objectTag": tag, "objectType": otype, "posX": num(x), "posY": num(y),
            "dir": num(d % 360), "name": name, "jointName": joint, "sizeX": num(sx),
            "sizeY": num(sy), "freeze": freeze}


class Lock:
    """One puzzle of a stage: what keeps a plain throw from its targets and what opens it."""

    def __init__(self, template, blocks, beats, key):
        self.template, self.blocks, self.beats, self.key = template, blocks, beats, key
        self.records = []  # the pieces that belong to it

    def targets(self):
        return [r for r in self.records if r["objectTag"] == "TargetObject"]


class Stage:
    def __init__(self, background=0, tree=TREE_POS):
        self.header = [record("BackgroundType", background, 0, 0, sx=0, sy=0)]
        self.ground, self.blocks, self.monkeys, self.pads = [], [], [], []
        self.bonuses, self.targets = [], []
        self.tree_pos = tree
        self.tree = record("ShootingTree", 0, *tree)
        self.locks, self.lock = [], None
        self.chains = 0
        self.front_limit = None  # how far in front of the launcher its ledge lets monkeys wait
        self.floor()

    def begin(self, template, blocks, beats, key):
        """Pieces placed from now on belong to a new lock (None: to the scenery)."""
        self.lock = Lock(template, blocks, beats, key) if template else None
        if self.lock:
            self.locks.append(self.lock)
        return self.lock

    def _own(self, r):
        if self.lock:
            self.lock.records.append(r)
        return r

    def chain(self):
        """A fresh hinge chain number."""
        self.chains += 1
        return self.chains

    # -- pieces -------------------------------------------------------------------------------
    def floor(self, alt=False):
        self.ground.append(record("GroundObject", 26, 0, FLOOR_Y - 0.75, name="1" if alt else "0", joint=""))

    def groundPiece(self, index, x, y, d=0, alt=False, anchor="", sx=1.0, sy=1.0):
        self.ground.append(self._own(record("GroundObject", index, x, y, d, name="1" if alt else "0", joint=anchor,
                                            sx=sx, sy=sy)))

    def block(self, material, shape, x, y, d=0, name=None, joint=None, freeze=0):
        self.blocks.append((material, self._own(record(MATERIAL_TAG[material], shape, x, y, d, name, joint,
                                                       freeze=freeze))))
        return (x, y)

    def monkey(self, kind="baby", count=1):
        """Monkeys join the queue; where each waits is worked out from the whole queue
        (place_queue)."""
        for _ in range(count):
            t = MONKEY[kind]
            self.monkeys.append(record("Monkey", t, self.tree_pos[0], self.tree_pos[1] + MONKEY_RADIUS[t]))

    def place_queue(self):
        import queueslots
        tx, ty = self.tree_pos
        # The field lies to the right, and also for a launcher in the middle of it.
        radii = [MONKEY_RADIUS[r["objectType"]] for r in self.monkeys]
        for r, x in zip(self.monkeys, queueslots.slots(self.tree_pos, radii, -1, self.front_limit)):
            r["posX"], r["posY"] = num(x), num(ty + MONKEY_RADIUS[r["objectType"]])

    def queue(self):
        return [r["objectType"] for r in self.monkeys]

    def pad(self, x, y, segments=1, d=0):
        self.pads.append(self._own(record("ReflectionObject", segments, x, y, d)))

    def bonus(self, x, y):
        assert len(self.bonuses) < 5, "at most five bonus pick-ups"
        self.bonuses.append(record("BonusObject", 0, x, y))

    def target(self, x, y, kind=0):
        self.targets.append(self._own(record("TargetObject", kind, x, y)))

    # -- shapes made of pieces ----------------------------------------------------------------
    def post(self, material, x, base, shape=SRECT):
        """A block standing upright on `base`; returns the height of its top."""
        w, h = SHAPES[shape]
        self.block(material, shape, x, base + REST + w / 2, 90)
        return base + REST + w

    def beam(self, material, x, base, shape=MRECT):
        w, h = SHAPES[shape]
        self.block(material, shape, x, base + REST + h / 2)
        return base + REST + h

    def frame(self, material, x, base, shape=MRECT, post=SRECT):
        """Two posts with a beam across; returns the top of the beam."""
        w = SHAPES[shape][0]
        half = w / 2 - 0.15
        top = self.post(material, x - half, base, post)
        self.post(material, x + half, base, post)
        return self.beam(material, x, top, shape)

    def tower(self, materials, x, base=FLOOR_Y, shape=MRECT, post=SRECT):
        top = base
        for m in materials:
            top = self.frame(m, x, top, shape, post)
        return top

    def bridge(self, chain, material, x0, x1, y, links, shape=SRECT, anchors=(2, 2)):
        """A hinge chain of `links` blocks between two anchored rock pieces at x0 and x1."""
        left, right = f"H{chain}_0", f"H{chain}_{links + 1}"
        self.groundPiece(anchors[0], x0, y - 1.5, anchor=left)
        self.groundPiece(anchors[1], x1, y - 1.5, anchor=right)
        span = (x1 - x0) - 1.0
        step = span / links
        for i in range(1, links + 1):
            cx = x0 + 0.5 + step * (i - 0.5)
            prev = f"H{chain}_{i - 1}"
            nxt = f"H{chain}_{i + 1}"
            # The first partner holds the right end, the second the left end.
            self.block(material, shape, cx, y, 0, name=f"H{chain}_{i}", joint=f"{nxt}|{prev}")
        return y + SHAPES[shape][1] / 2

    def hut(self, material, x, base=FLOOR_Y, kind=0, shape=MRECT, post=SRECT):
        """A frame with a target sheltered under its beam; returns the top of the beam."""
        top = self.frame(material, x, base, shape, post)
        self.target(x, base + REST + 0.35, kind)
        return top

    def stack(self, material, x, base, count, shape=SQUARE):
        """Blocks piled straight up; returns the top of the pile."""
        h = SHAPES[shape][1] + REST
        for i in range(count):
            self.block(material, shape, x, base + h * i + REST + SHAPES[shape][1] / 2)
        return base + h * count

    def wall(self, material, x, base, count, shape=SRECT):
        """Upright blocks standing one on another; returns the top."""
        top = base
        for _ in range(count):
            top = self.post(material, x, top, shape)
        return top

    def pin(self, shape, x, y, d=0):
        """An iron block held in place."""
        self.block("iron", shape, x, y, d, freeze=7)

    def shelf(self, x, top, shape=MRECT):
        """A pinned iron plate whose top face is at `top`; returns it."""
        self.pin(shape, x, top - SHAPES[shape][1] / 2)
        return top

    # Ground pieces placed by the height of their top face.
    def rock(self, x, top):
        self.groundPiece(0, x, top - 0.5)
        return top

    def platform(self, x, top):
        self.groundPiece(1, x, top - 0.25)
        return top

    def pillar(self, x, top=FLOOR_Y + 3, width=1.0):
        """A rock pillar standing on the floor up to `top` (stretched or squeezed to fit)."""
        h = top - FLOOR_Y
        self.groundPiece(2, x, FLOOR_Y + h / 2, sx=width, sy=h / 3)
        return top

    def ledge(self, x, top):
        self.groundPiece(3, x, top - 0.5)
        return top

    def hill(self, x, base=FLOOR_Y):
        self.groundPiece(4, x, base + 1)
        return base + 2

    def targetOn(self, x, top, kind=0):
        self.target(x, top + REST + 0.35, kind)

    # -- output -------------------------------------------------------------------------------
    def records(self):
        self.place_queue()
        scores = [record("MaxScore", 0, 0, 0, sx=0, sy=0), record("TwoStarScore", 0, 0, 0, sx=0, sy=0),
                  record("ThreeStarScore", 0, 0, 0, sx=0, sy=0)]
        order = {"ice": 0, "wood": 1, "stone": 2, "iron": 3}
        blocks = [r for _, r in sorted(self.blocks, key=lambda mr: order[mr[0]])]
        return (self.header + scores + self.ground + blocks + self.monkeys + self.pads + self.bonuses +
                self.targets + [self.tree])

    def text(self):
        return json.dumps(self.records(), separators=(",", ":"))

    def only(self, lock, queue):
        """A stage of just one lock (and the ground it stands on), thrown at by `queue`: how a
        lock is measured on its own."""
        keep = {id(r) for r in lock.records}
        s = Stage(self.header[0]["objectType"], self.tree_pos)
        s.front_limit = self.front_limit
        owned = self._owned()
        s.ground = [r for r in self.ground if id(r) in keep or id(r) not in owned]
        s.blocks = [(m, r) for m, r in self.blocks if id(r) in keep]
        s.pads = [r for r in self.pads if id(r) in keep]
        s.targets = [r for r in self.targets if id(r) in keep]
        for k in queue:
            s.monkey(k)
        return s

    def _owned(self):
        return {id(r) for lock in self.locks for r in lock.records}

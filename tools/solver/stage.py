"""What the solver knows of a stage: where the launcher and its rest point are, the wind band
of its number, and the shapes a throw can meet (ground and pads from the stage file, blocks and
targets where the game last reported them)."""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "assets", "Resources", "Data")
TUNING = os.path.join(DATA, "tuning.json")
# The band's rest point above the launcher's foot (the tree's tip, where a loaded monkey sits).
REST_ABOVE_TREE = 2.5

# The wind by stage number: (last stage, angle from, angle to, strength low, strength high).
WIND_BANDS = ((10, 15, 30, 40, 50), (30, 15, 35, 40, 60), (60, 20, 35, 50, 60), (100, 20, 40, 50, 70),
              (150, 20, 40, 60, 70), (200, 20, 40, 60, 80), (250, 25, 45, 70, 80), (300, 25, 45, 70, 90),
              (400, 25, 45, 80, 90), (10 ** 9, 25, 45, 80, 100))
# A launcher this near the middle of the field gets only a breeze.
MIDDLE = 0.5
BREEZE = (10, 30)

MATERIAL_OF_TAG = {"IceObject": "ice", "WoodObject": "wood", "StoneObject": "stone", "IronObject": "iron"}
WEAK = {"IceObject", "WoodObject"}


def load_tuning():
    with open(TUNING) as f:
        return json.load(f)


def stage_path(number, stage_file=None):
    return stage_file or os.path.join(DATA, f"map{number:04d}.json")


class Shape:
    """A convex outline (world points, counter-clockwise or not) or a circle, with its tag."""

    def __init__(self, tag, points=None, centre=None, radius=0.0, name=""):
        self.tag = tag
        self.name = name
        self.points = points
        self.centre = centre
        self.radius = radius
        if points:
            xs = [p[0] for p in points]
            ys = [p[1] for p in points]
            self.box = (min(xs), min(ys), max(xs), max(ys))
            self.centre = ((self.box[0] + self.box[2]) / 2, (self.box[1] + self.box[3]) / 2)
        else:
            cx, cy = centre
            self.box = (cx - radius, cy - radius, cx + radius, cy + radius)

    def distance(self, x, y):
        """Distance from the point to the shape (0 inside)."""
        if not self.points:
            return max(0.0, math.hypot(x - self.centre[0], y - self.centre[1]) - self.radius)
        pts = self.points
        inside = True
        best = float("inf")
        n = len(pts)
        sign = 0
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            cross = ex * (y - ay) - ey * (x - ax)
            s = 1 if cross > 0 else -1 if cross < 0 else 0
            if s:
                if sign and s != sign:
                    inside = False
                sign = sign or s
            ll = ex * ex + ey * ey
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / ll))
            best = min(best, math.hypot(x - (ax + t * ex), y - (ay + t * ey)))
        return 0.0 if inside else best


def _outline(collider, pos, angle_deg, scale=(1.0, 1.0)):
    sx, sy = scale
    if "box" in collider:
        w, h = collider["box"]
        local = [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)]
    elif "polygon" in collider:
        local = [tuple(p) for p in collider["polygon"]]
    elif "quarter" in collider:
        r = collider["quarter"]
        local = [(-r / 2, -r / 2)] + [(-r / 2 + r * math.cos(i / 8 * math.pi / 2), -r / 2 + r * math.sin(i / 8 * math.pi / 2))
                                      for i in range(9)]
    else:
        return None
    a = math.radians(angle_deg)
    c, s = math.cos(a), math.sin(a)
    return [(pos[0] + c * x * sx - s * y * sy, pos[1] + s * x * sx + c * y * sy) for x, y in local]


def _shape(tag, collider, pos, angle, scale=(1.0, 1.0), name=""):
    if "circle" in collider:
        return Shape(tag, centre=pos, radius=collider["circle"] * max(scale), name=name)
    return Shape(tag, points=_outline(collider, pos, angle, scale), name=name)


class Stage:
    def __init__(self, number, stage_file=None, tuning=None):
        self.number = number
        self.path = stage_path(number, stage_file)
        self.tuning = tuning or load_tuning()
        with open(self.path) as f:
            self.records = json.load(f)
        tree = next((r for r in self.records if r["objectTag"] == "ShootingTree"), None)
        self.tree = (float(tree["posX"]), float(tree["posY"])) if tree else (-7.0, -3.8)
        self.rest = (self.tree[0], self.tree[1] + REST_ABOVE_TREE)
        self.monkeys = self._queue()
        self.target_count = sum(1 for r in self.records if r["objectTag"] == "TargetObject")
        self.static_shapes = self._static_shapes()
        self.art = {s["art"]: s for s in self.tuning["blockShapes"]}
        scene = self.tuning["scene"]
        self.gravity = scene["GravitySetting"]
        self.wind_min, self.wind_max = scene["WindMinSetting"], scene["WindMaxSetting"]
        self.species = {m["type"]: m for m in self.tuning["monkeys"]}
        self.speed_setting = scene["SpeedSetting"]
        self.max_pull = scene["ShootingMaxDistanceSetting"]

    def target_places(self):
        """Where the stage file puts its targets."""
        return [(float(r["posX"]), float(r["posY"])) for r in self.records if r["objectTag"] == "TargetObject"]

    def _queue(self):
        """Monkey types in queue order (nearest to the launcher first, the later of equals)."""
        names = [m["type"] for m in self.tuning["monkeys"]]
        ms = [r for r in self.records if r["objectTag"] == "Monkey"]
        d = [math.hypot(float(r["posX"]) - self.tree[0], float(r["posY"]) - self.tree[1]) for r in ms]
        order = list(range(len(ms)))
        for i in range(len(order)):
            best = i
            for j in range(i, len(order)):
                if d[order[j]] <= d[order[best]]:
                    best = j
            order[i], order[best] = order[best], order[i]
        return [names[ms[k]["objectType"]] for k in order]

    def _static_shapes(self):
        out = []
        ground = self.tuning["ground"]
        floor = self.tuning["mainFloor"]
        for r in self.records:
            tag = r["objectTag"]
            pos = (float(r["posX"]), float(r["posY"]))
            angle = float(r["dir"])
            if tag == "GroundObject":
                t = r["objectType"]
                spec = floor if t == floor["index"] else ground[t] if t < len(ground) else None
                if spec:
                    out.append(_shape("GroundObject", spec["collider"], pos, angle,
                                      (float(r["sizeX"]), float(r["sizeY"]))))
            elif tag == "ReflectionObject":
                a = math.radians(angle)
                for i in range(max(1, r["objectType"])):
                    p = (pos[0] + math.cos(a) * i, pos[1] + math.sin(a) * i)
                    out.append(_shape("ReflectionObject", {"box": [1.0, 1.0]}, p, angle))
        return out

    def shapes(self, bodies):
        """Every shape a throw can meet, with blocks and targets where `bodies` (a report's
        bodies) puts them."""
        out = list(self.static_shapes)
        for b in bodies or []:
            tag = b["tag"]
            if tag in MATERIAL_OF_TAG:
                art = b["name"].split("_", 1)[-1]
                spec = self.art.get(art)
                if spec:
                    out.append(_shape(tag, spec["collider"], (b["x"], b["y"]), b["angle"], name=b["name"]))
            elif tag == "TargetObject":
                out.append(Shape(tag, centre=(b["x"], b["y"]), radius=0.35, name=b["name"]))
        return out

    def launch_speed(self, species):
        return self.species[species]["speed"] * self.speed_setting

    def radius(self, species):
        return self.species[species]["radius"]

    def mass(self, species):
        return self.species[species]["mass"]

    def wind_band(self):
        for last, a0, a1, low, high in WIND_BANDS:
            if self.number <= last:
                break
        if abs(self.tree[0]) < MIDDLE:
            low, high = BREEZE
        return a0, a1, low, high

    def wind_corners(self):
        """The eight corners of the stage's wind: bottom and top angle, low and high strength,
        blowing upward (positive angle) and downward (negative)."""
        a0, a1, low, high = self.wind_band()
        up = [[a, p] for a in (a0, a1) for p in (low, high)]
        return up + [[-a, p] for a, p in up]

    def wind_force(self, wind):
        """The force the wind [angle, power] pushes a flying monkey with, each physics step."""
        if not wind:
            return (0.0, 0.0)
        angle, power = wind
        k = self.wind_min + (self.wind_max - self.wind_min) * power
        a = math.radians(abs(angle))
        return (math.cos(a) * k, (1 if angle >= 0 else -1) * math.sin(a) * k)

"""The path of a throw, worked out as the game moves a monkey: the launcher's pull limit and
launch speed (speed grows with the square of the pull), then fixed 0.02 s physics steps of
gravity and wind (Box2D's order: velocity first, then position), the collider switched off
for the first 0.1 s of flight. Game time is what script waits count, so the time scale of play
does not enter here.

A skill changes the path from the moment of its tap: the macaque flies 2.5 times as fast at
half gravity, the gorilla plunges straight down at twice its speed, the proboscis monkey dives
along its fixed angle, the gibbon drops a rock, the guenon splits into three. Where each path
first meets a shape is what the solver aims with."""
import math

DT = 0.02
COLLIDER_DELAY = 0.1
# A tap acts on the frame after its wait ends, about one frame of play (1/60 s at 0.87) later.
TAP_LAG = 0.0145
MAX_FLIGHT = 4.0
FIELD = (-14.0, -9.0, 16.0, 14.0)  # what flies out of this box meets nothing more
CELL = 0.5


def pull_limit(max_pull, angle_deg):
    """How far the band pulls in the direction angle_deg (pulling straight down, a fifth)."""
    a = angle_deg % 360
    if 240 < a < 300:
        return max_pull * (1 - 0.8 * (30 - abs(a - 270)) / 30)
    return max_pull


def launch(stage, species, pull):
    """Where the monkey leaves the band and its velocity, for a pull (dx, dy) from the rest point."""
    dx, dy = pull
    d = math.hypot(dx, dy)
    if d == 0:
        return stage.rest, (0.0, 0.0)
    c = pull_limit(stage.max_pull, math.degrees(math.atan2(dy, dx)))
    if d > c:
        dx, dy, d = dx / d * c, dy / d * c, c
    p0 = (stage.rest[0] + dx, stage.rest[1] + dy)
    k = d * stage.launch_speed(species)
    return p0, (-dx * k, -dy * k)


class World:
    """The shapes a flight can meet, bucketed on a grid for quick looks."""

    def __init__(self, shapes):
        self.shapes = shapes
        self.grid = {}
        for i, s in enumerate(shapes):
            x0, y0, x1, y1 = s.box
            for cx in range(int(math.floor(x0 / CELL)) - 1, int(math.floor(x1 / CELL)) + 2):
                for cy in range(int(math.floor(y0 / CELL)) - 1, int(math.floor(y1 / CELL)) + 2):
                    self.grid.setdefault((cx, cy), []).append(i)

    def hit(self, x, y, r):
        """The shape a circle of radius r at (x, y) touches, if any (r up to a cell)."""
        cell = self.grid.get((int(math.floor(x / CELL)), int(math.floor(y / CELL))))
        if not cell:
            return None
        best, bd = None, r
        for i in cell:
            d = self.shapes[i].distance(x, y)
            if d <= bd:
                best, bd = self.shapes[i], d
        return best


class Impact:
    def __init__(self, t, point, velocity, shape):
        self.t = t  # seconds of flight
        self.point = point
        self.velocity = velocity
        self.shape = shape  # None: it left the field

    @property
    def speed(self):
        return math.hypot(*self.velocity)


def fly(world, p, v, accel, r, t0=0.0, until=MAX_FLIGHT, stop_at=None):
    """Steps a body from p, v at flight time t0; returns (Impact, path) with the path's points
    every step as (t, x, y, vx, vy). stop_at: a flight time to stop at without impact."""
    x, y = p
    vx, vy = v
    ax, ay = accel
    t = t0
    path = [(t, x, y, vx, vy)]
    while t < until:
        if stop_at is not None and t + DT > stop_at + 1e-9:
            return None, path
        vx += ax * DT
        vy += ay * DT
        x += vx * DT
        y += vy * DT
        t += DT
        path.append((t, x, y, vx, vy))
        if not (FIELD[0] < x < FIELD[2] and FIELD[1] < y < FIELD[3]):
            return Impact(t, (x, y), (vx, vy), None), path
        if t >= COLLIDER_DELAY:
            s = world.hit(x, y, r)
            if s is not None:
                return Impact(t, (x, y), (vx, vy), s), path
    return Impact(t, (x, y), (vx, vy), None), path


class Flight:
    """One throw of one species on one stage, in a given wind."""

    def __init__(self, stage, world, species, wind=None):
        self.stage = stage
        self.world = world
        self.species = species
        self.spec = stage.species[species]
        self.r = self.spec["radius"]
        m = self.spec["mass"]
        wx, wy = stage.wind_force(wind)
        # The wind's force is added each physics step as its value times the step.
        self.accel = (wx * DT / m, stage.gravity + wy * DT / m)
        self.wind = (wx * DT / m, wy * DT / m)

    def plain(self, pull):
        p0, v0 = launch(self.stage, self.species, pull)
        return fly(self.world, p0, v0, self.accel, self.r)

    def impacts(self, pull, tap=None):
        """Where the throw's bodies first meet something: the monkey, and after a tap whatever
        the skill sends (split-off monkeys, the rock, the dive). Also the monkey's path up to
        its first impact."""
        p0, v0 = launch(self.stage, self.species, pull)
        if tap is None:
            imp, path = fly(self.world, p0, v0, self.accel, self.r)
            return [imp], path
        when = tap + TAP_LAG
        imp, path = fly(self.world, p0, v0, self.accel, self.r, stop_at=when)
        if imp is not None:  # it landed before the tap: the skill does nothing much
            return [imp], path
        t, x, y, vx, vy = path[-1]
        return self.skill((x, y), (vx, vy), t), path

    def skill(self, p, v, t):
        s = self.species
        g = self.stage.gravity
        speed = math.hypot(*v)
        if s == "Macaca":
            k = 2.5
            return [fly(self.world, p, (v[0] * k, v[1] * k), (self.wind[0], 0.5 * g + self.wind[1]), self.r, t)[0]]
        if s == "Gorilla":
            return [fly(self.world, p, (0.0, -2 * speed), self.accel, self.r, t)[0]]
        if s == "Nasalis":
            a = self.spec["skill"]["angle"]
            a = a if v[0] >= 0 else -180 - a
            dv = self.stage.launch_speed(s) * 1.5
            d = (math.cos(math.radians(a)) * dv, math.sin(math.radians(a)) * dv)
            return [fly(self.world, p, d, self.accel, self.r, t)[0]]
        if s == "Cercopithecus":
            out = [fly(self.world, p, v, self.accel, self.r, t)[0]]
            a = math.radians(self.spec["skill"]["angle"])
            sub = self.spec["skill"]["sub"]["radius"]
            for sign in (1, -1):
                c, si = math.cos(sign * a), math.sin(sign * a)
                out.append(fly(self.world, p, (v[0] * c - v[1] * si, v[0] * si + v[1] * c), (0.0, g), sub, t)[0])
            return out
        if s == "Hylobatidae":
            rock = self.spec["skill"]["rock"]
            drop = self.spec["skill"]["rockGravitySpeed"] * self.stage.speed_setting
            at = (p[0] + rock["at"][0], p[1] + rock["at"][1])
            return [fly(self.world, p, v, self.accel, self.r, t)[0],
                    fly(self.world, at, (0.0, -drop), (0.0, g), rock["radius"], t + 0.1)[0]]
        # Papio, Lemur: the monkey flies on; the skill acts around it.
        return [fly(self.world, p, v, self.accel, self.r, t)[0]]

"""Shared helpers for the Canopy Sling art generators.

All pictures are plain SVG 1.1 restricted to what a small rasteriser handles:
paths, basic shapes, groups, transforms and linear/radial gradients.
Scale: 128 px per world unit.
"""
import math
import os
import random

PX = 128.0
# Button colours: light, middle, dark and outline.
BTN_COLORS = {
    'green': ('#a8f060', '#52b830', '#2e7a18', '#173f0a'),
    'orange': ('#ffd070', '#ff9a26', '#d0600e', '#5a2404'),
    'red': ('#ff9a8a', '#ee4030', '#a81e14', '#4a0806'),
    'blue': ('#9ae0ff', '#34a8f0', '#1668b8', '#0a2a52'),
    'grey': ('#d8dadc', '#a0a4a8', '#70747a', '#34383c'),
    'purple': ('#e0b0ff', '#a860e8', '#6a2ab0', '#2a0a4a'),
    'teal': ('#9af0e0', '#2ec0a8', '#168070', '#06382e'),
    'wood': ('#f0c080', '#c8843e', '#8a5220', '#3a1c08'),
}

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'Resources'))


def f(v):
    """Compact number formatting."""
    s = f"{v:.1f}"
    if s.endswith('.0'):
        s = s[:-2]
    if s == '-0':
        s = '0'
    return s


def pts(points):
    return ' '.join(f"{f(x)},{f(y)}" for x, y in points)


def poly_d(points, close=True):
    d = 'M' + ' L'.join(f"{f(x)},{f(y)}" for x, y in points)
    return d + ('Z' if close else '')


class Doc:
    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.defs = []
        self.body = []
        self.n = 0

    def _id(self):
        self.n += 1
        return f"g{self.n}"

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        gid = self._id()
        units = 'userSpaceOnUse' if user else 'objectBoundingBox'
        c = _coord(user)
        s = ''.join(_stop(st) for st in stops)
        self.defs.append(
            f'<linearGradient id="{gid}" gradientUnits="{units}" x1="{c(x1)}" y1="{c(y1)}" x2="{c(x2)}" y2="{c(y2)}">{s}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id()
        units = 'userSpaceOnUse' if user else 'objectBoundingBox'
        c = _coord(user)
        s = ''.join(_stop(st) for st in stops)
        fxy = ''
        if fx is not None:
            fxy = f' fx="{c(fx)}" fy="{c(fy)}"'
        self.defs.append(
            f'<radialGradient id="{gid}" gradientUnits="{units}" cx="{c(cx)}" cy="{c(cy)}" r="{c(r)}"{fxy}>{s}</radialGradient>')
        return f"url(#{gid})"

    def add(self, s):
        self.body.append(s)

    def text(self):
        w, h = f(self.w), f(self.h)
        out = ['<?xml version="1.0" encoding="UTF-8"?>\n',
               f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n']
        if self.defs:
            out.append('<defs>\n' + '\n'.join(self.defs) + '\n</defs>\n')
        out.append('\n'.join(self.body))
        out.append('\n</svg>\n')
        return ''.join(out)

    def save(self, rel):
        path = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as fh:
            fh.write(self.text())
        return path


def _coord(user):
    """Gradient coordinates: pixels in user space, else fractions of the shape's box written as
    percentages (the game's SVG rasteriser reads a bare 0..1 there as pixels, which collapses
    the gradient to its last colour)."""
    if user:
        return f
    return lambda v: f"{round(v * 100, 2):g}%"


def _stop(st):
    if len(st) == 2:
        o, c = st
        return f'<stop offset="{f(o) if o not in (0, 1) else int(o)}" stop-color="{c}"/>'
    o, c, a = st
    return f'<stop offset="{f(o) if o not in (0, 1) else int(o)}" stop-color="{c}" stop-opacity="{a}"/>'


def attrs(fill=None, stroke=None, sw=None, op=None, fop=None, sop=None, join='round', cap='round', extra=''):
    a = []
    a.append(f'fill="{fill if fill else "none"}"')
    if stroke:
        a.append(f'stroke="{stroke}"')
        if sw is not None:
            a.append(f'stroke-width="{f(sw) if sw >= 1 else round(sw, 2)}"')
        a.append(f'stroke-linejoin="{join}" stroke-linecap="{cap}"')
        if sop is not None:
            a.append(f'stroke-opacity="{sop}"')
    if op is not None:
        a.append(f'opacity="{op}"')
    if fop is not None:
        a.append(f'fill-opacity="{fop}"')
    if extra:
        a.append(extra)
    return ' '.join(a)


def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>'


def polygon(p, **kw):
    return f'<polygon points="{pts(p)}" {attrs(**kw)}/>'


def polyline(p, **kw):
    return f'<polyline points="{pts(p)}" {attrs(**kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, rot=0, **kw):
    t = f' transform="rotate({f(rot)} {f(cx)} {f(cy)})"' if rot else ''
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"{t} {attrs(**kw)}/>'


def rect(x, y, w, h, rx=0, **kw):
    r = f' rx="{f(rx)}"' if rx else ''
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} {attrs(**kw)}/>'


def line(x1, y1, x2, y2, **kw):
    return f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" {attrs(**kw)}/>'


# ---------------------------------------------------------------- geometry

def area(p):
    a = 0
    for i in range(len(p)):
        x1, y1 = p[i]
        x2, y2 = p[(i + 1) % len(p)]
        a += x1 * y2 - x2 * y1
    return a / 2


def centroid(p):
    a = area(p)
    cx = cy = 0
    for i in range(len(p)):
        x1, y1 = p[i]
        x2, y2 = p[(i + 1) % len(p)]
        c = x1 * y2 - x2 * y1
        cx += (x1 + x2) * c
        cy += (y1 + y2) * c
    return cx / (6 * a), cy / (6 * a)


def _side(a, b, p, sgn):
    return sgn * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]))


def clip_poly(subject, clip):
    """Sutherland-Hodgman: clip polygon by convex polygon."""
    sgn = 1 if area(clip) > 0 else -1
    out = list(subject)
    for i in range(len(clip)):
        a = clip[i]
        b = clip[(i + 1) % len(clip)]
        inp = out
        out = []
        if not inp:
            break
        for j in range(len(inp)):
            p = inp[j]
            q = inp[(j + 1) % len(inp)]
            sp = _side(a, b, p, sgn)
            sq = _side(a, b, q, sgn)
            if sp >= 0:
                out.append(p)
            if (sp >= 0) != (sq >= 0):
                t = sp / (sp - sq)
                out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
    return out


def inside(p, clip, margin=0.0):
    sgn = 1 if area(clip) > 0 else -1
    for i in range(len(clip)):
        a = clip[i]
        b = clip[(i + 1) % len(clip)]
        L = math.hypot(b[0] - a[0], b[1] - a[1]) or 1
        if _side(a, b, p, sgn) / L < margin:
            return False
    return True


def clip_seg(p, q, clip):
    """Cyrus-Beck clip of a segment by convex polygon; returns (p', q') or None."""
    sgn = 1 if area(clip) > 0 else -1
    t0, t1 = 0.0, 1.0
    dx, dy = q[0] - p[0], q[1] - p[1]
    for i in range(len(clip)):
        a = clip[i]
        b = clip[(i + 1) % len(clip)]
        # inside when side >= 0
        sp = _side(a, b, p, sgn)
        sq = _side(a, b, q, sgn)
        if sp < 0 and sq < 0:
            return None
        if sp < 0 or sq < 0:
            t = sp / (sp - sq)
            if sp < 0:
                t0 = max(t0, t)
            else:
                t1 = min(t1, t)
    if t0 >= t1:
        return None
    return ((p[0] + dx * t0, p[1] + dy * t0), (p[0] + dx * t1, p[1] + dy * t1))


def clip_polyline(points, clip):
    runs = []
    cur = []
    for i in range(len(points) - 1):
        r = clip_seg(points[i], points[i + 1], clip)
        if r is None:
            if len(cur) > 1:
                runs.append(cur)
            cur = []
            continue
        a, b = r
        if cur and math.hypot(cur[-1][0] - a[0], cur[-1][1] - a[1]) < 0.01:
            cur.append(b)
        else:
            if len(cur) > 1:
                runs.append(cur)
            cur = [a, b]
    if len(cur) > 1:
        runs.append(cur)
    return runs


def inset_poly(p, d):
    """Offset a convex polygon inward by d."""
    sgn = 1 if area(p) > 0 else -1
    n = len(p)
    lines = []
    for i in range(n):
        a = p[i]
        b = p[(i + 1) % n]
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dy) or 1
        # inward normal
        nx, ny = -dy / L * sgn, dx / L * sgn
        lines.append(((a[0] + nx * d, a[1] + ny * d), (dx, dy)))
    out = []
    for i in range(n):
        (p1, d1) = lines[i - 1]
        (p2, d2) = lines[i]
        den = d1[0] * d2[1] - d1[1] * d2[0]
        if abs(den) < 1e-9:
            out.append(p2)
            continue
        t = ((p2[0] - p1[0]) * d2[1] - (p2[1] - p1[1]) * d2[0]) / den
        out.append((p1[0] + d1[0] * t, p1[1] + d1[1] * t))
    return out


def circle_poly(cx, cy, r, n=48, a0=0.0, a1=2 * math.pi):
    if abs(a1 - a0 - 2 * math.pi) < 1e-9:
        return [(cx + r * math.cos(a0 + (a1 - a0) * i / n), cy + r * math.sin(a0 + (a1 - a0) * i / n)) for i in range(n)]
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / n), cy + r * math.sin(a0 + (a1 - a0) * i / n)) for i in range(n + 1)]


def bbox(p):
    xs = [q[0] for q in p]
    ys = [q[1] for q in p]
    return min(xs), min(ys), max(xs), max(ys)


def perimeter_points(p, step):
    """Walk around a closed polygon placing points every `step` (approx)."""
    out = []
    n = len(p)
    for i in range(n):
        a = p[i]
        b = p[(i + 1) % n]
        L = math.hypot(b[0] - a[0], b[1] - a[1])
        k = max(1, int(round(L / step)))
        for j in range(k):
            t = j / k
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def rng(name):
    return random.Random(sum((i + 1) * ord(c) for i, c in enumerate(name)))


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return '#' + ''.join(f"{int(round(lerp(a[i], b[i], t))):02x}" for i in range(3))


def smooth_closed(p):
    """Closed Catmull-Rom -> cubic bezier path through points."""
    n = len(p)
    d = f"M{f(p[0][0])},{f(p[0][1])}"
    for i in range(n):
        p0 = p[i - 1]
        p1 = p[i]
        p2 = p[(i + 1) % n]
        p3 = p[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}"
    return d + 'Z'


def smooth_open(p):
    n = len(p)
    d = f"M{f(p[0][0])},{f(p[0][1])}"
    for i in range(n - 1):
        p0 = p[max(i - 1, 0)]
        p1 = p[i]
        p2 = p[i + 1]
        p3 = p[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}"
    return d

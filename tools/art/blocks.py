"""Block pictures: 4 materials x 9 shapes, plus wood/stone damage stages."""
import math
from common import *

SHAPES = {
    'srect': (1.0, 0.25), 'mrect': (2.0, 0.25), 'lrect': (3.0, 0.25), 'xlrect': (4.0, 0.25),
    'triangle': (1.0, 1.0), 'rtriangle': (1.0, 1.0), 'square': (0.75, 0.75),
    'circle': (0.75, 0.75), 'quarter': (1.0, 1.0),
}
I = 2.0  # outline inset (half the outline stroke)
SW = 3.6


def shape_poly(s, W, H, i=I, n=56):
    if s.endswith('rect') or s == 'square':
        return [(i, i), (W - i, i), (W - i, H - i), (i, H - i)]
    if s == 'triangle':
        return [(W / 2, i), (W - i, H - i), (i, H - i)]
    if s == 'rtriangle':
        return [(i, i), (W - i, H - i), (i, H - i)]
    if s == 'circle':
        return circle_poly(W / 2, H / 2, W / 2 - i, n, -math.pi, math.pi)
    if s == 'quarter':
        arc = circle_poly(i, H - i, W - 2 * i, n // 2, 0, -math.pi / 2)
        return [(i, H - i)] + arc
    raise KeyError(s)


def shape_d(s, W, H, i=I):
    if s == 'circle':
        r = W / 2 - i
        return f"M{f(W/2-r)},{f(H/2)} A{f(r)},{f(r)} 0 1 1 {f(W/2+r)},{f(H/2)} A{f(r)},{f(r)} 0 1 1 {f(W/2-r)},{f(H/2)}Z"
    if s == 'quarter':
        r = W - 2 * i
        return f"M{f(i)},{f(H-i)} L{f(W-i)},{f(H-i)} A{f(r)},{f(r)} 0 0 0 {f(i)},{f(i)}Z"
    return poly_d(shape_poly(s, W, H, i))


def outline_el(s, W, H, stroke, sw=SW, i=I, fill=None):
    if s == 'circle':
        return circle(W / 2, H / 2, W / 2 - i, fill=fill, stroke=stroke, sw=sw)
    return path(shape_d(s, W, H, i), fill=fill, stroke=stroke, sw=sw)


def is_thin(s):
    return s.endswith('rect')


# ------------------------------------------------------------ shared marks

def diag_streaks(doc, P, bands, color='#ffffff'):
    x0, y0, x1, y1 = bbox(P)
    lo, hi = x0 + y0, x1 + y1
    for (c, w, op) in bands:
        a = lo + (hi - lo) * c
        b = a + w
        big = 4000
        strip = [(a - y0 + big, y0 - big), (b - y0 + big, y0 - big), (b - y1 - big, y1 + big), (a - y1 - big, y1 + big)]
        # strip: x + y in [a, b]
        strip = [(a + big, -big), (b + big, -big), (b - big, big), (a - big, big)]
        q = clip_poly(strip, P)
        if len(q) >= 3:
            doc.add(polygon(q, fill=color, op=op))


def crack_path(r, start, direction, length, P, jag=5.0, steps=5):
    pts_ = [start]
    x, y = start
    ang = math.atan2(direction[1], direction[0])
    seg = length / steps
    for k in range(steps):
        ang += r.uniform(-0.7, 0.7)
        nx, ny = x + math.cos(ang) * seg, y + math.sin(ang) * seg
        if not inside((nx, ny), P, 3):
            break
        x, y = nx, ny
        pts_.append((x, y))
    return pts_


def edge_point(r, P, margin=0.15):
    n = len(P)
    # pick an edge weighted by length
    lens = [math.hypot(P[(k + 1) % n][0] - P[k][0], P[(k + 1) % n][1] - P[k][1]) for k in range(n)]
    tot = sum(lens)
    t = r.uniform(0, tot)
    for k in range(n):
        if t <= lens[k]:
            a, b = P[k], P[(k + 1) % n]
            u = min(max(t / lens[k], margin), 1 - margin) if lens[k] > 20 else 0.5
            px, py = a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u
            cx, cy = centroid(P)
            return (px, py), (cx - px, cy - py)
        t -= lens[k]
    return P[0], (1, 0)


def draw_cracks(doc, r, P, count, length, dark, light, width=2.0, branches=0):
    for k in range(count):
        st, dirv = edge_point(r, P)
        L = math.hypot(*dirv) or 1
        dirv = (dirv[0] / L + r.uniform(-0.5, 0.5), dirv[1] / L + r.uniform(-0.5, 0.5))
        c = crack_path(r, st, dirv, length * r.uniform(0.7, 1.2), P)
        if len(c) < 2:
            continue
        lines = [c]
        for b in range(branches):
            j = r.randrange(1, len(c))
            ang = math.atan2(dirv[1], dirv[0]) + r.choice([-1, 1]) * r.uniform(0.6, 1.2)
            bc = crack_path(r, c[j], (math.cos(ang), math.sin(ang)), length * 0.45, P, steps=3)
            if len(bc) > 1:
                lines.append(bc)
        for ln in lines:
            doc.add(polyline([(x + 1.2, y + 1.2) for x, y in ln], stroke=light, sw=width * 0.7, op=0.7))
        for ln in lines:
            doc.add(polyline(ln, stroke=dark, sw=width))
        # wedge at the crack mouth
        if len(c) >= 2:
            (x0, y0), (x1, y1) = c[0], c[1]
            dx, dy = x1 - x0, y1 - y0
            L = math.hypot(dx, dy) or 1
            nx, ny = -dy / L, dx / L
            w = width * 1.4
            wedge = [(x0 + nx * w, y0 + ny * w), (x1, y1), (x0 - nx * w, y0 - ny * w)]
            doc.add(polygon(wedge, fill=dark))


# ------------------------------------------------------------ materials

def ice(doc, s, W, H, r, damage):
    P = shape_poly(s, W, H)
    base = doc.lin([(0, '#f2fdff'), (0.45, '#b4ecfa'), (1, '#6ccbe9')], 0, 0, 0.35, 1)
    doc.add(path(shape_d(s, W, H), fill=base, fop=0.86))
    # facets: fan from an off-centre point
    cx, cy = centroid(P)
    cx += (W * 0.12) * r.uniform(-1, 1)
    cy += (H * 0.12) * r.uniform(-1, 1)
    ring = perimeter_points(P, max(W, H) / (3.0 if not is_thin(s) else 5.0))
    if s in ('circle', 'quarter'):
        ring = ring[::max(1, len(ring) // 7)]
    tones = [('#ffffff', 0.22), ('#5fbfe0', 0.18), ('#ffffff', 0.10), ('#8fd9f0', 0.22)]
    for k in range(len(ring)):
        a, b = ring[k], ring[(k + 1) % len(ring)]
        c, op = tones[k % len(tones)]
        doc.add(polygon([(cx, cy), a, b], fill=c, op=op))
    for k in range(0, len(ring), 2):
        doc.add(line(cx, cy, ring[k][0], ring[k][1], stroke='#ffffff', sw=1, op=0.35))
    # glossy streaks
    diag_streaks(doc, inset_poly(P, 3), [(0.16, max(W, H) * 0.10, 0.55), (0.30, max(W, H) * 0.035, 0.7), (0.62, max(W, H) * 0.05, 0.3)])
    # sparkle
    sx, sy = P[0] if s not in ('triangle',) else (W / 2, H * 0.3)
    if s.endswith('rect') or s == 'square' or s == 'rtriangle':
        sx, sy = min(W * 0.18, 22) + 4, min(H * 0.3, 14)
    elif s == 'circle':
        sx, sy = W * 0.3, H * 0.28
    elif s == 'quarter':
        sx, sy = W * 0.2, H * 0.45
    elif s == 'triangle':
        sx, sy = W * 0.47, H * 0.35
    k = 5 if is_thin(s) else 7
    doc.add(path(f"M{f(sx)},{f(sy-k)} Q{f(sx)},{f(sy)} {f(sx+k)},{f(sy)} Q{f(sx)},{f(sy)} {f(sx)},{f(sy+k)} Q{f(sx)},{f(sy)} {f(sx-k)},{f(sy)} Q{f(sx)},{f(sy)} {f(sx)},{f(sy-k)}Z", fill='#ffffff', op=0.9))
    # bright inner rim + dark blue outer rim
    inner = inset_poly(P, 2.6) if s != 'circle' else None
    if s == 'circle':
        doc.add(circle(W / 2, H / 2, W / 2 - I - 2.6, stroke='#ffffff', sw=1.4, op=0.85))
    else:
        doc.add(polygon(inner, stroke='#ffffff', sw=1.4, op=0.85))
    doc.add(outline_el(s, W, H, '#2f7fb3', sw=3.2))


WOOD_OUT = '#4a2810'


def wood(doc, s, W, H, r, damage):
    P = shape_poly(s, W, H)
    base = doc.lin([(0, '#e7a562'), (0.5, '#c47a3a'), (1, '#8f5224')], 0, 0, 0.2, 1)
    doc.add(path(shape_d(s, W, H), fill=base))
    ph = 32.0 if not is_thin(s) else H
    nrows = max(1, int(round(H / ph)))
    ph = H / nrows
    inner = inset_poly(P, 1.5)
    for row in range(nrows):
        y0, y1 = row * ph, (row + 1) * ph
        strip = [(-10, y0), (W + 10, y0), (W + 10, y1), (-10, y1)]
        q = clip_poly(strip, inner)
        if len(q) < 3:
            continue
        tone = ['#ffffff', '#000000', '#ffd9a8', '#000000'][row % 4]
        top = [0.08, 0.06, 0.10, 0.10][row % 4]
        doc.add(polygon(q, fill=tone, op=top))
        qb = bbox(q)
        # plank top highlight
        seg = clip_seg((-10, y0 + 2.5), (W + 10, y0 + 2.5), inner)
        if seg:
            doc.add(line(seg[0][0], seg[0][1], seg[1][0], seg[1][1], stroke='#ffe2b8', sw=1.6, op=0.55))
        # grain
        ng = 3 if ph >= 28 else 2
        for g in range(ng):
            gy = y0 + ph * (g + 1) / (ng + 1) + r.uniform(-2, 2)
            ph0 = r.uniform(0, 6.28)
            fr = r.uniform(0.02, 0.05)
            amp = r.uniform(0.8, 1.8)
            line_pts = []
            x = qb[0] - 2
            while x <= qb[2] + 6:
                line_pts.append((x, gy + amp * math.sin(x * fr + ph0)))
                x += 8
            for run in clip_polyline(line_pts, inset_poly(q, 1) if len(q) >= 3 else q):
                doc.add(polyline(run, stroke='#5e3112', sw=1.2, op=0.75))
        # knots
        width = qb[2] - qb[0]
        nk = 1 if (width > 60 and r.random() < 0.45) or (is_thin(s) and width > 60) else 0
        if width > 300:
            nk = 2
        for kk in range(nk):
            for _ in range(12):
                kx = r.uniform(qb[0] + 14, qb[2] - 14)
                ky = (y0 + y1) / 2 + r.uniform(-ph * 0.1, ph * 0.1)
                if inside((kx, ky), q, 7):
                    rx, ry = min(6.0, ph * 0.2) * 1.5, min(6.0, ph * 0.2)
                    doc.add(ellipse(kx, ky, rx + 2.5, ry + 1.6, fill='none', stroke='#7a4219', sw=1, op=0.6))
                    doc.add(ellipse(kx, ky, rx, ry, fill='#8a4c1f', stroke='#5a2e10', sw=1.2))
                    doc.add(ellipse(kx - 0.8, ky - 0.6, rx * 0.45, ry * 0.4, fill='#5a2e10'))
                    break
        # seam below plank
        if row < nrows - 1:
            seg = clip_seg((-10, y1), (W + 10, y1), inner)
            if seg:
                doc.add(line(seg[0][0], seg[0][1], seg[1][0], seg[1][1], stroke='#5a3112', sw=2.2))
        # nails at plank ends
        my = (y0 + y1) / 2
        seg = clip_seg((-10, my), (W + 10, my), inset_poly(P, 7))
        if seg and seg[1][0] - seg[0][0] > 18:
            for nx in (seg[0][0], seg[1][0]):
                doc.add(circle(nx + 0.6, my + 0.8, 2.6, fill='#3a1e0a', op=0.5))
                doc.add(circle(nx, my, 2.4, fill='#9aa3ab', stroke='#3b3f44', sw=1))
                doc.add(circle(nx - 0.7, my - 0.7, 0.8, fill='#ffffff'))
    if damage:
        dark = '#3a1d08'
        n = 2 if is_thin(s) else 3
        L = H * 0.9 if is_thin(s) else W * 0.45
        if is_thin(s):
            # cracks across the plank plus a long split along the grain
            for k in range(n + int(W / 200)):
                x = W * (k + 1) / (n + int(W / 200) + 1) + r.uniform(-10, 10)
                c = [(x, I)]
                y = I
                while y < H - 6:
                    y += r.uniform(4, 7)
                    c.append((x + r.uniform(-4, 4), min(y, H - 4)))
                doc.add(polyline([(a + 1.2, b + 1) for a, b in c], stroke='#f3c48c', sw=1.4, op=0.7))
                doc.add(polyline(c, stroke=dark, sw=2))
                doc.add(polygon([(x - 3.5, I), (x + 3.5, I), (c[1][0], c[1][1] + 2)], fill=dark))
            sx = W * r.uniform(0.2, 0.5)
            split = [(sx + t * W * 0.35, H * 0.55 + r.uniform(-2.5, 2.5)) for t in [0, 0.2, 0.4, 0.6, 0.8, 1]]
            doc.add(polyline(split, stroke=dark, sw=1.6))
        else:
            draw_cracks(doc, r, P, n, L, dark, '#f3c48c', 2.2, branches=1)
        # splinters: pale slivers poking from the edges
        for k in range(3 if not is_thin(s) else 2 + int(W / 200)):
            (px, py), dv = edge_point(r, inset_poly(P, 1.5), 0.2)
            Ld = math.hypot(*dv) or 1
            ux, uy = dv[0] / Ld, dv[1] / Ld
            ln = r.uniform(7, 12) if not is_thin(s) else 8
            tip = (px + ux * ln, py + uy * ln)
            nx, ny = -uy * 2.8, ux * 2.8
            doc.add(polygon([(px + nx, py + ny), tip, (px - nx, py - ny)], fill=dark))
            doc.add(polygon([(px + nx * 0.4 + ux * 2, py + ny * 0.4 + uy * 2), (tip[0] - ux * 3, tip[1] - uy * 3), (px + ux * 2, py + uy * 2)], fill='#f6d3a4'))
    doc.add(outline_el(s, W, H, WOOD_OUT))


STONE_OUT = '#33363b'


def wobble_poly(P, r, step=9.0, amp=1.6, keep=True):
    out = []
    n = len(P)
    for k in range(n):
        a, b = P[k], P[(k + 1) % n]
        L = math.hypot(b[0] - a[0], b[1] - a[1])
        m = max(1, int(L / step))
        for j in range(m):
            t = j / m
            out.append([a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, j == 0])
    cx, cy = centroid(P)
    res = []
    for x, y, corner in out:
        if corner and keep:
            res.append((x, y))
            continue
        dx, dy = cx - x, cy - y
        L = math.hypot(dx, dy) or 1
        d = r.uniform(0, amp)
        res.append((x + dx / L * d, y + dy / L * d))
    return res


def chip(P, idx, size, r):
    """Cut a jagged chip at vertex idx. Returns (notched polygon, convex chord-cut polygon)."""
    n = len(P)
    v = P[idx]
    p = P[idx - 1]
    q = P[(idx + 1) % n]

    def toward(a, b, d):
        L = math.hypot(b[0] - a[0], b[1] - a[1]) or 1
        d = min(d, L * 0.4)
        return (a[0] + (b[0] - a[0]) / L * d, a[1] + (b[1] - a[1]) / L * d)
    a1 = toward(v, p, size * r.uniform(0.8, 1.2))
    a2 = toward(v, q, size * r.uniform(0.8, 1.2))
    mx, my = (a1[0] + a2[0]) / 2, (a1[1] + a2[1]) / 2
    j1 = (lerp(a1[0], a2[0], 0.35) * 0.7 + v[0] * 0.3, lerp(a1[1], a2[1], 0.35) * 0.7 + v[1] * 0.3)
    j2 = (lerp(a1[0], a2[0], 0.7) * 0.8 + v[0] * 0.2, lerp(a1[1], a2[1], 0.7) * 0.8 + v[1] * 0.2)
    notched = P[:idx] + [a1, j1, j2, a2] + P[idx + 1:]
    cut = P[:idx] + [a1, a2] + P[idx + 1:]
    return notched, cut, (a1, j1, j2, a2, v)


def stone(doc, s, W, H, r, damage):
    P0 = shape_poly(s, W, H, n=40)
    clipP = P0
    outlineP = P0
    chips = []
    if damage >= 2:
        # chip up to 2 corners
        if s == 'circle' or s == 'quarter':
            idxs = [len(P0) // 4, len(P0) * 3 // 4] if s == 'circle' else [0, len(P0) - 1]
        else:
            idxs = [0, 2] if len(P0) == 4 else [0, 1]
        size = 10 if is_thin(s) else 21
        outlineP, clipP = P0, P0
        for idx in sorted(idxs, reverse=True):
            # chip on the convex version, keep indices valid by working from the end
            outlineP_new, clipP_new, info = chip(clipP, idx, size, r)
            # notched must also carry previous notches: rebuild from clip variants
            chips.append(info)
            clipP = clipP_new
        # build notched outline from chord-cut polygon by inserting the jag points
        outlineP = []
        chord_pairs = {(round(c[0][0], 3), round(c[0][1], 3)): c for c in chips}
        for pt in clipP:
            key = (round(pt[0], 3), round(pt[1], 3))
            outlineP.append(pt)
            if key in chord_pairs:
                c = chord_pairs[key]
                outlineP.extend([c[1], c[2]])
    WP = wobble_poly(outlineP, r, keep=s not in ('circle', 'quarter'))
    d = poly_d(WP)
    base = doc.lin([(0, '#c9ccd1'), (0.5, '#9a9ea5'), (1, '#6d7178')], 0, 0, 0.25, 1)
    doc.add(path(d, fill=base))
    inner = inset_poly(clipP, 2)
    # mortar seams forming irregular blocks
    seams = []
    if is_thin(s):
        xs = []
        x = r.uniform(40, 70)
        while x < W - 30:
            xs.append(x)
            x += r.uniform(55, 95)
        for x in xs:
            seams.append([(x + r.uniform(-3, 3), -2), (x + r.uniform(-4, 4), H * 0.5), (x + r.uniform(-3, 3), H + 2)])
    else:
        rowh = H / (4 if H >= 120 else 3)
        y = rowh
        rowi = 0
        while y < H - 6:
            seams.append([(x, y + r.uniform(-2.5, 2.5)) for x in range(-4, int(W) + 12, 14)])
            y += rowh
        yb = 0
        for rowi in range(int(round(H / rowh))):
            ya, yb2 = rowi * rowh, (rowi + 1) * rowh
            off = r.uniform(0.2, 0.5) * W / 2
            x = off
            while x < W - 8:
                seams.append([(x + r.uniform(-2, 2), ya), (x + r.uniform(-3, 3), (ya + yb2) / 2), (x + r.uniform(-2, 2), yb2)])
                x += W / 2 * r.uniform(0.8, 1.1)
    for sm in seams:
        for run in clip_polyline(sm, inner):
            doc.add(polyline([(a + 1.2, b + 1.2) for a, b in run], stroke='#e6e8ea', sw=1.3, op=0.55))
            doc.add(polyline(run, stroke='#4e5257', sw=2.2))
    # grit dots
    x0, y0, x1, y1 = bbox(P0)
    nsp = int((x1 - x0) * (y1 - y0) / 260)
    for k in range(nsp):
        px, py = r.uniform(x0, x1), r.uniform(y0, y1)
        if inside((px, py), clipP, 4):
            c = r.choice(['#5b5f66', '#5b5f66', '#e2e4e7', '#7d8189'])
            doc.add(circle(px, py, r.uniform(0.7, 1.6), fill=c, op=0.75))
    # top-left chisel highlight
    hl = inset_poly(clipP, 3.5)
    if s == 'circle':
        arc = [(W / 2 + (W / 2 - 9) * math.cos(a / 20), H / 2 + (H / 2 - 9) * math.sin(a / 20)) for a in range(-57, -6)]
        doc.add(polyline(arc, stroke='#f4f5f6', sw=2, op=0.55))
    else:
        for k in range(len(hl)):
            a, b = hl[k], hl[(k + 1) % len(hl)]
            nx, ny = (b[1] - a[1]), -(b[0] - a[0])
            # edges facing up/left (light side)
            if area(hl) > 0:
                nx, ny = -nx, -ny
            if nx + ny < -0.1 * math.hypot(nx, ny):
                doc.add(line(a[0], a[1], b[0], b[1], stroke='#f4f5f6', sw=2, op=0.5))
    if damage:
        n = (2 if damage == 1 else 4) if is_thin(s) else (2 if damage == 1 else 5)
        L = H * 1.2 if is_thin(s) else W * (0.4 if damage == 1 else 0.55)
        if is_thin(s):
            for k in range(n + int(W / 180) * damage):
                x = r.uniform(W * 0.08, W * 0.92)
                c = [(x, I)]
                y = I
                while y < H - 5:
                    y += r.uniform(5, 9)
                    c.append((x + r.uniform(-6, 6), min(y, H - 3)))
                doc.add(polyline([(a + 1, b + 1) for a, b in c], stroke='#eef0f2', sw=1.2, op=0.6))
                doc.add(polyline(c, stroke='#2b2e33', sw=1.8 if damage == 1 else 2.3))
        else:
            draw_cracks(doc, r, inset_poly(clipP, 1), n, L, '#2b2e33', '#eef0f2', 1.8 if damage == 1 else 2.3, branches=damage)
        cxp, cyp = centroid(P0)
        for (a1, j1, j2, a2, v) in chips:
            mx, my = (a1[0] + a2[0]) / 2, (a1[1] + a2[1]) / 2
            dx, dy = cxp - mx, cyp - my
            L = math.hypot(dx, dy) or 1
            k = 4 if is_thin(s) else 7
            m_in = (mx + dx / L * k, my + dy / L * k)
            doc.add(polygon([a1, j1, j2, a2, m_in], fill='#4f535a', op=0.85))
            doc.add(polyline([a1, m_in, a2], stroke='#2b2e33', sw=1.4))
            doc.add(polyline([j1, m_in], stroke='#d6d9dc', sw=1, op=0.6))
    doc.add(path(d, stroke=STONE_OUT, sw=3.4))


IRON_OUT = '#1b2027'


def iron(doc, s, W, H, r, damage):
    P = shape_poly(s, W, H)
    bevel = doc.lin([(0, '#e4eaf0'), (0.45, '#8e99a5'), (1, '#2b323a')], 0, 0, 1, 1)
    doc.add(path(shape_d(s, W, H), fill=bevel))
    b = 4.0 if is_thin(s) else 6.0
    brushed = doc.lin([(0, '#9aa5b1'), (0.25, '#6f7a86'), (0.5, '#8d98a4'), (0.75, '#5b6571'), (1, '#747f8b')], 0, 0, 0.15, 1)
    if s == 'circle':
        inner = circle_poly(W / 2, H / 2, W / 2 - I - b, 48)
        doc.add(circle(W / 2, H / 2, W / 2 - I - b, fill=brushed, stroke='#2e353d', sw=1))
    else:
        inner = inset_poly(P, b)
        doc.add(polygon(inner, fill=brushed, stroke='#2e353d', sw=1))
    # brushed lines
    x0, y0, x1, y1 = bbox(inner)
    y = y0 + 2
    k = 0
    while y < y1:
        seg = clip_seg((x0 - 5, y), (x1 + 5, y), inner)
        if seg:
            c = '#ffffff' if k % 2 == 0 else '#1e242b'
            xa, xb = seg[0][0], seg[1][0]
            xa2 = xa + (xb - xa) * r.uniform(0, 0.3)
            xb2 = xb - (xb - xa) * r.uniform(0, 0.3)
            doc.add(line(xa2, y, xb2, y, stroke=c, sw=0.8, op=0.14))
        y += r.uniform(2.5, 4.5)
        k += 1
    # soft sheen
    diag_streaks(doc, inner, [(0.22, max(W, H) * 0.08, 0.18), (0.36, max(W, H) * 0.03, 0.22)])
    # rivets
    riv = []
    if is_thin(s):
        my = H / 2
        xs = [11.0]
        step = 44.0
        nst = max(1, int(round((W - 22) / step)))
        xs = [11 + (W - 22) * t / nst for t in range(nst + 1)]
        riv = [(x, my) for x in xs]
    elif s == 'circle':
        rr = W / 2 - I - b - 6
        riv = [(W / 2 + rr * math.cos(a * math.pi / 4 + 0.39), H / 2 + rr * math.sin(a * math.pi / 4 + 0.39)) for a in range(8)]
    else:
        rp = inset_poly(P, b + 6.5) if s != 'quarter' else None
        if s == 'quarter':
            R = W - 2 * I - b - 7
            c = (I, H - I)
            e = I + b + 7
            riv = [(c[0] + R * math.cos(-a * math.pi / 10), c[1] + R * math.sin(-a * math.pi / 10)) for a in range(1, 5)]
            riv += [(e, H - e), (e + R * 0.5, H - e), (e, H - e - R * 0.5), (R * 0.98, H - e), (e, H - R * 0.98)]
        else:
            riv = perimeter_points(rp, 26)
    for (x, y) in riv:
        doc.add(circle(x + 0.8, y + 1, 3.4, fill='#12161b', op=0.45))
        gr = doc.rad([(0, '#ffffff'), (0.35, '#c2cad3'), (1, '#4a535d')], 0.35, 0.3, 0.7)
        doc.add(circle(x, y, 3.2, fill=gr, stroke='#20262d', sw=0.9))
    doc.add(outline_el(s, W, H, IRON_OUT, sw=3.4))


MATERIALS = {'ice': ice, 'wood': wood, 'stone': stone, 'iron': iron}


def make(m, s, damage=0):
    w, h = SHAPES[s]
    W, H = w * PX, h * PX
    doc = Doc(W, H)
    name = f"{m}_{s}" + (f"_d{damage}" if damage else '')
    MATERIALS[m](doc, s, W, H, rng(name), damage)
    doc.save(f"Sprites/Blocks/{name}.svg")
    return name


def main():
    out = []
    for m in MATERIALS:
        for s in SHAPES:
            out.append(make(m, s))
    for s in SHAPES:
        out.append(make('wood', s, 1))
        out.append(make('stone', s, 1))
        out.append(make('stone', s, 2))
    return out


if __name__ == '__main__':
    print(len(main()))

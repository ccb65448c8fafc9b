"""Ground pieces: grass-topped earth/rock (default) and snow-topped (alternate)."""
import math
from common import *

I = 2.0


def cap_colors(doc, alt):
    if alt:
        return doc.lin([(0, '#ffffff'), (0.7, '#f0f8ff'), (1, '#c4def4')], 0, 0, 0, 1), '#36648e', '#ffffff'
    return doc.lin([(0, '#a8ea62'), (0.5, '#62bc3a'), (1, '#3a8c28')], 0, 0, 0, 1), '#1c4a16', '#d8ff9a'


def body_grad(doc, kind, alt):
    if kind == 'rock':
        if alt:
            return doc.lin([(0, '#d4dce6'), (0.5, '#a4afbd'), (1, '#76808e')], 0, 0, 0.3, 1), '#2a323c'
        return doc.lin([(0, '#d6c8b2'), (0.5, '#ab9c86'), (1, '#7e705e')], 0, 0, 0.3, 1), '#3a3026'
    if alt:
        return doc.lin([(0, '#b08e72'), (0.5, '#8e6e54'), (1, '#6a5040')], 0, 0, 0, 1), '#2e1e12'
    return doc.lin([(0, '#d4975a'), (0.5, '#b0743e'), (1, '#86522a')], 0, 0, 0, 1), '#3a2210'


def top_boundary(P_top, step=8.0, zig=5.0):
    """P_top: list of points along the upper edges (left to right)."""
    out = []
    k = 0
    for i in range(len(P_top) - 1):
        a, b = P_top[i], P_top[i + 1]
        L = math.hypot(b[0] - a[0], b[1] - a[1])
        n = max(1, int(L / step))
        for j in range(n):
            t = j / n
            x, y = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            out.append((x, y + (zig if k % 2 else 0)))
            k += 1
    out.append(P_top[-1])
    return out


def texture(doc, P, kind, alt, r, W, H, ytop):
    x0, y0, x1, y1 = bbox(P)
    dark = '#4a2c14' if kind == 'earth' else '#463c32'
    if alt:
        dark = '#3a2a1e' if kind == 'earth' else '#3a4452'
    inner = inset_poly(P, 3)
    # strata
    ns = max(1, int((y1 - ytop) / 34))
    for k in range(ns):
        yy = ytop + (y1 - ytop) * (k + 0.6) / (ns + 0.4)
        ph = r.uniform(0, 6)
        line_pts = [(x, yy + 3 * math.sin(x * 0.012 + ph) + 1.5 * math.sin(x * 0.05 + ph)) for x in range(int(x0) - 4, int(x1) + 40, 32)]
        for run in clip_polyline(line_pts, inner):
            doc.add(polyline(run, stroke=dark, sw=2, op=0.35))
    # pebbles / chunks
    n = int((x1 - x0) * (y1 - ytop) / (16000 if W > 1000 else 2600))
    if kind == 'rock':
        n = 0
        boulders(doc, P, alt, r, ytop)
    for k in range(n):
        px, py = r.uniform(x0, x1), r.uniform(ytop + 8, y1)
        rr = r.uniform(3, 8) if kind == 'earth' else r.uniform(4, 11)
        if not inside((px, py), P, rr + 4):
            continue
        if kind == 'earth':
            c = r.choice(['#a8a29a', '#8e877e', '#b8b0a4']) if not alt else r.choice(['#9aa2ac', '#b4bcc6'])
            doc.add(ellipse(px, py, rr, rr * 0.7, rot=r.uniform(-30, 30), fill=c, stroke=dark, sw=1.5))
            if W < 1000:
                doc.add(ellipse(px - rr * 0.3, py - rr * 0.25, rr * 0.35, rr * 0.2, fill='#ffffff', op=0.4))
        else:
            # chiselled crack
            a = r.uniform(0, 6.28)
            q = [(px + math.cos(a + j * 2.1) * rr * r.uniform(0.7, 1.2), py + math.sin(a + j * 2.1) * rr * r.uniform(0.7, 1.2)) for j in range(3)]
            doc.add(polyline(q, stroke=dark, sw=1.8, op=0.6))
            doc.add(polyline([(u + 1.2, v + 1.2) for u, v in q], stroke='#ffffff', sw=1, op=0.25))
    # roots (earth only, default)
    if kind == 'earth' and not alt and H >= 120 and len(P) == 4 and P[0][0] < 10:
        for k in range(max(1, int(W / 600))):
            rx = r.uniform(x0 + 40, x1 - 40)
            q = [(rx, ytop + 4), (rx + 6, ytop + 20), (rx + 2, ytop + 34), (rx + 10, ytop + 46)]
            doc.add(polyline(q, stroke='#5a3416', sw=3, op=0.8))


def boulders(doc, P, alt, r, ytop):
    x0, y0, x1, y1 = bbox(P)
    cell = 42.0
    cols = max(1, int(round((x1 - x0) / cell)))
    cw = (x1 - x0) / cols
    rows = max(1, int(round((y1 - ytop) / cell)))
    rh = (y1 - ytop) / rows
    lt = '#eee4d4' if not alt else '#eef4fa'
    dk = '#5a4e40' if not alt else '#4a5664'
    for j in range(rows):
        off = (cw / 2) * (j % 2)
        for i in range(-1, cols + 1):
            cx = x0 + off + (i + 0.5) * cw + r.uniform(-3, 3)
            cy = ytop + (j + 0.5) * rh + r.uniform(-3, 3)
            if not inside((cx, cy), P, 12):
                continue
            pts_ = []
            for k in range(7):
                a = k * 2 * math.pi / 7 + r.uniform(-0.2, 0.2)
                rx = cw * 0.46 * r.uniform(0.8, 1.0)
                ry = rh * 0.46 * r.uniform(0.8, 1.0)
                px, py = cx + rx * math.cos(a), cy + ry * math.sin(a)
                pts_.append((min(max(px, x0 + 4), x1 - 4), min(max(py, ytop + 2), y1 - 4)))
            d = smooth_closed(pts_)
            doc.add(path(d, fill='#ffffff', fop=0.10, stroke=dk, sw=2, sop=0.8))
            doc.add(path(f"M{f(cx-cw*0.3)},{f(cy)} Q{f(cx-cw*0.28)},{f(cy-rh*0.3)} {f(cx)},{f(cy-rh*0.34)}", stroke=lt, sw=2, op=0.6))


def cap(doc, Ptop, depth, alt, r, bottom_clip):
    g, outc, hl = cap_colors(doc, alt)
    long_ = (Ptop[-1][0] - Ptop[0][0]) > 1000
    top = top_boundary(Ptop, step=14.0 if long_ else 8.0, zig=0 if alt else 5.0)
    # lower scalloped boundary (right to left)
    low = []
    xs = [p[0] for p in Ptop]
    xa, xb = min(xs), max(xs)

    def y_at(x):
        for i in range(len(Ptop) - 1):
            a, b = Ptop[i], Ptop[i + 1]
            if a[0] <= x <= b[0] and b[0] > a[0]:
                return a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0])
        return Ptop[-1][1]
    x = xb
    sc = 34.0 if long_ else 22.0
    k = 0
    while x > xa:
        yb = y_at(x) + depth + (5 if k % 2 else 0) + r.uniform(-1.5, 1.5)
        low.append((x, min(yb, bottom_clip(x))))
        x -= sc / 2
        k += 1
    low.append((xa, min(y_at(xa) + depth, bottom_clip(xa))))
    # smooth lower edge with quadratic scallops
    d = 'M' + ' L'.join(f"{f(px)},{f(py)}" for px, py in top)
    for i in range(len(low)):
        px, py = low[i]
        if i == 0:
            d += f" L{f(px)},{f(py)}"
        elif i % 2 == 1 and i + 1 < len(low):
            nx, ny = low[i + 1]
            d += f" Q{f(px)},{f(py + 5)} {f(nx)},{f(ny)}"
        elif i == len(low) - 1:
            d += f" L{f(px)},{f(py)}"
    d += 'Z'
    doc.add(path(d, fill=g, stroke=outc, sw=3.2))
    # highlight along the top
    hl_pts = [(px, py + 4) for px, py in Ptop]
    doc.add(polyline(hl_pts, stroke=hl, sw=2.4, op=0.7))
    L = sum(math.hypot(Ptop[i + 1][0] - Ptop[i][0], Ptop[i + 1][1] - Ptop[i][1]) for i in range(len(Ptop) - 1))
    if alt:
        # icicles under the snow and sparkles
        for k in range(int(L / (110 if long_ else 70))):
            x = r.uniform(xa + 12, xb - 12)
            y = y_at(x) + depth + 2
            if y + 12 > bottom_clip(x):
                continue
            ln = r.uniform(7, 14)
            doc.add(polygon([(x - 4, y - 2), (x + 4, y - 2), (x + 0.5, y + ln)], fill='#dff4ff', stroke='#36648e', sw=1.4))
        for k in range(int(L / (260 if long_ else 120))):
            x = r.uniform(xa + 10, xb - 10)
            y = y_at(x) + depth * 0.45
            doc.add(circle(x, y, 1.6, fill='#ffffff'))
            doc.add(circle(x + 20, y + 3, 1.1, fill='#9cc8ee'))
    else:
        # grass tufts and little flowers
        for k in range(int(L / (110 if long_ else 60))):
            x = r.uniform(xa + 10, xb - 10)
            y = y_at(x) + depth * 0.55
            doc.add(path(f"M{f(x-4)},{f(y+3)} L{f(x-1)},{f(y-4)} L{f(x+1)},{f(y+2)} L{f(x+4)},{f(y-5)} L{f(x+5)},{f(y+3)}", stroke='#2e7a22', sw=1.5, op=0.8))
        for k in range(int(L / (400 if long_ else 180))):
            x = r.uniform(xa + 14, xb - 14)
            y = y_at(x) + depth * 0.35
            col = r.choice(['#ffffff', '#ffe14a', '#ff8ac0'])
            for j in range(5):
                a = j * 2 * math.pi / 5
                doc.add(circle(x + 2.4 * math.cos(a), y + 2.4 * math.sin(a), 1.8, fill=col))
            doc.add(circle(x, y, 1.5, fill='#ff9a1a'))


def piece(name, W, H, kind, alt, shape='rect', grass=True, outline=True):
    doc = Doc(W, H)
    r = rng(name)
    if shape == 'hill':
        P = [(W * 0.25, I), (W * 0.75, I), (W - I, H - I), (I, H - I)]
        Ptop = [(I, H - I), (W * 0.25, I), (W * 0.75, I), (W - I, H - I)]

        def bclip(x):
            return H - I - 2
    else:
        if shape == 'fill':
            P = [(0, 0), (W, 0), (W, H), (0, H)]
        else:
            P = [(I, I), (W - I, I), (W - I, H - I), (I, H - I)]
        Ptop = [(I, I), (W - I, I)]

        def bclip(x):
            return H - I - 3
    g, outc = body_grad(doc, kind, alt)
    rr = 0
    if shape == 'rect' and kind == 'rock':
        rr = min(W, H) * 0.12
    if shape == 'rect' and H <= 70:
        # floating ledge: rounded underside
        d = f"M{f(I)},{f(I)} L{f(W-I)},{f(I)} L{f(W-I)},{f(H*0.45)} Q{f(W-I)},{f(H-I)} {f(W-H*0.5)},{f(H-I)} L{f(H*0.5)},{f(H-I)} Q{f(I)},{f(H-I)} {f(I)},{f(H*0.45)}Z"
    elif rr:
        d = f"M{f(I)},{f(I)} L{f(W-I)},{f(I)} L{f(W-I)},{f(H-I-rr)} Q{f(W-I)},{f(H-I)} {f(W-I-rr)},{f(H-I)} L{f(I+rr)},{f(H-I)} Q{f(I)},{f(H-I)} {f(I)},{f(H-I-rr)}Z"
    else:
        d = poly_d(P)
    doc.add(path(d, fill=g))
    depth = min(34.0, max(14.0, H * 0.2)) if grass else 0
    if shape == 'hill':
        depth = 30.0
    texture(doc, P, kind, alt, r, W, H, (I + depth) if grass else 0)
    # shading at the bottom
    if shape != 'fill':
        sh = doc.lin([(0, '#000000', 0), (1, '#000000', 0.16)], 0, 0, 0, 1)
        doc.add(path(d, fill=sh))
    if outline:
        doc.add(path(d, stroke=outc, sw=4))
    if grass:
        cap(doc, Ptop, depth, alt, r, bclip)
    return doc


SET = [
    ('floor', 24, 1.5, 'earth'),
    ('platform', 3, 0.5, 'earth'),
    ('pillar', 1, 3, 'rock'),
    ('rock', 1, 1, 'rock'),
    ('ledge_wide', 6, 1, 'earth'),
]


def main():
    for (n, w, h, kind) in SET:
        for alt in (False, True):
            nm = n + ('_alt' if alt else '')
            piece(nm, w * PX, h * PX, kind, alt).save(f'Sprites/Ground/{nm}.svg')
    for alt in (False, True):
        nm = 'hill' + ('_alt' if alt else '')
        piece(nm, 4 * PX, 2 * PX, 'earth', alt, shape='hill').save(f'Sprites/Ground/{nm}.svg')
    piece('floor_fill', 24 * PX, 1.5 * PX, 'earth', False, shape='fill', grass=False, outline=False).save('Sprites/Ground/floor_fill.svg')


if __name__ == '__main__':
    main()

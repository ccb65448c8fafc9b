"""Eight stage backgrounds: sky, far, near layers + animated decorations, and their rigs."""
import math
from common import *
from monkeys import save_json

SW, SH = 24 * PX, 13.5 * PX
FW, FH = 24 * PX, 6 * PX
NW, NH = 24 * PX, 4 * PX


def ridge_pts(W, H, base, amps, r, step=64):
    ph = [r.uniform(0, 6.28) for _ in amps]
    out = []
    x = 0
    while x <= W + step:
        y = base
        for (a, fr), p in zip(amps, ph):
            y += a * math.sin(x * fr + p)
        out.append((min(x, W), y))
        x += step
    return out


def ridge(doc, W, H, pts_, fill, stroke=None, sw=0, op=None):
    d = smooth_open(pts_) + f" L{f(W)},{f(H)} L0,{f(H)}Z"
    doc.add(path(d, fill=fill, stroke=stroke, sw=sw, op=op))


def blob_cluster(doc, blobs, fill, out, hl, sw=5):
    for (x, y, r) in blobs:
        doc.add(circle(x, y, r, fill=out, stroke=out, sw=sw))
    for (x, y, r) in blobs:
        doc.add(circle(x, y, r, fill=fill))
    if hl:
        for (x, y, r) in blobs:
            doc.add(ellipse(x - r * 0.3, y - r * 0.35, r * 0.42, r * 0.24, rot=-25, fill=hl, op=0.4))


def bush_row(doc, W, ybase, r, fill, out, hl, size=60, gap=240, sw=5):
    x = r.uniform(-40, 40)
    while x < W + 60:
        s = size * r.uniform(0.75, 1.25)
        blobs = [(x, ybase - s * 0.5, s * 0.75), (x + s * 0.9, ybase - s * 0.75, s * 0.95), (x + s * 1.9, ybase - s * 0.45, s * 0.7)]
        blob_cluster(doc, blobs, fill, out, hl, sw)
        x += gap * r.uniform(0.8, 1.3)


def sun(doc, x, y, R, core, glow):
    g = doc.rad([(0, glow, 0.7), (0.5, glow, 0.25), (1, glow, 0)], 0.5, 0.5, 0.5)
    doc.add(circle(x, y, R * 3, fill=g))
    cg = doc.rad([(0, '#ffffff'), (0.5, core), (1, mix(core, '#ff8a00', 0.3))], 0.4, 0.4, 0.6)
    doc.add(circle(x, y, R, fill=cg))


def sky(theme, r):
    doc = Doc(SW, SH)
    # Beneath it, the same gradient bleeding past every side: a raster whose size is not a
    # whole multiple of the picture's still has its edge texels fully covered, so the sky
    # rasterises opaque and is drawn without blending over nothing.
    bleed = 64
    doc.add(rect(-bleed, -bleed, SW + 2 * bleed, SH + 2 * bleed, fill=doc.lin(theme['sky'], 0, 0, 0, SH, user=True)))
    doc.add(rect(0, 0, SW, SH, fill=doc.lin(theme['sky'], 0, 0, 0, 1)))
    k = theme['key']
    if k == 'night':
        for i in range(60):
            x, y = r.uniform(0, SW), r.uniform(0, SH * 0.6)
            doc.add(circle(x, y, r.uniform(1.5, 3.5), fill='#ffffff', op=round(r.uniform(0.4, 1), 2)))
        for i in range(6):
            x, y = r.uniform(0, SW), r.uniform(0, SH * 0.5)
            s = r.uniform(6, 10)
            doc.add(path(f"M{f(x)},{f(y-s)} Q{f(x)},{f(y)} {f(x+s)},{f(y)} Q{f(x)},{f(y)} {f(x)},{f(y+s)} Q{f(x)},{f(y)} {f(x-s)},{f(y)} Q{f(x)},{f(y)} {f(x)},{f(y-s)}Z", fill='#fffbe0'))
    elif k == 'volcano':
        g = doc.rad([(0, '#ffb040', 0.6), (1, '#ff6020', 0)], 0.5, 0.5, 0.5)
        doc.add(ellipse(1536, 1300, 1400, 500, fill=g))
        for i in range(30):
            x, y = r.uniform(0, SW), r.uniform(0, SH * 0.7)
            doc.add(circle(x, y, r.uniform(2, 4), fill='#ffb060', op=round(r.uniform(0.3, 0.8), 2)))
    # faint static clouds
    cc = theme.get('cloud', '#ffffff')
    for i in range(theme.get('nclouds', 3)):
        x, y = r.uniform(300, SW - 300), r.uniform(200, SH * 0.45)
        s = r.uniform(0.8, 1.4)
        # solid colour blended with the sky so overlaps do not show
        t = y / SH
        stops = theme['sky']
        base = stops[0][1]
        for (o, c_) in stops:
            if o <= t + 0.15:
                base = c_
        col = mix(base, cc, 0.4)
        for (dx, dy, rr) in [(0, 0, 70), (80, -30, 90), (180, 0, 70), (90, 20, 80), (-70, 20, 50), (250, 20, 50)]:
            doc.add(circle(x + dx * s, y + dy * s, rr * s, fill=col))
    # horizon haze
    doc.add(rect(0, SH * 0.6, SW, SH * 0.4, fill=doc.lin([(0, theme['haze'], 0), (1, theme['haze'], 0.5)], 0, 0, 0, 1)))
    return doc


def far(theme, r):
    doc = Doc(FW, FH)
    k = theme['key']
    c1, c2, c3 = theme['far']
    if k in ('snow',):
        for (base, amp, col, snowcap) in [(300, 260, c1, True), (470, 180, c2, True)]:
            peaks = []
            x = -100
            while x < FW + 200:
                h = r.uniform(0.6, 1.0) * amp
                peaks.append((x, base + amp - h * 1.6))
                x += r.uniform(220, 360)
                peaks.append((x, base + amp * 0.6 + r.uniform(0, 60)))
                x += r.uniform(120, 200)
            d = 'M' + ' L'.join(f"{f(px)},{f(py)}" for px, py in peaks) + f" L{f(FW+200)},{f(FH)} L-100,{f(FH)}Z"
            doc.add(path(d, fill=col, stroke=mix(col, '#000000', 0.25), sw=3))
            if snowcap:
                for i in range(0, len(peaks) - 1, 2):
                    (px, py) = peaks[i]
                    nxp, nyp = peaks[i + 1]
                    pvx, pvy = peaks[i - 1] if i > 0 else (px - 200, nyp)
                    t = 0.32
                    a = (px + (pvx - px) * t, py + (pvy - py) * t)
                    b = (px + (nxp - px) * t, py + (nyp - py) * t)
                    mid1 = (lerp(a[0], px, 0.3) + 10, a[1] + 18)
                    mid2 = (lerp(px, b[0], 0.5), b[1] + 14)
                    doc.add(polygon([(px, py), b, mid2, (px, a[1] + 2), mid1, a], fill='#ffffff', stroke='#9ab8d8', sw=2))
        ridge(doc, FW, FH, ridge_pts(FW, FH, 640, [(30, 0.004), (14, 0.013)], r), c3)
        return doc
    if k == 'volcano':
        ridge(doc, FW, FH, ridge_pts(FW, FH, 520, [(60, 0.003), (25, 0.011)], r), c2)
        d = "M900,768 L1350,150 Q1420,110 1500,118 Q1580,112 1650,150 L2150,768Z"
        doc.add(path(d, fill=doc.lin([(0, '#5a3030'), (1, c1)], 0, 0, 0, 1), stroke='#1e0e10', sw=4))
        doc.add(ellipse(1500, 140, 150, 26, fill='#ff8020', stroke='#1e0e10', sw=3))
        doc.add(ellipse(1500, 136, 110, 14, fill='#ffd060'))
        for (pts_) in [[(1420, 150), (1380, 300), (1400, 420), (1350, 560), (1330, 768)], [(1560, 150), (1600, 260), (1590, 380), (1660, 520), (1700, 768)]]:
            doc.add(polyline(pts_, stroke='#ff6a10', sw=22))
            doc.add(polyline(pts_, stroke='#ffc040', sw=8))
        ridge(doc, FW, FH, ridge_pts(FW, FH, 650, [(35, 0.005), (12, 0.02)], r), c3)
        return doc
    if k == 'beach':
        doc.add(rect(0, 430, FW, FH - 430, fill=doc.lin([(0, '#3aa8d8'), (1, '#1e78b8')], 0, 0, 0, 1)))
        for i in range(28):
            x, y = r.uniform(0, FW), r.uniform(460, 740)
            doc.add(path(f"M{f(x)},{f(y)} q20,-8 40,0 q20,8 40,0", stroke='#ffffff', sw=3, op=0.5))
        d = "M1900,440 Q2000,330 2150,350 Q2260,330 2350,440Z"
        doc.add(path(d, fill=c2, stroke=mix(c2, '#000000', 0.3), sw=3))
        for (x, h) in [(2080, 160), (2190, 130)]:
            doc.add(path(f"M{x},360 Q{x+10},{360-h/2} {x+30},{360-h}", stroke='#5a4030', sw=8))
            for a in (-150, -110, -60, -20, 20):
                ang = math.radians(a)
                ex, ey = x + 30 + math.cos(ang) * 60, 360 - h + math.sin(ang) * 40 + 24
                doc.add(path(f"M{x+30},{360-h} Q{f((x+30+ex)/2)},{f(360-h-24)} {f(ex)},{f(ey)}", stroke=c3, sw=10))
        doc.add(rect(0, 428, FW, 6, fill='#ffffff', op=0.6))
        return doc
    # generic rolling hills
    ridge(doc, FW, FH, ridge_pts(FW, FH, 300, [(90, 0.0025), (40, 0.007)], r), c1)
    if k == 'savanna':
        # mesas
        for (x, w, top) in [(400, 420, 250), (2200, 520, 200)]:
            d = f"M{x},{FH} L{x+60},{top} L{x+w-70},{top-10} L{x+w},{FH}Z"
            doc.add(path(d, fill=mix(c1, '#000000', 0.1)))
    ridge(doc, FW, FH, ridge_pts(FW, FH, 470, [(70, 0.003), (30, 0.009)], r), c2)
    if k in ('jungle', 'autumn', 'river', 'night'):
        cols = theme.get('treecols', [c3])
        x = 40
        while x < FW:
            pts_ = ridge_pts(FW, FH, 470, [(0, 1)], r)
            y = 470 + r.uniform(-40, 30)
            col = r.choice(cols)
            rr = r.uniform(28, 46)
            doc.add(circle(x, y - rr * 0.4, rr, fill=col))
            doc.add(circle(x + rr * 0.8, y - rr * 0.1, rr * 0.8, fill=col))
            x += r.uniform(70, 160)
    if k == 'savanna':
        for x in (700, 1500, 2600):
            y = 470
            doc.add(path(f"M{x},{y+20} L{x+6},{y-70} M{x+3},{y-50} L{x-40},{y-90} M{x+5},{y-55} L{x+50},{y-95}", stroke=c3, sw=8))
            doc.add(ellipse(x + 4, y - 100, 110, 24, fill=c3))
    ridge(doc, FW, FH, ridge_pts(FW, FH, 640, [(40, 0.004), (18, 0.012)], r), c3 if k != 'savanna' else mix(c2, '#000000', 0.2))
    if k == 'river':
        doc.add(path(f"M0,690 Q800,650 1536,680 Q2300,710 {FW},670 L{FW},{FH} L0,{FH}Z", fill='#6ab8d8'))
        for i in range(14):
            x, y = r.uniform(0, FW), r.uniform(700, 750)
            doc.add(path(f"M{f(x)},{f(y)} q30,-6 60,0", stroke='#ffffff', sw=3, op=0.6))
        for y in (380, 560):
            doc.add(rect(0, y, FW, 90, fill=doc.lin([(0, '#ffffff', 0), (0.5, '#ffffff', 0.45), (1, '#ffffff', 0)], 0, 0, 0, 1)))
    return doc


def palm(doc, x, base, h, lean, trunk='#8a5a32', leaf='#3a9a3a', out='#1c3a14'):
    top = (x + lean, base - h)
    d = f"M{f(x)},{f(base)} Q{f(x + lean * 0.2)},{f(base - h * 0.6)} {f(top[0])},{f(top[1])}"
    doc.add(path(d, stroke=out, sw=26))
    doc.add(path(d, stroke=trunk, sw=19))
    for t in (0.2, 0.35, 0.5, 0.65, 0.8):
        yy = base - h * t
        xx = x + lean * (0.2 * 2 * t * (1 - t) + t * t)
        doc.add(line(xx - 9, yy, xx + 9, yy - 4, stroke=out, sw=2.5, op=0.7))
    for a in (-170, -140, -100, -60, -25, 5):
        ang = math.radians(a)
        ex, ey = top[0] + math.cos(ang) * 150, top[1] + math.sin(ang) * 70 + 70
        cx, cy = (top[0] + ex) / 2, top[1] - 50
        dd = f"M{f(top[0])},{f(top[1])} Q{f(cx)},{f(cy)} {f(ex)},{f(ey)}"
        doc.add(path(dd, stroke=out, sw=22))
        doc.add(path(dd, stroke=leaf, sw=15))
    doc.add(circle(top[0], top[1] + 8, 12, fill='#6a4020', stroke=out, sw=3))


def pine(doc, x, base, h, col, out, snow):
    w = h * 0.45
    doc.add(rect(x - 8, base - h * 0.2, 16, h * 0.2, fill='#6a4424', stroke=out, sw=3))
    for i in range(3):
        y0 = base - h * 0.15 - i * h * 0.27
        ww = w * (1 - i * 0.25)
        tri = [(x, y0 - h * 0.42), (x + ww, y0), (x - ww, y0)]
        doc.add(polygon(tri, fill=col, stroke=out, sw=4))
        if snow:
            doc.add(path(f"M{f(x)},{f(y0-h*0.42)} L{f(x+ww*0.45)},{f(y0-h*0.24)} Q{f(x)},{f(y0-h*0.2)} {f(x-ww*0.45)},{f(y0-h*0.24)}Z", fill='#ffffff'))


def near(theme, r):
    doc = Doc(NW, NH)
    k = theme['key']
    fill, out, hl = theme['near']
    f2 = mix(fill, '#000000', 0.18)
    if k == 'beach':
        doc.add(path(smooth_open(ridge_pts(NW, NH, 420, [(25, 0.003), (10, 0.01)], r)) + f" L{f(NW)},{f(NH)} L0,{f(NH)}Z", fill='#f4d890', stroke='#a8844a', sw=4))
        for x, h, lean in [(180, 400, 70), (2700, 360, -60), (2950, 300, -40)]:
            palm(doc, x, 440, h, lean)
        bush_row(doc, NW, 470, r, fill, out, hl, size=40, gap=420)
        return doc
    if k == 'snow':
        for x in range(60, int(NW), 260):
            xx = x + r.uniform(-40, 40)
            pine(doc, xx, 470, r.uniform(260, 360), fill, out, True)
        doc.add(path(smooth_open(ridge_pts(NW, NH, 450, [(20, 0.004), (8, 0.015)], r)) + f" L{f(NW)},{f(NH)} L0,{f(NH)}Z", fill='#ffffff', stroke='#7aa0c8', sw=4))
        return doc
    # trees in the back
    x = r.uniform(0, 200)
    while x < NW:
        h = r.uniform(220, 330)
        doc.add(rect(x - 14, NH - h * 0.7, 28, h * 0.7, fill=theme.get('trunk', '#6a4424'), stroke=out, sw=4))
        s = r.uniform(60, 80)
        blob_cluster(doc, [(x - s * 0.7, NH - h * 0.7, s), (x + s * 0.6, NH - h * 0.72, s * 0.9), (x, NH - h * 0.95, s * 0.95)],
                     r.choice(theme.get('leafcols', [f2])), out, hl)
        x += r.uniform(420, 620)
    if k == 'savanna':
        for i in range(70):
            xx = r.uniform(0, NW)
            hh = r.uniform(60, 140)
            doc.add(path(f"M{f(xx)},{NH} Q{f(xx+8)},{f(NH-hh*0.6)} {f(xx+r.uniform(-30,30))},{f(NH-hh)}", stroke=r.choice(['#c8902a', '#e0b048', '#a8701e']), sw=6))
    if k == 'volcano':
        for i in range(10):
            xx = r.uniform(0, NW)
            s = r.uniform(50, 110)
            pts_ = [(xx - s, NH), (xx - s * 0.6, NH - s * 0.8), (xx + s * 0.1, NH - s), (xx + s * 0.8, NH - s * 0.6), (xx + s, NH)]
            doc.add(polygon(pts_, fill='#3a2a2a', stroke='#120808', sw=4))
            doc.add(polyline([(xx - s * 0.2, NH - s * 0.7), (xx, NH - s * 0.4), (xx - s * 0.1, NH - s * 0.1)], stroke='#ff7020', sw=3))
    bush_row(doc, NW, NH + 10, r, fill, out, hl, size=75, gap=270)
    if k in ('jungle', 'night', 'river'):
        # fern fronds
        for i in range(10):
            xx = r.uniform(0, NW)
            hh = r.uniform(90, 150)
            d = f"M{f(xx)},{NH} Q{f(xx+20)},{f(NH-hh)} {f(xx+hh*0.7)},{f(NH-hh*0.8)}"
            doc.add(path(d, stroke=out, sw=16))
            doc.add(path(d, stroke=fill, sw=10))
    if k == 'river':
        for i in range(22):
            xx = r.uniform(0, NW)
            hh = r.uniform(80, 170)
            doc.add(line(xx, NH, xx + r.uniform(-10, 10), NH - hh, stroke='#4a7a4a', sw=5))
            if i % 3 == 0:
                doc.add(ellipse(xx, NH - hh, 6, 16, fill='#7a5030', stroke=out, sw=2))
    return doc


# ---------------------------------------------------------------- decorations

def deco_cloud(col='#ffffff', shade='#cfe6f5'):
    W, H = 3 * PX, 1.2 * PX
    doc = Doc(W, H)
    blobs = [(80, 100, 56), (160, 72, 66), (250, 84, 60), (315, 108, 44), (200, 112, 52), (120, 116, 40)]
    for (x, y, rr) in blobs:
        doc.add(circle(x, y, rr, fill=shade, stroke=mix(shade, '#000000', 0.25), sw=4))
    g = doc.lin([(0, col), (1, mix(col, shade, 0.6))], 0, 0, 0, 1)
    for (x, y, rr) in blobs:
        doc.add(circle(x, y - 4, rr - 4, fill=g))
    return doc


def deco_bird(col='#2a2a3a'):
    W, H = 0.6 * PX, 0.3 * PX
    doc = Doc(W, H)
    d = "M4,12 Q20,2 38,18 Q56,2 73,12 Q56,10 38,28 Q20,10 4,12Z"
    doc.add(path(d, fill=col, stroke=col, sw=2))
    return doc


def deco_leaf(col, vein):
    W = H = 0.3 * PX
    doc = Doc(W, H)
    g = doc.lin([(0, mix(col, '#ffffff', 0.3)), (1, col)], 0, 0, 1, 1)
    d = "M6,32 Q4,10 32,5 Q34,30 6,32Z"
    doc.add(path(d, fill=g, stroke=mix(col, '#000000', 0.45), sw=2.2))
    doc.add(line(7, 31, 26, 12, stroke=vein, sw=1.4))
    return doc


def deco_fireflies():
    W, H = 1.8 * PX, 1.2 * PX
    doc = Doc(W, H)
    for (x, y, rr) in [(30, 45, 11), (105, 24, 9), (165, 90, 10), (72, 120, 8), (210, 51, 8)]:
        g = doc.rad([(0, '#fffbb0', 1), (0.35, '#e8ff60', 0.7), (1, '#c8ff40', 0)], 0.5, 0.5, 0.5)
        doc.add(circle(x, y, rr * 2.2, fill=g))
        doc.add(circle(x, y, rr * 0.4, fill='#ffffff'))
    return doc


def deco_wave():
    W, H = 6 * PX, 0.4 * PX
    doc = Doc(W, H)
    d = "M0,30 " + ' '.join(f"Q{f(x+48)},{f(4)} {f(x+96)},{f(26)}" for x in range(0, int(W), 96)) + f" L{f(W)},{f(H)} L0,{f(H)}Z"
    doc.add(path(d, fill='#ffffff', fop=0.85, stroke='#8ad0f0', sw=3))
    return doc


def deco_snow():
    W = H = 2 * PX
    doc = Doc(W, H)
    r = rng('snow')
    for i in range(22):
        x, y = r.uniform(8, W - 8), r.uniform(8, H - 8)
        doc.add(circle(x, y, r.uniform(2.5, 5.5), fill='#ffffff', stroke='#a8c8e8', sw=1))
    return doc


def deco_smoke():
    W, H = 2 * PX, 1.5 * PX
    doc = Doc(W, H)
    for (x, y, rr, op) in [(70, 120, 50, 0.8), (130, 90, 60, 0.8), (190, 110, 48, 0.75), (120, 140, 46, 0.8), (160, 60, 40, 0.7)]:
        g = doc.rad([(0, '#8a7a78', op), (0.6, '#6a5a5a', op * 0.7), (1, '#3a2a2a', 0)], 0.5, 0.5, 0.5)
        doc.add(circle(x, y, rr, fill=g))
    return doc


def deco_embers():
    W = H = 1 * PX
    doc = Doc(W, H)
    r = rng('emb')
    for i in range(9):
        x, y = r.uniform(10, W - 10), r.uniform(10, H - 10)
        g = doc.rad([(0, '#fff0a0', 1), (0.4, '#ff8a20', 0.8), (1, '#ff4010', 0)], 0.5, 0.5, 0.5)
        doc.add(circle(x, y, r.uniform(5, 9), fill=g))
    return doc


def deco_mist():
    W, H = 8 * PX, 1 * PX
    doc = Doc(W, H)
    g = doc.rad([(0, '#ffffff', 0.6), (1, '#ffffff', 0)], 0.5, 0.5, 0.5)
    doc.add(ellipse(W / 2, H / 2, W / 2, H / 2, fill=g))
    return doc


THEMES = [
    dict(key='jungle', sky=[(0, '#3cb4f4'), (0.7, '#9fe0ff'), (1, '#d8f6ff')], haze='#e8fff0',
         far=('#8cd0a8', '#5aae78', '#3e9058'), treecols=['#4aa060', '#3e9058'], near=('#3ea84a', '#133a16', '#b8f080'),
         leafcols=['#2e8a3a', '#3a9a3a'], sun=(480, 330, 120),
         decos=[('cloud', 'cloud', (3, 1.2), (-6, 4.3)), ('cloud2', 'cloud', (3, 1.2), (5.5, 3.2)), ('bird', 'bird', (0.6, 0.3), (1.5, 4.6))]),
    dict(key='river', sky=[(0, '#8cc4cc'), (0.6, '#cfe8e4'), (1, '#f0f8f2')], haze='#ffffff', nclouds=2,
         far=('#a8cac4', '#7aaea4', '#56907e'), treecols=['#6aa08a', '#588e78'], near=('#4a9a6a', '#173a26', '#b0e8b8'),
         leafcols=['#3a8a5a', '#4a9a6a'], sun=(2500, 300, 100), suncol='#fffbe8', glow='#ffffff',
         decos=[('mist', 'mist', (8, 1), (-3, -1.2)), ('bird', 'bird', (0.6, 0.3), (-4, 3.8)), ('cloud', 'cloud', (3, 1.2), (6, 4))]),
    dict(key='sunset', sky=[(0, '#5a3a8a'), (0.45, '#e86a5a'), (0.75, '#ffa860'), (1, '#ffd890')], haze='#ffc070', cloud='#ffc0a0',
         far=('#a8506a', '#7a3a52', '#4a2236'), near=('#8a6a2a', '#2e1a0a', '#e8c060'), leafcols=['#6a5a22', '#7a6a2a'],
         trunk='#4a2a14',
         decos=[('birds', 'bird', (0.6, 0.3), (-2, 3.6)), ('birds2', 'bird', (0.6, 0.3), (-1.2, 4.1)), ('cloud', 'cloudpink', (3, 1.2), (5, 4.4))]),
    dict(key='night', sky=[(0, '#08123a'), (0.6, '#1c2c6a'), (1, '#34487e')], haze='#4a5aa0', nclouds=0,
         far=('#1e3460', '#172a4e', '#10203c'), treecols=['#14284a', '#182e52'], near=('#1a4a4a', '#050f14', '#4a8a8a'),
         leafcols=['#143a3c', '#18443e'],
         decos=[('fireflies', 'fireflies', (1.8, 1.2), (-5, -2.2)), ('fireflies2', 'fireflies', (1.8, 1.2), (4, -1.5)), ('fireflies3', 'fireflies', (1.8, 1.2), (0, 0.5))]),
    dict(key='snow', sky=[(0, '#5aa0e0'), (0.6, '#b8dcf8'), (1, '#eef8ff')], haze='#ffffff',
         far=('#9ab0cc', '#7890b0', '#d8e8f6'), near=('#2e6a4a', '#0e2a1c', None), sun=(2600, 280, 100),
         decos=[('snow', 'snow', (2, 2), (-4, 2)), ('snow2', 'snow', (2, 2), (5, 3)), ('cloud', 'cloud', (3, 1.2), (-7, 4.5))]),
    dict(key='volcano', sky=[(0, '#2a1020'), (0.55, '#8a2a2a'), (0.85, '#e0602a'), (1, '#ffa040')], haze='#ff8040', nclouds=0,
         far=('#3a2020', '#5a2a22', '#2a1414'), near=('#4a3a2a', '#120808', '#8a6a4a'), leafcols=['#3a3020', '#4a3a24'], trunk='#2a1a12',
         decos=[('smoke', 'smoke', (2, 1.5), (-0.2, 0.5)), ('embers', 'embers', (1, 1), (-3, 0)), ('embers2', 'embers', (1, 1), (4, 1))]),
    dict(key='autumn', sky=[(0, '#6ab4e8'), (0.65, '#cfe6f0'), (1, '#fff0c8')], haze='#fff0d0',
         far=('#d8b07a', '#c08050', '#a0603a'), treecols=['#e07a2a', '#d8502a', '#e8b03a'], near=('#d86a22', '#4a1a06', '#ffd080'),
         leafcols=['#e8902a', '#c8401e', '#e8b830'], trunk='#5a3418', sun=(600, 360, 110),
         decos=[('leaf', 'leaf_orange', (0.3, 0.3), (-3, 3)), ('leaf2', 'leaf_red', (0.3, 0.3), (2, 2)), ('cloud', 'cloud', (3, 1.2), (6, 4.4))]),
    dict(key='beach', sky=[(0, '#2aa8f0'), (0.65, '#8ad8ff'), (1, '#d8f6ff')], haze='#ffffff',
         far=('#3aa8d8', '#6aaa5a', '#3a8a3a'), near=('#4aaa4a', '#143a14', '#b8f080'), sun=(700, 300, 130),
         decos=[('wave', 'wave', (6, 0.4), (-4, -3.3)), ('gull', 'gull', (0.6, 0.3), (3, 4)), ('cloud', 'cloud', (3, 1.2), (-7, 4.2))]),
]


def deco_picture(kind):
    if kind == 'cloud':
        return deco_cloud()
    if kind == 'cloudpink':
        return deco_cloud('#ffe0d0', '#f0a0a0')
    if kind == 'bird':
        return deco_bird('#3a2a3a')
    if kind == 'gull':
        return deco_bird('#ffffff')
    if kind == 'leaf_orange':
        return deco_leaf('#f0902a', '#ffd080')
    if kind == 'leaf_red':
        return deco_leaf('#d8401e', '#ffb080')
    if kind == 'fireflies':
        return deco_fireflies()
    if kind == 'wave':
        return deco_wave()
    if kind == 'snow':
        return deco_snow()
    if kind == 'smoke':
        return deco_smoke()
    if kind == 'embers':
        return deco_embers()
    if kind == 'mist':
        return deco_mist()
    raise KeyError(kind)


# ---------------------------------------------------------------- sun, moon and birds

def sun_picture(theme):
    """The sun (or the moon at night) with its glow, as its own picture so it can breathe."""
    k = theme['key']
    if k == 'night':
        R = 130
        doc = Doc(R * 5, R * 5)
        c = R * 2.5
        doc.add(circle(c, c, R * 2.5, fill=doc.rad([(0, '#dfe8ff', 0.5), (1, '#dfe8ff', 0)], 0.5, 0.5, 0.5)))
        doc.add(circle(c, c, R, fill=doc.rad([(0, '#ffffff'), (1, '#e4e8d0')], 0.4, 0.4, 0.6)))
        for (dx, dy, cr) in [(-40, -40, 22), (40, 40, 16), (-10, 60, 10), (50, -50, 12)]:
            doc.add(circle(c + dx, c + dy, cr, fill='#c8ccb4', op=0.7))
        return doc, (2300, 380)
    if k == 'sunset':
        x, y, R, core, glow = 1900, 1150, 190, '#fff0a0', '#ffb050'
    else:
        x, y, R = theme.get('sun', (520, 360, 130))
        core, glow = theme.get('suncol', '#fff6a0'), theme.get('glow', '#fff2b0')
    doc = Doc(R * 6, R * 6)
    sun(doc, R * 3, R * 3, R, core, glow)
    return doc, (x, y)


def rays_picture(R=130):
    """Soft rays around the sun, turned slowly by its rig."""
    W = 1100
    doc = Doc(W, W)
    c = W / 2
    for a in range(10):
        ang = a * math.pi / 5 + 0.2
        p1 = (c + math.cos(ang) * 190, c + math.sin(ang) * 190)
        p2 = (c + math.cos(ang + 0.12) * 540, c + math.sin(ang + 0.12) * 540)
        p3 = (c + math.cos(ang - 0.12) * 540, c + math.sin(ang - 0.12) * 540)
        doc.add(polygon([p1, p2, p3], fill='#ffffff', op=0.13))
    return doc


def bird_frame(col, up):
    """One frame of a flapping bird: wings raised (up) or swept down."""
    W, H = 0.6 * PX, 0.3 * PX
    doc = Doc(W, H)
    if up:
        d = "M4,6 Q20,0 38,22 Q56,0 73,6 Q56,10 38,30 Q20,10 4,6Z"
    else:
        d = "M6,26 Q20,14 38,18 Q56,14 71,26 Q56,20 38,28 Q20,20 6,26Z"
    doc.add(path(d, fill=col, stroke=col, sw=2))
    doc.add(circle(38, 21, 4.5, fill=col))
    return doc


def world(px_x, px_y):
    """A point of the 24 x 13.5 u sky picture in background units (origin at the centre, y up)."""
    return round(px_x / PX - 12, 3), round(6.75 - px_y / PX, 3)


def keys_along(points, dur, step, extra=None):
    """Keys every `step` seconds along a polyline of (t, x, y[, more]) points; extra(k, t) adds fields."""
    out = []
    n = int(round(dur / step))
    for i in range(n + 1):
        t = min(dur, i * step)
        for j in range(len(points) - 1):
            if points[j][0] <= t <= points[j + 1][0]:
                a, b = points[j], points[j + 1]
                u = 0 if b[0] == a[0] else (t - a[0]) / (b[0] - a[0])
                break
        key = dict(t=round(t, 3), x=round(a[1] + (b[1] - a[1]) * u, 3), y=round(a[2] + (b[2] - a[2]) * u, 3))
        for idx, name in ((3, 'alpha'), (4, 'rot'), (5, 'sx')):
            if len(a) > idx:
                key[name] = round(a[idx] + (b[idx] - a[idx]) * u, 3)
                if name == 'sx':
                    key['sy'] = key['sx']
        if extra:
            key.update(extra(i, t))
        out.append(key)
    return out


def flock_rig(i, kind, y0, direction, rng_):
    """Two to four birds crossing the sky once, flapping; starts and ends out of view."""
    dur = 11.0
    parts, keys = [], {}
    x0, x1 = (-15, 15) if direction > 0 else (15, -15)
    for b in range(rng_.choice([2, 3, 3, 4])):
        name = f'bird{b}'
        dx, dy = rng_.uniform(-1.2, 0.2) * direction, rng_.uniform(-0.5, 0.5)
        scale = round(rng_.uniform(0.75, 1.1), 2)
        parts.append(dict(name=name, sprite=f'Sprites/Backgrounds/bg{i}_{kind}_up', parent='root', x=0, y=0,
                          w=round(0.6 * scale, 3), h=round(0.3 * scale, 3), pivotX=0.5, pivotY=0.5,
                          rot=0, order=b))
        wob = rng_.uniform(0, 6.28)
        path_ = [(t, x0 + dx + (x1 - x0) * t / dur, y0 + dy + 0.35 * math.sin(t * 0.9 + wob)) for t in
                 [dur * k / 10 for k in range(11)]]
        phase = rng_.randint(0, 1)
        frames = ('up', 'down')
        keys[name] = keys_along(path_, dur, 0.18,
                                lambda k, t: dict(sprite=f'Sprites/Backgrounds/bg{i}_{kind}_{frames[(k + phase) % 2]}',
                                                  sx=direction, sy=1))
    return dict(parts=parts, skins={'default': {}}, animations={'fly': dict(duration=dur, loop=False, keys=keys)})


def drift_rig(i, kind, size, path_, dur, count=1, spread=(0, 0), rng_=None, spin=False):
    """Pieces (leaves, snow, embers, smoke, fireflies) that drift along a path once, fading in and out."""
    parts, keys = [], {}
    for c in range(count):
        name = f'{kind}{c}'
        ox = rng_.uniform(-spread[0], spread[0]) if rng_ else 0
        oy = rng_.uniform(-spread[1], spread[1]) if rng_ else 0
        delay = rng_.uniform(0, dur * 0.25) if rng_ and count > 1 else 0
        parts.append(dict(name=name, sprite=f'Sprites/Backgrounds/bg{i}_{kind}', parent='root', x=0, y=0,
                          w=size[0], h=size[1], pivotX=0.5, pivotY=0.5, rot=0, order=c))
        pts_ = [(min(dur, delay + t * (dur - delay) / dur), x + ox, y + oy, al, (r_ * (1 if c % 2 else -1) if spin else 0), sc)
                for (t, x, y, al, r_, sc) in path_]
        pts_ = [(0, pts_[0][1], pts_[0][2], 0, pts_[0][4], pts_[0][5])] + pts_
        keys[name] = keys_along(pts_, dur, 0.25)
    return dict(parts=parts, skins={'default': {}}, animations={'drift': dict(duration=dur, loop=False, keys=keys)})


def sun_rig(i, with_rays):
    parts = []
    if with_rays:
        parts.append(dict(name='rays', sprite=f'Sprites/Backgrounds/bg{i}_rays', parent='root', x=0, y=0,
                          w=8.6, h=8.6, pivotX=0.5, pivotY=0.5, rot=0, order=0))
    parts.append(dict(name='sun', sprite=f'Sprites/Backgrounds/bg{i}_sun', parent='root', x=0, y=0,
                      w=0, h=0, pivotX=0.5, pivotY=0.5, rot=0, order=1))
    keys = {'sun': [dict(t=0, sx=1, sy=1), dict(t=4, sx=1.05, sy=1.05), dict(t=8, sx=1, sy=1)]}
    if with_rays:
        keys['rays'] = [dict(t=0, rot=0, alpha=0.8), dict(t=4, rot=-9, alpha=1), dict(t=8, rot=-18, alpha=0.8)]
    return parts, dict(skins={'default': {}}, animations={'animation': dict(duration=8, loop=True, keys=keys)})


# What lives in each background: clouds and mist drifting by (wrapping round), and what crosses
# it now and then (birds, leaves, snow, fireflies, smoke, embers).
LIFE = {
    'jungle': dict(clouds=[('cloud', -6, 4.3, 1.0), ('cloud', 5.5, 3.2, 0.8), ('cloud', 0.5, 4.9, 0.6)],
                   flyers=[('flock', 'bird', 3.9, 1), ('flock', 'bird', 2.6, -1)]),
    'river': dict(clouds=[('cloud', 6, 4, 0.9), ('cloud', -2, 4.6, 0.6)], mist=[('mist', -3, -1.2, 1.0), ('mist', 5, -2.4, 0.8)],
                  flyers=[('flock', 'bird', 3.6, -1), ('flock', 'bird', 2.8, 1)]),
    'sunset': dict(clouds=[('cloudpink', 5, 4.4, 1.0), ('cloudpink', -4, 3.6, 0.7), ('cloudpink', 1, 2.6, 0.5)],
                   flyers=[('flock', 'bird', 3.6, 1), ('flock', 'bird', 4.2, 1)]),
    'night': dict(clouds=[('nightcloud', -4, 3.8, 0.9), ('nightcloud', 4, 4.6, 0.7)],
                  flyers=[('fireflies', -5, -2.2), ('fireflies', 4, -1.5), ('fireflies', 0, 0.3)]),
    'snow': dict(clouds=[('cloud', -7, 4.5, 1.0), ('cloud', 3, 3.8, 0.7), ('cloud', 7, 4.8, 0.5)],
                 flyers=[('snow', -4, 2), ('snow', 4, 3), ('snow', 0, 4), ('flock', 'bird', 3.4, 1)]),
    'volcano': dict(clouds=[('ash', -5, 4.2, 1.0), ('ash', 4, 3.4, 0.8)],
                    flyers=[('smoke', -0.3, -0.6), ('smoke', -0.2, -0.6), ('embers', -3, -1), ('embers', 3, -0.5)]),
    'autumn': dict(clouds=[('cloud', 6, 4.4, 1.0), ('cloud', -5, 3.7, 0.7)],
                   flyers=[('leaf_orange', -3, 4), ('leaf_red', 2, 4), ('leaf_orange', 6, 4), ('flock', 'bird', 3.5, -1)]),
    'beach': dict(clouds=[('cloud', -7, 4.2, 1.0), ('cloud', 2, 4.7, 0.7), ('cloud', 6, 3.6, 0.6)],
                  flyers=[('flock', 'gull', 3.8, -1), ('flock', 'gull', 2.9, 1)], loops=['wave']),
}

CLOUD_SIZES = {'cloud': (3, 1.2), 'cloudpink': (3, 1.2), 'nightcloud': (3, 1.2), 'ash': (3, 1.2), 'mist': (8, 1)}


def deco_for(kind):
    if kind == 'nightcloud':
        return deco_cloud('#3a4a8a', '#24306a')
    if kind == 'ash':
        return deco_cloud('#6a5050', '#3a2a2a')
    return deco_picture(kind)


def flyer_rig(i, spec, rng_):
    kind = spec[0]
    if kind == 'flock':
        return flock_rig(i, spec[1], spec[2], spec[3], rng_), 'fly', 3
    x, y = spec[1], spec[2]
    if kind == 'fireflies':
        path_ = [(0, x, y, 0, 0, 1), (1.5, x + 0.3, y + 0.2, 1, 0, 1), (4.5, x + 0.9, y + 0.5, 1, 0, 1.1),
                 (6.5, x + 1.3, y + 0.2, 0.8, 0, 1), (8, x + 1.5, y, 0, 0, 1)]
        return drift_rig(i, 'fireflies', (1.8, 1.2), path_, 8, 1, rng_=rng_), 'drift', 9
    if kind == 'snow':
        path_ = [(0, x, y, 0, 0, 1), (1, x + 0.3, y - 0.6, 1, 0, 1), (6, x + 1.6, y - 6.5, 1, 0, 1), (7, x + 1.9, y - 7.8, 0, 0, 1)]
        return drift_rig(i, 'snow', (2, 2), path_, 7, 2, (1.5, 0.5), rng_), 'drift', 9
    if kind == 'smoke':
        path_ = [(0, x, y, 0, 0, 0.5), (1, x + 0.1, y + 0.6, 0.9, 0, 0.8), (5, x + 1.2, y + 3.5, 0.6, 0, 1.6),
                 (7, x + 1.8, y + 4.8, 0, 0, 2.0)]
        return drift_rig(i, 'smoke', (2, 1.5), path_, 7, 1, rng_=rng_), 'drift', 5
    if kind == 'embers':
        path_ = [(0, x, y, 0, 0, 1), (0.8, x + 0.2, y + 0.7, 1, 0, 1), (3.5, x - 0.4, y + 2.8, 0.8, 0, 0.9),
                 (4.5, x - 0.2, y + 3.6, 0, 0, 0.8)]
        return drift_rig(i, 'embers', (1, 1), path_, 4.5, 2, (1.2, 0.4), rng_), 'drift', 9
    if kind.startswith('leaf'):
        path_ = [(0, x, y + 1.5, 0, 0, 1), (0.6, x + 0.2, y + 1.1, 1, 20, 1), (2, x + 1.0, y - 0.2, 1, 90, 1),
                 (3.5, x + 0.2, y - 1.6, 1, -40, 1), (5, x + 1.2, y - 3.0, 1, 110, 1), (6.5, x + 0.4, y - 4.4, 1, 0, 1),
                 (8, x + 1.0, y - 5.8, 0, 80, 1)]
        return drift_rig(i, kind, (0.3, 0.3), path_, 8, 3, (1.2, 0.6), rng_, spin=True), 'drift', 9
    raise KeyError(kind)


def main():
    layouts = []
    for i, th in enumerate(THEMES):
        r = rng(f"bg{i}")
        key = th['key']
        life = LIFE[key]
        sky(th, r).save(f"Sprites/Backgrounds/bg{i}_sky.svg")
        far(th, r).save(f"Sprites/Backgrounds/bg{i}_far.svg")
        near(th, r).save(f"Sprites/Backgrounds/bg{i}_near.svg")
        lr = rng(f"bg{i}-life")
        layout = dict(name=key,
                      sky=dict(sprite=f'Sprites/Backgrounds/bg{i}_sky', x=0, y=0, order=0, parallax=0.9),
                      far=dict(sprite=f'Sprites/Backgrounds/bg{i}_far', x=0, y=-2.3, order=4, parallax=0.5),
                      near=dict(sprite=f'Sprites/Backgrounds/bg{i}_near', x=0, y=-3.3, order=8, parallax=0.25))
        # Sun or moon (none over the volcano), behind the far hills.
        if key != 'volcano':
            pic, (px_, py_) = sun_picture(th)
            pic.save(f"Sprites/Backgrounds/bg{i}_sun.svg")
            rays = key in ('jungle', 'beach')
            if rays:
                rays_picture().save(f"Sprites/Backgrounds/bg{i}_rays.svg")
            parts, rig = sun_rig(i, rays)
            parts[-1]['w'] = parts[-1]['h'] = round(pic.w / PX, 3)
            rig['parts'] = parts
            save_json(f"Skeletons/bg{i}_sun.json", rig)
            sx, sy = world(px_, py_)
            layout['sun'] = dict(rig=f'Skeletons/bg{i}_sun', x=sx, y=sy, order=1, parallax=0.9)
        # Drifting clouds and mist: pictures that wrap round the playfield.
        done = set()
        movers = []
        for (kind, x, y, scale) in life['clouds'] + life.get('mist', []):
            if kind not in done:
                deco_for(kind).save(f"Sprites/Backgrounds/bg{i}_{kind}.svg")
                done.add(kind)
            movers.append(dict(sprite=f'Sprites/Backgrounds/bg{i}_{kind}', x=x, y=y, scale=scale,
                               order=6 if kind == 'mist' else 2))
        layout['clouds'] = dict(items=movers, speed=[0.12, 0.4], spread=1.6, parallax=0.75)
        # What crosses the background now and then.
        flyers = []
        for n, spec in enumerate(life['flyers']):
            if spec[0] == 'flock':
                for frame in ('up', 'down'):
                    col = '#ffffff' if spec[1] == 'gull' else ('#2a1a2a' if key == 'sunset' else '#3a2a3a')
                    bird_frame(col, frame == 'up').save(f"Sprites/Backgrounds/bg{i}_{spec[1]}_{frame}.svg")
            elif spec[0] not in done:
                deco_picture(spec[0]).save(f"Sprites/Backgrounds/bg{i}_{spec[0]}.svg")
                done.add(spec[0])
            rig, anim, order = flyer_rig(i, spec, lr)
            save_json(f"Skeletons/bg{i}_life{n}.json", rig)
            flyers.append(dict(rig=f'Skeletons/bg{i}_life{n}', anim=anim, order=order,
                               parallax=0.6 if order <= 5 else 0.25))
        layout['repeat'] = dict(items=flyers, time=[6, 16])
        loops = []
        for kind in life.get('loops', []):
            deco_picture(kind).save(f"Sprites/Backgrounds/bg{i}_{kind}.svg")
            rig = dict(parts=[dict(name=kind, sprite=f'Sprites/Backgrounds/bg{i}_{kind}', parent='root', x=0, y=0,
                                   w=6, h=0.4, pivotX=0.5, pivotY=0.5, rot=0, order=0)],
                       skins={'default': {}},
                       animations={'animation': dict(duration=6, loop=True, keys={kind: [
                           dict(t=0, x=0, y=0), dict(t=3, x=0.6, y=0.06), dict(t=6, x=0, y=0)]})})
            save_json(f"Skeletons/bg{i}_{kind}.json", rig)
            loops.append(dict(rig=f'Skeletons/bg{i}_{kind}', x=-4, y=-3.3, order=5, parallax=0.5))
        layout['loops'] = loops
        layouts.append(layout)
    save_json("Data/backgrounds.json", layouts)


if __name__ == '__main__':
    main()

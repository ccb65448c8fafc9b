"""Monkey rigs: per monkey kind six part pictures and one rig JSON."""
import json
import math
import os
from common import *

# fur, fur_dark, fur_light, face, belly, outline, iris, hand
KINDS = {
    'baby': dict(D=0.8, fur='#96602e', dark='#64391a', light='#c48a52', face='#f5d0a6', belly='#e8b98a', out='#3a2210', iris='#5a3418', hand='#f0c79a'),
    'cercopithecus': dict(D=0.8, fur='#e0a038', dark='#a8621a', light='#ffd67e', face='#8cbde0', belly='#fff0c8', out='#4a2a08', iris='#3a2410', hand='#7a96b8'),
    'papio': dict(D=0.9, fur='#a39354', dark='#6f6233', light='#cdbf80', face='#c4b377', belly='#d6c893', out='#3a3218', iris='#7a4a14', hand='#4e4538', muzzle='#ea98a0'),
    'macaca': dict(D=0.8, fur='#c8903f', dark='#8e6022', light='#ebbd74', face='#ec7a70', belly='#f0cf98', out='#4a2e10', iris='#6a3a12', hand='#e98a7e'),
    'lemur': dict(D=0.8, fur='#a3a8ae', dark='#6d7278', light='#dcdfe2', face='#f4f4f0', belly='#f2f2ee', out='#25282c', iris='#ff9618', hand='#3a3a3e'),
    'nasalis': dict(D=0.8, fur='#dc7a2c', dark='#a4521a', light='#f4a85e', face='#f5c9a0', belly='#f2d2a2', out='#4a2208', iris='#5a2e10', hand='#e8b08a', nose='#f0906c'),
    'hylobatidae': dict(D=0.9, fur='#3e3a41', dark='#232026', light='#6a6570', face='#4d4248', belly='#4a464e', out='#121014', iris='#6a3a1e', hand='#2e2a30', ring='#f3efe8'),
    'gorilla': dict(D=1.0, fur='#45444c', dark='#28272c', light='#6a6974', face='#5c5660', belly='#3a3940', out='#141316', iris='#5a3418', hand='#35333a', silver='#c3c7cf'),
}

# template sizes in units for a 0.8-diameter monkey
BASE = dict(
    body=(0.40, 0.38), head=(0.50, 0.46), arm=(0.12, 0.24), leg=(0.14, 0.19), tail=(0.26, 0.20),
)
OVR = {
    'papio': dict(head=(0.56, 0.46), tail=(0.28, 0.20)),
    'nasalis': dict(head=(0.54, 0.46), body=(0.46, 0.42)),
    'cercopithecus': dict(tail=(0.36, 0.26)),
    'macaca': dict(tail=(0.10, 0.08), body=(0.42, 0.38)),
    'lemur': dict(tail=(0.5, 0.34), head=(0.50, 0.46)),
    'hylobatidae': dict(arm=(0.10, 0.36), leg=(0.13, 0.17), head=(0.46, 0.44), tail=(0.10, 0.08), body=(0.36, 0.36)),
    'gorilla': dict(body=(0.50, 0.42), head=(0.44, 0.40), arm=(0.16, 0.28), leg=(0.16, 0.16), tail=(0.08, 0.07)),
}


def dims(p):
    d = dict(BASE)
    d.update(OVR.get(p, {}))
    k = KINDS[p]['D'] / 0.8
    return {n: (w * k, h * k) for n, (w, h) in d.items()}, k


def sw_for(p):
    return 2.6 if KINDS[p]['D'] < 1 else 3.0


# ------------------------------------------------------------------ parts

def fur_grad(doc, c):
    return doc.rad([(0, c['light']), (0.55, c['fur']), (1, c['dark'])], 0.38, 0.3, 0.75)


def draw_head(p, hit):
    c = KINDS[p]
    (W, H) = dims(p)[0]['head']
    W, H = W * PX, H * PX
    doc = Doc(W, H)
    sw = sw_for(p)
    O = c['out']
    X = lambda u: u * W
    Y = lambda v: v * H
    fg = fur_grad(doc, c)
    hx, hy, hrx, hry = 0.47, 0.55, 0.35, 0.42
    if p == 'papio':
        hx, hrx = 0.40, 0.33
    if p == 'nasalis':
        hx, hrx = 0.44, 0.34
    # ears
    if p == 'lemur':
        for ex, ey, rot in ((0.17, 0.22, -25), (0.70, 0.14, 20)):
            d = f"M{f(X(ex-0.09))},{f(Y(ey+0.2))} Q{f(X(ex-0.08))},{f(Y(ey-0.1))} {f(X(ex))},{f(Y(ey-0.12))} Q{f(X(ex+0.08))},{f(Y(ey-0.05))} {f(X(ex+0.1))},{f(Y(ey+0.2))}Z"
            doc.add(path(d, fill=c['fur'], stroke=O, sw=sw))
            doc.add(ellipse(X(ex), Y(ey + 0.06), X(0.04), Y(0.08), fill='#f4f4f0', op=0.9))
    else:
        er = 0.13 if p != 'gorilla' else 0.09
        ex = hx - hrx + 0.02
        ey = 0.5
        doc.add(circle(X(0.82 if p not in ('papio',) else 0.66), Y(0.3), X(er * 0.8), fill=c['fur'], stroke=O, sw=sw))
        doc.add(circle(X(ex), Y(ey), X(er), fill=c['fur'], stroke=O, sw=sw))
        doc.add(circle(X(ex + 0.01), Y(ey), X(er * 0.58), fill=c['face'] if p not in ('hylobatidae', 'gorilla', 'cercopithecus') else c['light']))
    # tuft / crest
    if p == 'gorilla':
        doc.add(ellipse(X(0.44), Y(0.2), X(0.2), Y(0.16), fill=c['fur'], stroke=O, sw=sw))
    elif p == 'baby':
        d = f"M{f(X(0.36))},{f(Y(0.2))} Q{f(X(0.38))},{f(Y(0.02))} {f(X(0.5))},{f(Y(0.05))} Q{f(X(0.44))},{f(Y(0.1))} {f(X(0.48))},{f(Y(0.18))}Z"
        doc.add(path(d, fill=c['fur'], stroke=O, sw=sw * 0.8))
    elif p == 'papio':
        # shaggy mane behind head
        spikes = []
        for k in range(7):
            a = math.pi * (0.6 + k * 0.15)
            rr = 1.0 if k % 2 == 0 else 0.9
            spikes.append((X(hx + (hrx + 0.06) * rr * math.cos(a)), Y(hy + (hry + 0.03) * rr * math.sin(a))))
        doc.add(path(smooth_closed(spikes + [(X(hx + 0.1), Y(hy - 0.2)), (X(hx + 0.1), Y(hy + 0.3))]), fill=c['dark'], stroke=O, sw=sw))
    elif p == 'macaca':
        d = f"M{f(X(0.3))},{f(Y(0.18))} Q{f(X(0.46))},{f(Y(0.0))} {f(X(0.62))},{f(Y(0.16))} Q{f(X(0.5))},{f(Y(0.12))} {f(X(0.46))},{f(Y(0.2))}Z"
        doc.add(path(d, fill=c['dark'], stroke=O, sw=sw * 0.8))
    # head
    doc.add(ellipse(X(hx), Y(hy), X(hrx), Y(hry), fill=fg, stroke=O, sw=sw))
    if p == 'gorilla':
        doc.add(ellipse(X(0.44), Y(0.2), X(0.17), Y(0.12), fill=c['fur']))
    if p == 'nasalis':
        doc.add(path(f"M{f(X(hx-hrx+0.02))},{f(Y(0.45))} Q{f(X(0.4))},{f(Y(0.06))} {f(X(0.72))},{f(Y(0.22))} Q{f(X(0.55))},{f(Y(0.3))} {f(X(hx-hrx+0.02))},{f(Y(0.45))}Z", fill=c['dark'], op=0.6))
    # highlight on the fur
    doc.add(ellipse(X(hx - 0.12), Y(hy - 0.25), X(0.1), Y(0.06), rot=-25, fill='#ffffff', op=0.22))
    # face mask (two merged ellipses)
    mk = [(0.6, 0.5, 0.25, 0.22), (0.66, 0.72, 0.22, 0.16)]
    if p == 'papio':
        mk = [(0.52, 0.46, 0.2, 0.18)]
    if p == 'lemur':
        mk = [(0.58, 0.52, 0.28, 0.24), (0.74, 0.7, 0.2, 0.12)]
    if p == 'gorilla':
        mk = [(0.6, 0.52, 0.26, 0.22), (0.64, 0.74, 0.24, 0.17)]
    if p == 'nasalis':
        mk = [(0.6, 0.5, 0.24, 0.21), (0.64, 0.74, 0.2, 0.15)]
    if p == 'hylobatidae':
        for (mx, my, rx, ry) in mk:
            doc.add(ellipse(X(mx), Y(my), X(rx), Y(ry), fill=O, stroke=O, sw=sw + 4.6))
        for (mx, my, rx, ry) in mk:
            doc.add(ellipse(X(mx), Y(my), X(rx), Y(ry), fill=c['ring'], stroke=c['ring'], sw=4.0))
    else:
        for (mx, my, rx, ry) in mk:
            doc.add(ellipse(X(mx), Y(my), X(rx), Y(ry), fill=O, stroke=O, sw=sw))
    fgrad = doc.lin([(0, mix(c['face'], '#ffffff', 0.25)), (1, mix(c['face'], '#000000', 0.12))], 0, 0, 0.3, 1)
    for (mx, my, rx, ry) in mk:
        doc.add(ellipse(X(mx), Y(my), X(rx), Y(ry), fill=fgrad))
    # per-kind details under the eyes
    ey = 0.48
    exs = (0.52, 0.73)
    if p == 'papio':
        exs, ey = (0.46, 0.62), 0.44
    eye_rx, eye_ry = 0.085, 0.115
    if p == 'gorilla':
        eye_rx, eye_ry = 0.075, 0.095
    if p == 'lemur':
        for ex in exs:
            doc.add(ellipse(X(ex), Y(ey + 0.02), X(0.12), Y(0.15), rot=-30 if ex < 0.6 else 30, fill='#2a2a2e'))
    if p == 'papio':
        mz = doc.lin([(0, '#f6c0c4'), (1, '#d47680')], 0, 0, 0, 1)
        d = f"M{f(X(0.46))},{f(Y(0.56))} Q{f(X(0.55))},{f(Y(0.5))} {f(X(0.9))},{f(Y(0.55))} Q{f(X(0.99))},{f(Y(0.6))} {f(X(0.97))},{f(Y(0.72))} Q{f(X(0.92))},{f(Y(0.86))} {f(X(0.62))},{f(Y(0.86))} Q{f(X(0.44))},{f(Y(0.84))} {f(X(0.46))},{f(Y(0.56))}Z"
        doc.add(path(d, fill=mz, stroke=O, sw=sw))
        doc.add(path(f"M{f(X(0.58))},{f(Y(0.6))} Q{f(X(0.75))},{f(Y(0.56))} {f(X(0.9))},{f(Y(0.6))}", stroke='#ffffff', sw=1.4, op=0.6))
        doc.add(ellipse(X(0.92), Y(0.63), X(0.025), Y(0.03), fill=O))
        doc.add(ellipse(X(0.86), Y(0.64), X(0.02), Y(0.028), fill=O))
    if p == 'cercopithecus':
        # white cheek fluff and brow band
        doc.add(path(f"M{f(X(0.5))},{f(Y(0.8))} Q{f(X(0.56))},{f(Y(0.99))} {f(X(0.7))},{f(Y(0.97))} Q{f(X(0.84))},{f(Y(0.95))} {f(X(0.84))},{f(Y(0.8))} Q{f(X(0.67))},{f(Y(0.9))} {f(X(0.5))},{f(Y(0.8))}Z", fill='#f4f4ec', stroke=O, sw=sw * 0.7))
    if p == 'macaca':
        doc.add(ellipse(X(0.62), Y(0.5), X(0.2), Y(0.15), fill='#f79286', op=0.5))
    # eyes
    if not hit:
        for ex in exs:
            doc.add(ellipse(X(ex), Y(ey), X(eye_rx), Y(eye_ry), fill='#ffffff', stroke=O, sw=sw * 0.7))
            px = ex + eye_rx * 0.3
            doc.add(ellipse(X(px), Y(ey + 0.01), X(eye_rx * 0.62), Y(eye_ry * 0.64), fill=c['iris']))
            doc.add(ellipse(X(px + 0.005), Y(ey + 0.015), X(eye_rx * 0.36), Y(eye_ry * 0.4), fill='#140c08'))
            doc.add(circle(X(px - eye_rx * 0.25), Y(ey - eye_ry * 0.3), X(0.022), fill='#ffffff'))
        if p == 'gorilla':
            d = f"M{f(X(0.4))},{f(Y(0.38))} Q{f(X(0.62))},{f(Y(0.28))} {f(X(0.86))},{f(Y(0.37))} L{f(X(0.84))},{f(Y(0.42))} Q{f(X(0.62))},{f(Y(0.35))} {f(X(0.42))},{f(Y(0.43))}Z"
            doc.add(path(d, fill=c['dark'], stroke=O, sw=sw * 0.6))
    else:
        for i, ex in enumerate(exs):
            s = 1 if i == 0 else -1
            # > < squeezed eyes
            x0 = X(ex - s * eye_rx * 0.7)
            x1 = X(ex + s * eye_rx * 0.7)
            d = f"M{f(x0)},{f(Y(ey - eye_ry * 0.7))} L{f(x1)},{f(Y(ey))} L{f(x0)},{f(Y(ey + eye_ry * 0.7))}"
            doc.add(path(d, stroke='#ffffff' if p == 'lemur' else O, sw=sw * 0.95))
        # raised brows
        for ex in exs:
            doc.add(path(f"M{f(X(ex-0.07))},{f(Y(ey-0.2))} Q{f(X(ex))},{f(Y(ey-0.27))} {f(X(ex+0.07))},{f(Y(ey-0.21))}", stroke=O, sw=sw * 0.7))
        # sweat drop
        doc.add(path(f"M{f(X(0.86))},{f(Y(0.16))} Q{f(X(0.93))},{f(Y(0.27))} {f(X(0.88))},{f(Y(0.3))} Q{f(X(0.82))},{f(Y(0.28))} {f(X(0.86))},{f(Y(0.16))}Z", fill='#bfe8ff', stroke='#2a6a9a', sw=1.2))
    if p == 'cercopithecus':
        d = f"M{f(X(0.4))},{f(Y(0.36))} Q{f(X(0.62))},{f(Y(0.2))} {f(X(0.86))},{f(Y(0.32))} L{f(X(0.86))},{f(Y(0.37))} Q{f(X(0.62))},{f(Y(0.27))} {f(X(0.41))},{f(Y(0.42))}Z"
        doc.add(path(d, fill='#ffffff', stroke=O, sw=sw * 0.6))
    # nose and mouth
    if p == 'nasalis':
        ng = doc.rad([(0, '#ffd0b4'), (0.6, c['nose']), (1, '#c8603e')], 0.35, 0.3, 0.7)
        d = f"M{f(X(0.7))},{f(Y(0.54))} Q{f(X(0.78))},{f(Y(0.5))} {f(X(0.88))},{f(Y(0.6))} Q{f(X(1.0))},{f(Y(0.76))} {f(X(0.9))},{f(Y(0.84))} Q{f(X(0.8))},{f(Y(0.9))} {f(X(0.72))},{f(Y(0.8))} Q{f(X(0.68))},{f(Y(0.66))} {f(X(0.7))},{f(Y(0.54))}Z"
        mouth_y = 0.86
        if hit:
            doc.add(ellipse(X(0.66), Y(0.86), X(0.07), Y(0.07), fill='#5a1a14', stroke=O, sw=sw * 0.7))
        else:
            doc.add(path(f"M{f(X(0.58))},{f(Y(0.84))} Q{f(X(0.64))},{f(Y(0.9))} {f(X(0.72))},{f(Y(0.86))}", stroke=O, sw=sw * 0.7))
        doc.add(path(d, fill=ng, stroke=O, sw=sw))
        doc.add(ellipse(X(0.8), Y(0.62), X(0.04), Y(0.025), rot=30, fill='#ffffff', op=0.6))
    elif p == 'papio':
        if hit:
            doc.add(ellipse(X(0.72), Y(0.82), X(0.07), Y(0.06), fill='#5a1a14', stroke=O, sw=sw * 0.7))
        else:
            doc.add(path(f"M{f(X(0.62))},{f(Y(0.8))} Q{f(X(0.74))},{f(Y(0.84))} {f(X(0.84))},{f(Y(0.79))}", stroke=O, sw=sw * 0.7))
    else:
        nx, ny = 0.74, 0.64
        if p == 'lemur':
            nx, ny = 0.88, 0.66
            doc.add(ellipse(X(nx), Y(ny), X(0.06), Y(0.045), fill='#1a1a1c'))
        elif p == 'gorilla':
            doc.add(ellipse(X(nx), Y(ny), X(0.1), Y(0.065), fill=c['dark'], stroke=O, sw=sw * 0.6))
            doc.add(ellipse(X(nx - 0.04), Y(ny + 0.01), X(0.022), Y(0.018), fill=O))
            doc.add(ellipse(X(nx + 0.04), Y(ny + 0.01), X(0.022), Y(0.018), fill=O))
        else:
            doc.add(ellipse(X(nx), Y(ny), X(0.05), Y(0.032), fill=mix(c['out'], c['face'], 0.2)))
            doc.add(circle(X(nx - 0.015), Y(ny - 0.01), X(0.012), fill='#ffffff', op=0.6))
        if hit:
            doc.add(ellipse(X(0.7), Y(0.79), X(0.07), Y(0.07), fill='#5a1a14', stroke=O, sw=sw * 0.7))
            doc.add(ellipse(X(0.7), Y(0.82), X(0.04), Y(0.025), fill='#e86a6a'))
        else:
            doc.add(path(f"M{f(X(0.6))},{f(Y(0.75))} Q{f(X(0.69))},{f(Y(0.83))} {f(X(0.8))},{f(Y(0.74))}", stroke=O, sw=sw * 0.7))
    # blush
    if p not in ('hylobatidae', 'gorilla'):
        doc.add(ellipse(X(0.47 if p != 'papio' else 0.4), Y(0.66), X(0.06), Y(0.035), fill='#ff7a7a', op=0.35))
    return doc


def draw_body(p):
    c = KINDS[p]
    W, H = dims(p)[0]['body']
    W, H = W * PX, H * PX
    doc = Doc(W, H)
    sw = sw_for(p)
    O = c['out']
    fg = fur_grad(doc, c)
    cx, cy, rx, ry = W * 0.5, H * 0.52, W * 0.5 - sw, H * 0.48 - sw
    d = f"M{f(cx)},{f(cy-ry)} C{f(cx+rx*0.9)},{f(cy-ry)} {f(cx+rx)},{f(cy+ry*0.4)} {f(cx+rx*0.8)},{f(cy+ry*0.8)} C{f(cx+rx*0.5)},{f(cy+ry*1.05)} {f(cx-rx*0.5)},{f(cy+ry*1.05)} {f(cx-rx*0.8)},{f(cy+ry*0.8)} C{f(cx-rx)},{f(cy+ry*0.4)} {f(cx-rx*0.9)},{f(cy-ry)} {f(cx)},{f(cy-ry)}Z"
    doc.add(path(d, fill=fg, stroke=O, sw=sw))
    bg = doc.lin([(0, mix(c['belly'], '#ffffff', 0.3)), (1, c['belly'])], 0, 0, 0, 1)
    if p == 'gorilla':
        sg = doc.lin([(0, '#d9dde3'), (1, '#9ea3ad')], 0, 0, 0, 1)
        doc.add(path(f"M{f(W*0.12)},{f(H*0.42)} Q{f(W*0.2)},{f(H*0.1)} {f(W*0.55)},{f(H*0.1)} Q{f(W*0.5)},{f(H*0.35)} {f(W*0.22)},{f(H*0.62)} Q{f(W*0.1)},{f(H*0.55)} {f(W*0.12)},{f(H*0.42)}Z", fill=sg, op=0.95))
        doc.add(ellipse(W * 0.64, H * 0.52, W * 0.2, H * 0.24, fill=c['dark'], op=0.7))
        doc.add(path(f"M{f(W*0.54)},{f(H*0.5)} Q{f(W*0.64)},{f(H*0.56)} {f(W*0.76)},{f(H*0.48)}", stroke=O, sw=1.4, op=0.6))
    else:
        doc.add(ellipse(W * 0.6, H * 0.6, W * 0.26, H * 0.3, fill=bg))
        doc.add(path(f"M{f(W*0.56)},{f(H*0.5)} Q{f(W*0.6)},{f(H*0.54)} {f(W*0.64)},{f(H*0.5)}", stroke=O, sw=1.1, op=0.35))
    doc.add(ellipse(W * 0.32, H * 0.26, W * 0.12, H * 0.07, rot=-30, fill='#ffffff', op=0.22))
    return doc


def draw_arm(p):
    c = KINDS[p]
    W, H = dims(p)[0]['arm']
    W, H = W * PX, H * PX
    doc = Doc(W, H)
    sw = sw_for(p)
    O = c['out']
    aw = W * 0.56
    hr = W * 0.36
    top = aw / 2 + sw * 0.5
    bot = H - hr - sw * 0.6
    fg = doc.lin([(0, c['light']), (0.5, c['fur']), (1, c['dark'])], 0, 0, 1, 0)
    doc.add(line(W / 2, top, W / 2, bot - hr * 0.3, stroke=O, sw=aw + 2 * sw, cap='round'))
    doc.add(line(W / 2, top, W / 2, bot - hr * 0.3, stroke=fg, sw=aw, cap='round'))
    doc.add(line(W / 2 - aw * 0.22, top, W / 2 - aw * 0.22, bot - hr * 0.6, stroke='#ffffff', sw=aw * 0.18, op=0.25, cap='round'))
    doc.add(circle(W / 2 + W * 0.04, bot, hr, fill=c['hand'], stroke=O, sw=sw))
    doc.add(path(f"M{f(W/2+W*0.04+hr*0.1)},{f(bot+hr*0.2)} Q{f(W/2+hr*0.6)},{f(bot+hr*0.55)} {f(W/2+hr*0.9)},{f(bot+hr*0.1)}", stroke=O, sw=1, op=0.5))
    return doc


def draw_leg(p):
    c = KINDS[p]
    W, H = dims(p)[0]['leg']
    W, H = W * PX, H * PX
    doc = Doc(W, H)
    sw = sw_for(p)
    O = c['out']
    lw = W * 0.58
    top = lw / 2 + sw * 0.5
    fy = H - H * 0.14 - sw
    fg = doc.lin([(0, c['light']), (0.5, c['fur']), (1, c['dark'])], 0, 0, 1, 0)
    doc.add(line(W * 0.45, top, W * 0.42, fy - H * 0.1, stroke=O, sw=lw + 2 * sw))
    doc.add(line(W * 0.45, top, W * 0.42, fy - H * 0.1, stroke=fg, sw=lw))
    doc.add(ellipse(W * 0.56, fy, W * 0.4 - sw * 0.5, H * 0.14, fill=c['hand'], stroke=O, sw=sw))
    doc.add(ellipse(W * 0.5, fy - H * 0.04, W * 0.16, H * 0.04, fill='#ffffff', op=0.3))
    return doc


def draw_tail(p):
    c = KINDS[p]
    W, H = dims(p)[0]['tail']
    W, H = W * PX, H * PX
    doc = Doc(W, H)
    sw = sw_for(p)
    O = c['out']
    if p in ('gorilla', 'hylobatidae', 'macaca'):
        doc.add(ellipse(W * 0.45, H * 0.5, W * 0.4, H * 0.34, fill=c['fur'], stroke=O, sw=sw))
        doc.add(ellipse(W * 0.38, H * 0.42, W * 0.16, H * 0.12, fill='#ffffff', op=0.2))
        return doc
    t = H * (0.16 if p != 'lemur' else 0.2)
    if p == 'lemur':
        d = f"M{f(2)},{f(H*0.5)} C{f(W*0.35)},{f(H*0.15)} {f(W*0.7)},{f(H*0.2)} {f(W*0.82)},{f(H*0.42)} C{f(W*0.9)},{f(H*0.58)} {f(W*0.86)},{f(H*0.72)} {f(W*0.74)},{f(H*0.76)}"
    else:
        d = f"M{f(2)},{f(H*0.5)} C{f(W*0.4)},{f(H*0.2)} {f(W*0.8)},{f(H*0.1)} {f(W*0.86)},{f(H*0.45)} C{f(W*0.9)},{f(H*0.72)} {f(W*0.7)},{f(H*0.8)} {f(W*0.6)},{f(H*0.64)}"
    doc.add(path(d, stroke=O, sw=t + 2 * sw))
    if p == 'lemur':
        doc.add(path(d, stroke='#f4f4f0', sw=t))
        doc.add(path(d, stroke='#1e1e22', sw=t, extra=f'stroke-dasharray="{f(t*0.8)} {f(t*0.8)}"', cap='butt'))
        doc.add(path(d, stroke='#ffffff', sw=t * 0.2, op=0.3))
    else:
        fg = doc.lin([(0, c['light']), (1, c['fur'])], 0, 0, 0, 1)
        doc.add(path(d, stroke=c['fur'], sw=t))
        doc.add(path(d, stroke=c['light'], sw=t * 0.3, op=0.5))
    return doc


# ------------------------------------------------------------------ rig

# Each species stands, flies and uses its skill in its own way, so it reads at a glance by its
# pose as much as by its colours. Angles are added to the parts' set-up angles; an arm or leg at
# 0 hangs down, +90 points forward (the monkeys face right), 180 straight up.
STYLE = {
    # idle stance: body lean, arm/leg angles, tail angle; flight arms (front, back); flight legs
    'baby':          dict(lean=0,   arms=(0, 0),     legs=(0, 0),   tail=0,   fly=(-112, -96), flylegs=(-28, -44)),
    'cercopithecus': dict(lean=0,   arms=(8, -8),    legs=(0, 0),   tail=-45, fly=(150, 128),  flylegs=(-40, 30)),
    'papio':         dict(lean=-22, arms=(26, 18),   legs=(10, -6), tail=-70, fly=(92, 80),    flylegs=(-50, -30)),
    'macaca':        dict(lean=4,   arms=(48, 38),   legs=(30, 24), tail=0,   fly=(-158, -146), flylegs=(-70, -58)),
    'lemur':         dict(lean=0,   arms=(6, -6),    legs=(0, 0),   tail=-10, fly=(108, -104), flylegs=(-20, -50)),
    'nasalis':       dict(lean=6,   arms=(44, 30),   legs=(6, -6),  tail=0,   fly=(168, 128),  flylegs=(-24, -40)),
    'hylobatidae':   dict(lean=0,   arms=(166, 156), legs=(18, 8),  tail=0,   fly=(166, 156),  flylegs=(-46, -30)),
    'gorilla':       dict(lean=-16, arms=(18, 10),   legs=(14, -8), tail=0,   fly=(84, 72),    flylegs=(-30, -20)),
}


def rig(p):
    D, k = dims(p)
    c = KINDS[p]
    st = STYLE[p]
    spr = lambda n: f"Sprites/Monkeys/{p}_{n}"
    r3 = lambda v: round(v, 3)
    bw, bh = D['body']
    hw, hh = D['head']
    aw, ah = D['arm']
    lw, lh = D['leg']
    tw, th = D['tail']
    by = -0.10 * k
    if p == 'gorilla':
        by = -0.12 * k
    parts = []

    def part(name, sprite, parent, x, y, w, h, px, py, rot, order):
        parts.append(dict(name=name, sprite=sprite if '/' in sprite else spr(sprite), parent=parent, x=r3(x),
                          y=r3(y), w=r3(w), h=r3(h), pivotX=px, pivotY=py, rot=rot, order=order))
    part('body', 'body', 'root', -0.03 * k, by, bw, bh, 0.5, 0.5, 0, 3)
    tail_x, tail_y, tail_rot = -bw * 0.40, -bh * 0.22, 140
    if p == 'lemur':
        tail_rot = 115
    if p in ('gorilla', 'hylobatidae', 'macaca'):
        tail_x, tail_y, tail_rot = -bw * 0.36, -bh * 0.26, 190
    part('tail', 'tail', 'body', tail_x, tail_y, tw, th, 0.0, 0.5, tail_rot, 0)
    sh_y = bh * 0.2
    part('arm_back', 'arm', 'body', bw * 0.14, sh_y, aw, ah, 0.5, 0.9, 12, 1)
    hip_y = -bh * 0.3
    part('leg_back', 'leg', 'body', bw * 0.16, hip_y, lw, lh, 0.5, 0.9, 6, 2)
    part('leg_front', 'leg', 'body', -bw * 0.1, hip_y, lw, lh, 0.5, 0.9, -4, 4)
    neck_y = bh * 0.28 if p != 'gorilla' else bh * 0.22
    part('head', 'head', 'body', bw * 0.14, neck_y, hw, hh, 0.45, 0.15, 0, 5)
    part('arm_front', 'arm', 'body', -bw * 0.02, sh_y, aw, ah, 0.5, 0.9, 4, 6)
    if p == 'hylobatidae':
        # The rock it carries overhead until its skill drops it.
        part('rock', 'Sprites/Monkeys/rock', 'body', bw * 0.08, sh_y + ah + 0.1 * k, 0.5 * k, 0.5 * k, 0.5, 0.5, 0, 7)
    head = spr('head')
    hit = spr('head_hit')
    u = k  # offsets scale

    def K(t, **kw):
        d = {'t': round(t, 3)}
        for a, b in kw.items():
            d[a] = round(b, 3) if isinstance(b, float) else b
        return d

    af, ab = st['arms']
    lf, lb = st['legs']
    lean, tail0 = st['lean'], st['tail']
    ff, fb = st['fly']
    flf, flb = st['flylegs']
    A = {}
    # -- idle: the species' own stance, breathing --------------------------------------------
    A['idle_01'] = dict(duration=1.6, loop=True, keys={
        'body': [K(0, sx=1, sy=1, rot=lean), K(0.8, sx=0.98, sy=1.04, y=0.004 * u, rot=lean), K(1.6, sx=1, sy=1, y=0.0, rot=lean)],
        'head': [K(0, rot=-lean * 0.8, sprite=head), K(0.8, rot=-lean * 0.8 + 4, y=0.008 * u), K(1.6, rot=-lean * 0.8, y=0.0)],
        'tail': [K(0, rot=tail0), K(0.8, rot=tail0 + 12), K(1.6, rot=tail0)],
        'arm_front': [K(0, rot=af), K(0.8, rot=af + 5), K(1.6, rot=af)],
        'arm_back': [K(0, rot=ab), K(0.8, rot=ab - 5), K(1.6, rot=ab)],
        'leg_front': [K(0, rot=lf)], 'leg_back': [K(0, rot=lb)],
    })
    if p == 'hylobatidae':  # the rock bobs with its breath
        A['idle_01']['keys']['arm_front'] = [K(0, rot=af), K(0.8, rot=af - 4), K(1.6, rot=af)]
        A['idle_01']['keys']['arm_back'] = [K(0, rot=ab), K(0.8, rot=ab - 4), K(1.6, rot=ab)]
        A['idle_01']['keys']['rock'] = [K(0, y=0.0, alpha=1.0), K(0.8, y=-0.02 * u), K(1.6, y=0.0)]
    A['idle_02'] = idle_variation(p, K, st, head, hit, u)
    # -- on the band: crouched, ready ---------------------------------------------------------
    A['wing_00'] = dict(duration=0.8, loop=True, keys={
        'body': [K(0, sx=1.06, sy=0.9, y=-0.03 * u, rot=6), K(0.4, sx=1.07, sy=0.88, y=-0.035 * u), K(0.8, sx=1.06, sy=0.9, y=-0.03 * u)],
        'head': [K(0, rot=-6, sprite=head), K(0.4, rot=-8), K(0.8, rot=-6)],
        'arm_front': [K(0, rot=78 if p != 'hylobatidae' else af), K(0.4, rot=84 if p != 'hylobatidae' else af + 4), K(0.8, rot=78 if p != 'hylobatidae' else af)],
        'arm_back': [K(0, rot=66 if p != 'hylobatidae' else ab), K(0.4, rot=72 if p != 'hylobatidae' else ab + 4), K(0.8, rot=66 if p != 'hylobatidae' else ab)],
        'leg_front': [K(0, rot=50), K(0.8, rot=50)],
        'leg_back': [K(0, rot=34), K(0.8, rot=34)],
        'tail': [K(0, rot=tail0 - 20), K(0.4, rot=tail0 - 12), K(0.8, rot=tail0 - 20)],
    })

    def fly(armf, armb, legf, legb, dur=0.4, flap=10):
        return dict(duration=dur, loop=True, keys={
            'body': [K(0, rot=-8, sx=1, sy=1), K(dur / 2, rot=-10), K(dur, rot=-8)],
            'head': [K(0, rot=6, sprite=head), K(dur / 2, rot=8), K(dur, rot=6)],
            'arm_front': [K(0, rot=armf), K(dur / 2, rot=armf - flap if armf < 0 else armf + flap), K(dur, rot=armf)],
            'arm_back': [K(0, rot=armb), K(dur / 2, rot=armb - flap), K(dur, rot=armb)],
            'leg_front': [K(0, rot=legf), K(dur / 2, rot=legf - 6), K(dur, rot=legf)],
            'leg_back': [K(0, rot=legb), K(dur / 2, rot=legb + 6), K(dur, rot=legb)],
            'tail': [K(0, rot=tail0 - 30), K(dur / 2, rot=tail0 - 15), K(dur, rot=tail0 - 30)],
        })
    A['wing_01'] = fly(ff, fb, flf, flb, flap=30 if p == 'nasalis' else 10)
    if p == 'nasalis':  # flaps its arms like wings
        A['wing_01']['duration'] = 0.3
    A['wing_01_02'] = fly(100, -105, -28, -44)

    def brace(armf, armb):
        return dict(duration=0.5, loop=False, keys={
            'body': [K(0, sx=1.2, sy=0.8), K(0.15, sx=0.9, sy=1.12), K(0.3, sx=1.05, sy=0.95), K(0.5, sx=1, sy=1)],
            'head': [K(0, rot=-8, sprite=hit), K(0.15, rot=6), K(0.5, rot=0)],
            'arm_front': [K(0, rot=armf * 0.6), K(0.1, rot=armf), K(0.3, rot=armf - 8), K(0.5, rot=armf)],
            'arm_back': [K(0, rot=armb * 0.6), K(0.1, rot=armb), K(0.3, rot=armb + 8), K(0.5, rot=armb)],
            'leg_front': [K(0, rot=0), K(0.1, rot=38), K(0.5, rot=30)],
            'leg_back': [K(0, rot=0), K(0.1, rot=-38), K(0.5, rot=-30)],
            'tail': [K(0, rot=0), K(0.15, rot=35), K(0.3, rot=15), K(0.5, rot=25)],
        })
    A['wing_02'] = brace(165, 150)
    A['wing_02_02'] = brace(118, -118)
    A['skill'] = skill_pose(p, K, st, head, hit, u)
    A['escape'] = dict(duration=1.0, loop=False, keys={
        'body': [K(0, y=0.0, sx=1, sy=1), K(0.15, y=-0.03 * u, sx=1.1, sy=0.88), K(0.4, y=0.34 * u, sx=0.95, sy=1.08), K(0.6, y=0.4 * u, sx=1, sy=1),
                 K(0.85, y=0.0, sx=1.1, sy=0.9), K(1.0, y=0.0, sx=1, sy=1)],
        'head': [K(0, rot=0, sprite=head), K(0.4, rot=10), K(0.85, rot=-4), K(1.0, rot=0)],
        'arm_front': [K(0, rot=0), K(0.3, rot=165), K(0.5, rot=145), K(0.7, rot=168), K(0.9, rot=150), K(1.0, rot=0)],
        'arm_back': [K(0, rot=0), K(0.3, rot=150), K(0.5, rot=168), K(0.7, rot=145), K(0.9, rot=160), K(1.0, rot=0)],
        'leg_front': [K(0, rot=0), K(0.15, rot=30), K(0.45, rot=45), K(0.8, rot=10), K(1.0, rot=0)],
        'leg_back': [K(0, rot=0), K(0.15, rot=20), K(0.45, rot=-30), K(0.8, rot=5), K(1.0, rot=0)],
        'tail': [K(0, rot=0), K(0.4, rot=30), K(0.7, rot=-20), K(1.0, rot=0)],
    })
    A['escpe'] = json.loads(json.dumps(A['escape']))
    if p == 'hylobatidae':
        # Once thrown (or on the way out) the rock is no longer in its hands.
        for name in ('wing_01_02', 'wing_02_02', 'escpe'):
            A[name]['keys']['rock'] = [K(0, alpha=0.0)]
    return dict(parts=parts, skins={'default': {}}, animations=A)


def idle_variation(p, K, st, head, hit, u):
    """Now and then, something only this species does."""
    af, ab = st['arms']
    lean = st['lean']
    if p == 'gorilla':  # beats its chest, mouth open
        keys = {'body': [K(0, rot=lean), K(0.2, rot=lean + 14, sy=1.06), K(1.2, rot=lean + 14, sy=1.06), K(1.4, rot=lean, sy=1.0)],
                'head': [K(0, rot=0, sprite=head), K(0.2, rot=12, sprite=hit), K(1.2, rot=12), K(1.4, rot=0, sprite=head)],
                'arm_front': [K(0, rot=af)] + [K(0.2 + 0.2 * i, rot=110 if i % 2 == 0 else 70) for i in range(6)] + [K(1.4, rot=af)],
                'arm_back': [K(0, rot=ab)] + [K(0.2 + 0.2 * i, rot=70 if i % 2 == 0 else 110) for i in range(6)] + [K(1.4, rot=ab)]}
        return dict(duration=1.4, loop=False, keys=keys)
    if p == 'papio':  # a huge yawn
        keys = {'head': [K(0, rot=0, sprite=head), K(0.3, rot=28, sprite=hit), K(0.9, rot=30), K(1.2, rot=0, sprite=head)],
                'body': [K(0, rot=lean), K(0.3, rot=lean + 10), K(0.9, rot=lean + 10), K(1.2, rot=lean)],
                'arm_front': [K(0, rot=af), K(0.3, rot=af - 20), K(0.9, rot=af - 20), K(1.2, rot=af)]}
        return dict(duration=1.2, loop=False, keys=keys)
    if p == 'lemur':  # sunbathes, arms spread
        keys = {'body': [K(0, rot=0), K(0.3, rot=6, sy=1.05), K(1.3, rot=6, sy=1.05), K(1.6, rot=0, sy=1.0)],
                'arm_front': [K(0, rot=af), K(0.3, rot=120), K(1.3, rot=125), K(1.6, rot=af)],
                'arm_back': [K(0, rot=ab), K(0.3, rot=-120), K(1.3, rot=-125), K(1.6, rot=ab)],
                'head': [K(0, rot=0, sprite=head), K(0.3, rot=14), K(1.3, rot=14), K(1.6, rot=0)],
                'tail': [K(0, rot=st['tail']), K(0.8, rot=st['tail'] + 25), K(1.6, rot=st['tail'])]}
        return dict(duration=1.6, loop=False, keys=keys)
    if p == 'macaca':  # scratches its head
        keys = {'arm_front': [K(0, rot=af)] + [K(0.2 + 0.15 * i, rot=172 if i % 2 == 0 else 150) for i in range(6)] + [K(1.3, rot=af)],
                'head': [K(0, rot=0, sprite=head), K(0.2, rot=-10), K(1.1, rot=-10), K(1.3, rot=0)]}
        return dict(duration=1.3, loop=False, keys=keys)
    if p == 'nasalis':  # pats its belly
        keys = {'arm_front': [K(0, rot=af)] + [K(0.15 + 0.15 * i, rot=af + (25 if i % 2 == 0 else 0)) for i in range(6)] + [K(1.2, rot=af)],
                'body': [K(0, sx=1.0)] + [K(0.15 + 0.15 * i, sx=1.06 if i % 2 == 0 else 1.0) for i in range(6)] + [K(1.2, sx=1.0)],
                'head': [K(0, rot=0, sprite=head), K(0.2, rot=8), K(1.0, rot=8), K(1.2, rot=0)]}
        return dict(duration=1.2, loop=False, keys=keys)
    if p == 'hylobatidae':  # lifts the rock like a prize
        keys = {'body': [K(0, y=0.0), K(0.3, y=0.05 * u), K(0.6, y=0.0), K(0.9, y=0.05 * u), K(1.2, y=0.0)],
                'arm_front': [K(0, rot=af), K(0.3, rot=af + 8), K(0.6, rot=af), K(0.9, rot=af + 8), K(1.2, rot=af)],
                'arm_back': [K(0, rot=ab), K(0.3, rot=ab + 8), K(0.6, rot=ab), K(0.9, rot=ab + 8), K(1.2, rot=ab)],
                'head': [K(0, rot=0, sprite=head), K(0.3, rot=12), K(0.9, rot=12), K(1.2, rot=0)]}
        return dict(duration=1.2, loop=False, keys=keys)
    if p == 'cercopithecus':  # a hop with its tail swishing
        keys = {'body': [K(0, y=0.0), K(0.2, y=-0.03 * u, sy=0.9), K(0.45, y=0.2 * u, sy=1.08), K(0.7, y=0.0, sy=0.92), K(0.9, y=0.0, sy=1.0)],
                'tail': [K(0, rot=st['tail']), K(0.3, rot=st['tail'] + 40), K(0.6, rot=st['tail'] - 20), K(0.9, rot=st['tail'])],
                'arm_front': [K(0, rot=af), K(0.45, rot=150), K(0.9, rot=af)],
                'arm_back': [K(0, rot=ab), K(0.45, rot=140), K(0.9, rot=ab)],
                'head': [K(0, rot=0, sprite=head)]}
        return dict(duration=0.9, loop=False, keys=keys)
    # the plain monkey waves
    return dict(duration=1.2, loop=False, keys={
        'body': [K(0, rot=0), K(0.3, rot=4), K(0.9, rot=4), K(1.2, rot=0)],
        'head': [K(0, rot=0, sprite=head), K(0.3, rot=-10), K(0.45, rot=-6), K(0.6, rot=-10), K(0.75, rot=-6), K(0.9, rot=-8), K(1.2, rot=0)],
        'arm_front': [K(0, rot=0), K(0.3, rot=160), K(0.45, rot=145), K(0.6, rot=162), K(0.75, rot=145), K(0.9, rot=158), K(1.2, rot=0)],
        'arm_back': [K(0, rot=0), K(0.6, rot=-8), K(1.2, rot=0)],
        'tail': [K(0, rot=0), K(0.4, rot=-12), K(0.8, rot=10), K(1.2, rot=0)],
        'leg_front': [K(0, rot=0)], 'leg_back': [K(0, rot=0)],
    })


def skill_pose(p, K, st, head, hit, u):
    """The pose of the skill, drawn the moment the player taps."""
    if p == 'cercopithecus':  # flings out arms and legs and whirls: three monkeys now
        keys = {'body': [K(0, rot=0, sx=1, sy=1), K(0.15, rot=-120, sx=1.15, sy=1.15), K(0.35, rot=-300), K(0.5, rot=-360, sx=1, sy=1)],
                'arm_front': [K(0, rot=40), K(0.15, rot=150), K(0.5, rot=150)],
                'arm_back': [K(0, rot=30), K(0.15, rot=-130), K(0.5, rot=-130)],
                'leg_front': [K(0, rot=0), K(0.15, rot=50), K(0.5, rot=50)],
                'leg_back': [K(0, rot=0), K(0.15, rot=-50), K(0.5, rot=-50)],
                'head': [K(0, rot=0, sprite=hit), K(0.5, rot=0)]}
        return dict(duration=0.5, loop=False, keys=keys)
    if p == 'papio':  # roars ahead, arms thrown back
        keys = {'head': [K(0, rot=0, sprite=hit), K(0.1, rot=18), K(0.45, rot=22), K(0.6, rot=6)],
                'body': [K(0, sx=1.0, sy=1.0), K(0.1, sx=1.15, sy=0.92), K(0.45, sx=1.18, sy=0.9), K(0.6, sx=1, sy=1)],
                'arm_front': [K(0, rot=0), K(0.1, rot=-70), K(0.6, rot=-60)],
                'arm_back': [K(0, rot=0), K(0.1, rot=-85), K(0.6, rot=-75)],
                'tail': [K(0, rot=-70), K(0.1, rot=-20), K(0.6, rot=-30)]}
        return dict(duration=0.6, loop=False, keys=keys)
    if p == 'macaca':  # tucks in like a dart
        keys = {'body': [K(0, sx=1, sy=1), K(0.1, sx=1.25, sy=0.82), K(0.6, sx=1.2, sy=0.85)],
                'arm_front': [K(0, rot=-100), K(0.1, rot=-168), K(0.6, rot=-164)],
                'arm_back': [K(0, rot=-90), K(0.1, rot=-160), K(0.6, rot=-156)],
                'leg_front': [K(0, rot=-30), K(0.1, rot=-80), K(0.6, rot=-78)],
                'leg_back': [K(0, rot=-40), K(0.1, rot=-84), K(0.6, rot=-82)],
                'head': [K(0, rot=0, sprite=head), K(0.1, rot=-8), K(0.6, rot=-8)]}
        return dict(duration=0.6, loop=False, keys=keys)
    if p == 'lemur':  # the striped tail whirls round
        # stretched out to the reach of its bat while it spins
        keys = {'tail': [K(0, rot=0, sx=1.0, sy=1.0), K(0.06, sx=2.5, sy=1.2), K(0.125, rot=-180), K(0.25, rot=-360),
                         K(0.375, rot=-540), K(0.5, rot=-720, sx=2.5, sy=1.2), K(0.6, rot=-720, sx=1.0, sy=1.0)],
                'arm_front': [K(0, rot=60), K(0.1, rot=110), K(0.6, rot=110)],
                'arm_back': [K(0, rot=-60), K(0.1, rot=-110), K(0.6, rot=-110)],
                'body': [K(0, rot=0), K(0.3, rot=-12), K(0.6, rot=0)],
                'head': [K(0, rot=0, sprite=hit), K(0.6, rot=0)]}
        return dict(duration=0.6, loop=False, keys=keys)
    if p == 'nasalis':  # dives nose first, arms ahead
        keys = {'head': [K(0, rot=0, sprite=hit), K(0.15, rot=-30), K(0.6, rot=-26)],
                'arm_front': [K(0, rot=120), K(0.15, rot=70), K(0.6, rot=66)],
                'arm_back': [K(0, rot=110), K(0.15, rot=60), K(0.6, rot=56)],
                'leg_front': [K(0, rot=0), K(0.15, rot=-60), K(0.6, rot=-56)],
                'leg_back': [K(0, rot=0), K(0.15, rot=-70), K(0.6, rot=-66)],
                'body': [K(0, sx=1, sy=1), K(0.15, sx=1.08, sy=0.95), K(0.6, sx=1.05, sy=0.97)]}
        return dict(duration=0.6, loop=False, keys=keys)
    if p == 'hylobatidae':  # hurls the rock down: only the last tenth of a second is shown
        keys = {'arm_front': [K(0, rot=166), K(0.4, rot=180), K(0.5, rot=40)],
                'arm_back': [K(0, rot=156), K(0.4, rot=172), K(0.5, rot=30)],
                'body': [K(0, sx=1, sy=1), K(0.4, sx=0.95, sy=1.1), K(0.5, sx=1.1, sy=0.9)],
                'rock': [K(0, alpha=1.0, y=0.0), K(0.4, alpha=1.0, y=0.06 * u), K(0.45, alpha=1.0, y=-0.3 * u), K(0.5, alpha=0.0, y=-0.5 * u)],
                'head': [K(0, rot=0, sprite=head), K(0.45, rot=-16, sprite=hit), K(0.5, rot=-16)]}
        return dict(duration=0.5, loop=False, keys=keys)
    if p == 'gorilla':  # both fists up, then down like a hammer
        keys = {'arm_front': [K(0, rot=100), K(0.15, rot=178), K(0.3, rot=-10), K(0.6, rot=-6)],
                'arm_back': [K(0, rot=90), K(0.15, rot=172), K(0.3, rot=-20), K(0.6, rot=-16)],
                'body': [K(0, sx=1, sy=1, rot=0), K(0.15, sx=0.92, sy=1.12, rot=0), K(0.3, sx=1.2, sy=0.85, rot=0), K(0.6, sx=1.12, sy=0.9, rot=0)],
                'leg_front': [K(0, rot=0), K(0.3, rot=40), K(0.6, rot=36)],
                'leg_back': [K(0, rot=0), K(0.3, rot=-40), K(0.6, rot=-36)],
                'head': [K(0, rot=0, sprite=hit), K(0.3, rot=-10), K(0.6, rot=-10)]}
        return dict(duration=0.6, loop=False, keys=keys)
    # the plain monkey has no skill; the pose stays for completeness of the rig
    return dict(duration=0.6, loop=False, keys={
        'body': [K(0, sx=1.05, sy=0.9, y=-0.02 * u), K(0.2, sx=1.06, sy=1.14, y=0.04 * u), K(0.6, sx=1, sy=1, y=0.0)],
        'head': [K(0, rot=0, sprite=head), K(0.2, rot=10), K(0.6, rot=0)],
        'arm_front': [K(0, rot=30), K(0.2, rot=172), K(0.6, rot=0)],
        'arm_back': [K(0, rot=20), K(0.2, rot=158), K(0.6, rot=0)]})


def save_json(rel, obj):
    path_ = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    with open(path_, 'w') as fh:
        json.dump(obj, fh, indent=1)


def main():
    for p in KINDS:
        draw_body(p).save(f"Sprites/Monkeys/{p}_body.svg")
        draw_head(p, False).save(f"Sprites/Monkeys/{p}_head.svg")
        draw_head(p, True).save(f"Sprites/Monkeys/{p}_head_hit.svg")
        draw_arm(p).save(f"Sprites/Monkeys/{p}_arm.svg")
        draw_leg(p).save(f"Sprites/Monkeys/{p}_leg.svg")
        draw_tail(p).save(f"Sprites/Monkeys/{p}_tail.svg")
        save_json(f"Skeletons/{p}.json", rig(p))


if __name__ == '__main__':
    main()

"""Validate generated art: XML parses, only simple SVG elements, sizes, rigs reference existing pictures."""
import json
import os
import re
import sys
import xml.dom.minidom

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'Resources'))
ALLOWED = {'svg', 'defs', 'g', 'path', 'rect', 'circle', 'ellipse', 'polygon', 'polyline', 'line',
           'linearGradient', 'radialGradient', 'stop'}
bad = 0
n = 0
for dp, _, fs in os.walk(ROOT):
    for fn in fs:
        p = os.path.join(dp, fn)
        if fn.endswith('.svg'):
            n += 1
            dom = xml.dom.minidom.parse(p)
            svg = dom.documentElement
            vb = svg.getAttribute('viewBox').split()
            if not (svg.getAttribute('width') and vb and vb[2] == svg.getAttribute('width') and vb[3] == svg.getAttribute('height')):
                print('size mismatch', p); bad += 1
            for el in dom.getElementsByTagName('*'):
                if el.tagName not in ALLOWED:
                    print('element', el.tagName, p); bad += 1
            if os.path.getsize(p) > 26000:
                print('large', os.path.getsize(p), p)
        elif fn.endswith('.json') and os.path.basename(dp) == 'Skeletons':
            rig = json.load(open(p))
            names = set()
            for part in rig['parts']:
                assert part['parent'] == 'root' or part['parent'] in names, (p, part['name'])
                names.add(part['name'])
                if not os.path.exists(os.path.join(ROOT, part['sprite'] + '.svg')):
                    print('missing sprite', part['sprite'], p); bad += 1
            sprites = [v for s in rig['skins'].values() for v in s.values()]
            for a in rig['animations'].values():
                for part, keys in a['keys'].items():
                    assert part in names, (p, part)
                    ts = [k['t'] for k in keys]
                    assert ts == sorted(ts), (p, part)
                    sprites += [k['sprite'] for k in keys if 'sprite' in k]
            for s in sprites:
                if not os.path.exists(os.path.join(ROOT, s + '.svg')):
                    print('missing sprite', s, p); bad += 1
print(n, 'svg files checked,', bad, 'problems')
sys.exit(1 if bad else 0)

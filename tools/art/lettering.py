"""The banner words of every language but English (whose hand-drawn letters are in hud.py),
drawn from the Noto fonts the game's texts use: each word is shaped by HarfBuzz (hb-shape,
Debian libharfbuzz-bin), so Devanagari and Thai join and stack as they must, and its glyph
outlines are taken from the font by fontTools (python3-fonttools) and written as SVG paths,
with the same shadow, outline and gradient as the English banners.

Run by generate.py; needs Debian's /usr/bin/python3 (fontTools) and hb-shape.
"""
import json
import subprocess

from common import Doc, f

NOTO = '/usr/share/fonts/truetype/noto/'
CJK = '/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc'
LATIN = (NOTO + 'NotoSans-Bold.ttf', 0)
# The face for each language (file, index in a collection); Latin, Cyrillic and Vietnamese share
# Noto Sans.
FACES = {
    'ko': (CJK, 1), 'ja': (CJK, 0), 'zhs': (CJK, 2), 'zht': (CJK, 3),
    'th': (NOTO + 'NotoSansThai-Bold.ttf', 0), 'hi': (NOTO + 'NotoSansDevanagari-Bold.ttf', 0),
}
WORDS = {
    'banner_clear_text': {
        'ko': '스테이지 클리어!', 'ja': 'ステージクリア！', 'zhs': '过关啦！', 'zht': '過關啦！',
        'de': 'GESCHAFFT!', 'fr': 'NIVEAU RÉUSSI !', 'es': '¡NIVEL SUPERADO!', 'it': 'LIVELLO SUPERATO!',
        'pt': 'FASE CONCLUÍDA!', 'id': 'TAHAP SELESAI!', 'vi': 'QUA MÀN!', 'tr': 'BÖLÜM TAMAM!',
        'th': 'ผ่านด่าน!', 'ru': 'УРОВЕНЬ ПРОЙДЕН!', 'hi': 'स्टेज पार!',
    },
    'banner_fail_text': {
        'ko': '아깝다!', 'ja': 'おしい！', 'zhs': '差一点！', 'zht': '差一點！',
        'de': 'KNAPP DANEBEN!', 'fr': 'PRESQUE !', 'es': '¡CASI!', 'it': 'QUASI!',
        'pt': 'QUASE!', 'id': 'SEDIKIT LAGI!', 'vi': 'SUÝT NỮA!', 'tr': 'ÇOK YAKLAŞTIN!',
        'th': 'เกือบแล้ว!', 'ru': 'ПОЧТИ!', 'hi': 'बस थोड़ा सा!',
    },
}
COLOURS = {
    'banner_clear_text': (['#ffffff', '#fffbd0', '#ffd23a'], '#173f0a'),
    'banner_fail_text': (['#ffffff', '#ffe8d8', '#ffb08a'], '#3a0c06'),
}

_fonts = {}


def _font(face):
    from fontTools.ttLib import TTFont
    if face not in _fonts:
        _fonts[face] = TTFont(face[0], fontNumber=face[1])
    return _fonts[face]


def _runs(text, face):
    """Splits the text where the face lacks a character (a Thai or Devanagari face has no '!'):
    those parts take the Latin face."""
    cmap = _font(face).getBestCmap()
    runs = []
    for ch in text:
        use = face if ord(ch) in cmap or ch.isspace() else LATIN
        if runs and runs[-1][0] == use:
            runs[-1][1] += ch
        else:
            runs.append([use, ch])
    return runs


def _shaped(text, face):
    """(face, glyph name, x, y) in font units scaled to 1000 per em, and the total advance."""
    out, x = [], 0.0
    for use, part in _runs(text, face):
        font = _font(use)
        k = 1000.0 / font['head'].unitsPerEm
        cmd = ['hb-shape', '--no-glyph-names', '--output-format=json', f'--face-index={use[1]}', use[0], part]
        glyphs = json.loads(subprocess.run(cmd, check=True, capture_output=True, text=True).stdout)
        order = font.getGlyphOrder()
        for g in glyphs:
            out.append((use, order[g['g']], x + g['dx'] * k, g['dy'] * k))
            x += g['ax'] * k
    return out, x


def _outline(face, name):
    from fontTools.pens.svgPathPen import SVGPathPen
    font = _font(face)
    glyphs = font.getGlyphSet()
    pen = SVGPathPen(glyphs, ntos=lambda v: f(v))
    glyphs[name].draw(pen)
    return pen.getCommands(), 1000.0 / font['head'].unitsPerEm


def word_picture(text, face, fill_stops, outline, W=600, H=110):
    doc = Doc(W, H)
    shaped, width = _shaped(text, face)
    # Caps height of about 0.72 em fills the banner's 66 px lettering band, as the English does.
    k = min(66 / 720.0, (W - 40) / max(width, 1))
    x0 = (W - width * k) / 2
    base = H / 2 + 0.36 * 1000 * k
    parts = []
    for use, name, x, y in shaped:
        d, unit = _outline(use, name)
        if not d:
            continue
        s = k * unit
        parts.append((f(x0 + x * k), f(base - y * k), round(s, 5), d))
    # Per glyph, top to bottom: the glyphs sit in their own (flipped) font space.
    g = doc.lin([(0, fill_stops[2]), (0.5, fill_stops[1]), (1, fill_stops[0])])
    # Shadow, outline, face: the outline and shadow strokes are in picture pixels whatever the scale.
    for shift, fill, stroke, sw, extra in ((('2', '3'), '#000000', '#000000', 12, ' opacity="0.3"'),
                                           (('0', '0'), outline, outline, 12, ''), (('0', '0'), g, None, 0, '')):
        for tx, ty, s, d in parts:
            stroke_attrs = (f' stroke="{stroke}" stroke-width="{f(sw / s)}" stroke-linejoin="round"'
                            if stroke else '')
            doc.add(f'<g transform="translate({tx},{ty}) translate({shift[0]},{shift[1]}) scale({s},{-s})"{extra}>'
                    f'<path d="{d}" fill="{fill}"{stroke_attrs}/></g>')
    return doc


def main():
    for name, words in WORDS.items():
        stops, outline = COLOURS[name]
        for lang, text in words.items():
            word_picture(text, FACES.get(lang, LATIN), stops, outline).save(f'Png/{name}_{lang}.svg')


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Cuts the fonts the game draws with down to the characters its texts use, for the page.

The desktop game reads Debian's DejaVu and Noto fonts from /usr/share/fonts; the page packs
the same files at the same places, each holding only the characters of the game's texts (the
language files and every other text resource) and printable ASCII and Latin-1 (for what the
player types). A character's decomposition is kept with it (shapers may draw the parts).
The Noto CJK collection keeps its first four faces (Japanese, Korean,
Simplified and Traditional Chinese) in the same order, so a face's number means the same.

    web/cut-fonts.py RESOURCES_DIR OUT_DIR
"""
import os
import sys
import unicodedata

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection

FONTS = "/usr/share/fonts"
# The files FontChain looks for, below /usr/share/fonts.
SINGLE = [
    "truetype/dejavu/DejaVuSans-Bold.ttf",
    "truetype/noto/NotoSans-Bold.ttf",
    "truetype/noto/NotoSansThai-Bold.ttf",
    "truetype/noto/NotoSansDevanagari-Bold.ttf",
    "truetype/noto/NotoSansSymbols-Bold.ttf",
]
COLLECTION = "opentype/noto/NotoSansCJK-Bold.ttc"
COLLECTION_FACES = 4


def text_characters(resources):
    chars = set(chr(c) for c in range(0x20, 0x7F)) | set(chr(c) for c in range(0xA0, 0x100))
    for root, _, files in os.walk(resources):
        for name in files:
            if not name.endswith((".txt", ".json")):
                continue
            path = os.path.join(root, name)
            try:
                with open(path, encoding="utf-8") as f:
                    chars |= set(f.read())
            except UnicodeDecodeError as e:
                sys.exit(f"cut-fonts: {path} is not UTF-8: {e}")
    # A shaper may draw a character as the parts it decomposes into (Thai SARA AM is NIKHAHIT
    # and SARA AA): the parts are kept too.
    pending = list(chars)
    while pending:
        for part in unicodedata.decomposition(pending.pop()).split():
            if not part.startswith("<"):
                c = chr(int(part, 16))
                if c not in chars:
                    chars.add(c)
                    pending.append(c)
    return sorted(c for c in chars if c.isprintable() or c in "\u200b\u200c\u200d")


def cut(font, unicodes):
    options = subset.Options()
    options.layout_features = ["*"]  # shaping of Thai and Devanagari needs every feature
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    return font


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    resources, out = sys.argv[1], sys.argv[2]
    unicodes = [ord(c) for c in text_characters(resources)]
    for rel in SINGLE:
        src = os.path.join(FONTS, rel)
        if not os.path.isfile(src):
            print(f"cut-fonts: {src} is missing; the page goes without it", file=sys.stderr)
            continue
        dst = os.path.join(out, rel)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        cut(TTFont(src), unicodes).save(dst)
    src = os.path.join(FONTS, COLLECTION)
    if os.path.isfile(src):
        faces = TTCollection()
        for number in range(COLLECTION_FACES):
            faces.fonts.append(cut(TTFont(src, fontNumber=number), unicodes))
        dst = os.path.join(out, COLLECTION)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        faces.save(dst)
    else:
        print(f"cut-fonts: {src} is missing; the page goes without it", file=sys.stderr)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Cuts the page's UI font out of the desktop game's CJK font.

The page preloads its font, so it carries only the glyphs the game can show: every
printable ASCII and Latin-1 character (numbers, names, typed text) and every other
character that appears in the game's texts (the content data and the sources).
A character the source font lacks stops the build with its name, rather than
showing as a box on a phone.

usage: web-font.py SOURCE_FONT OUTPUT_TTF TEXT_FILE...
"""
import sys
import unicodedata

from fontTools import subset
from fontTools.ttLib import TTFont


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    source, output, texts = argv[1], argv[2], argv[3:]
    wanted = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    for path in texts:
        with open(path, encoding="utf-8") as f:
            wanted |= {ord(c) for c in f.read() if ord(c) >= 0x80 and c.isprintable()}
    font = TTFont(source, fontNumber=0, lazy=True)
    cmap = font.getBestCmap()
    # Latin-1 has a few characters a CJK face may lack; those are a nicety, the
    # game's own texts are not.
    missing = sorted(c for c in wanted if c not in cmap and c > 0xFF)
    if missing:
        names = ", ".join(f"U+{c:04X} {unicodedata.name(chr(c), '?')}" for c in missing)
        print(f"web-font: {source} has no glyph for {names}", file=sys.stderr)
        return 1
    options = subset.Options()
    options.font_number = 0
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = True
    options.drop_tables += ["FFTM"]
    sub = subset.Subsetter(options)
    sub.populate(unicodes=sorted(c for c in wanted if c in cmap))
    full = TTFont(source, fontNumber=0)
    sub.subset(full)
    full.save(output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

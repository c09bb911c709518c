#!/usr/bin/env python3
"""Cuts the page's UI font out of the desktop game's CJK font.

The page preloads its font, so it carries only the glyphs the game can show: every
printable ASCII and Latin-1 character (numbers, names, typed text) and every other
character that appears in the game's texts (the content data and the sources).
A character written as an escape counts as well: the sources' "\u2605" and
"\xE2\x98\x85", the data's "\u2605". A character the source font lacks stops the
build with its name and the first file that asks for it, rather than showing as a
box on a phone.

usage: web-font.py SOURCE_FONT OUTPUT_TTF TEXT_FILE...
"""
import re
import sys
import unicodedata

from fontTools import subset
from fontTools.ttLib import TTFont


ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})|((?:\\x[0-9A-Fa-f]{2})+)")


def unescape(text):
    """The characters behind the escapes of C++ and JSON string literals."""
    def one(m):
        if m.group(1) or m.group(2):
            return chr(int(m.group(1) or m.group(2), 16))
        raw = bytes(int(h, 16) for h in re.findall(r"[0-9A-Fa-f]{2}", m.group(3)))
        return raw.decode("utf-8", errors="ignore") if max(raw) >= 0x80 else ""
    # A JSON surrogate pair comes out as two halves; put them together.
    return join_surrogates(ESCAPE.sub(one, text))


def join_surrogates(text):
    return text.encode("utf-16", "surrogatepass").decode("utf-16", errors="ignore")


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    source, output, texts = argv[1], argv[2], argv[3:]
    wanted = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    first = {}  # character: the first file that asks for it
    for path in texts:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for c in text + unescape(text):
            if ord(c) >= 0x80 and c.isprintable() and ord(c) not in wanted:
                wanted.add(ord(c))
                first[ord(c)] = path
    font = TTFont(source, fontNumber=0, lazy=True)
    cmap = font.getBestCmap()
    # Latin-1 has a few characters a CJK face may lack; those are a nicety, the
    # game's own texts are not.
    missing = sorted(c for c in wanted if c not in cmap and c > 0xFF)
    if missing:
        names = ", ".join(f"U+{c:04X} {unicodedata.name(chr(c), '?')} ({first.get(c, '?')})" for c in missing)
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

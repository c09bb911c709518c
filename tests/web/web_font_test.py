#!/usr/bin/env python3
"""The page's font cut (scripts/web-font.py): a character written as an escape in a
source (the rater's stars, "\\u2605") gets its glyph, and a character the font lacks
stops the cut, naming the character and the file that asks for it.

usage: web_font_test.py SOURCE_DIR. Exit 77 (skipped) without fontTools or the font.
"""
import os
import subprocess
import sys
import tempfile

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def main(source_dir):
    try:
        from fontTools.ttLib import TTFont
    except ImportError:
        print("no fontTools here")
        return 77
    if not os.path.exists(FONT):
        print(f"no {FONT} here")
        return 77
    script = os.path.join(source_dir, "scripts", "web-font.py")
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        def cut(name, text):
            src = os.path.join(tmp, name)
            with open(src, "w", encoding="utf-8") as f:
                f.write(text)
            out = os.path.join(tmp, name + ".ttf")
            run = subprocess.run([sys.executable, script, FONT, out, src], capture_output=True, text=True)
            return run, out

        run, out = cut("Stars.cpp", 'stars->text = "\\u2605\\u2605"; gap->text = "\\xE2\\x80\\x94";\n')
        if run.returncode != 0:
            failures.append(f"escaped characters did not cut: {run.stderr.strip()}")
        else:
            cmap = TTFont(out).getBestCmap()
            for code in (0x2605, 0x2014):
                if code not in cmap:
                    failures.append(f"U+{code:04X} written as an escape is not in the cut")

        # U+10348 GOTHIC LETTER HWAIR: no CJK font has it.
        run, _ = cut("Names.cpp", 'const char* kName = "\\U00010348";\n')
        if run.returncode == 0:
            failures.append("a character the font lacks did not stop the cut")
        elif "U+10348" not in run.stderr or "Names.cpp" not in run.stderr:
            failures.append(f"the stop does not name the character and its file: {run.stderr.strip()}")
    for f in failures:
        print("FAIL:", f)
    if not failures:
        print("web-font: escapes cut, a missing glyph named")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
